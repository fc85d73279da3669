#pragma once
// A pseudo-terminal pair standing in for a null-modem cable: the program opens "COM<n>" (wired
// to the pair's slave end) and the test plays the machine on the master end.
#include <chrono>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace tolv::testing {

class PtyPair {
 public:
  // Wires "COM<port>" to the slave end for as long as the pair lives.
  explicit PtyPair(int port);
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& SlavePath() const { return m_slavePath; }
  int Master() const { return m_master; }

  // Reads what has arrived so far (up to `most` bytes), without waiting.
  std::vector<uint8_t> ReadAvailable(size_t most = SIZE_MAX);
  // Reads until `count` bytes have arrived or `timeout` passes.
  std::vector<uint8_t> ReadExactly(size_t count, std::chrono::milliseconds timeout);
  // Reads until nothing more arrives for `quiet`.
  std::vector<uint8_t> ReadUntilQuiet(std::chrono::milliseconds quiet);
  void Write(const std::vector<uint8_t>& bytes);
  // The far end hangs up.
  void CloseMaster();

 private:
  int m_port;
  int m_master = -1;
  int m_slave = -1;
  std::string m_slavePath;
};

}  // namespace tolv::testing
