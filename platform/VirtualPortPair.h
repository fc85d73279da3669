#pragma once
// A virtual null-modem cable made of a pseudo-terminal pair: the program keeps the listening end
// (the master, read through CSerialPort::Attach) and publishes the other end as a symbolic link
// where a sending program opens it as its serial port. Bytes pass untouched in both directions.
#include <string>

namespace tolv {

class CVirtualPortPair {
 public:
  CVirtualPortPair() = default;
  ~CVirtualPortPair();
  CVirtualPortPair(const CVirtualPortPair&) = delete;
  CVirtualPortPair& operator=(const CVirtualPortPair&) = delete;

  // Makes the pair and the link at `linkPath` (an older link there is replaced; any other kind
  // of file is left alone and refused). False with the reason when it cannot.
  bool Create(const std::string& linkPath, std::string& error);
  // The listening end, handed over once: the caller owns it afterwards (-1 when none).
  int TakeListeningEnd();
  const std::string& PublishedPath() const { return m_linkPath; }
  const std::string& DevicePath() const { return m_devicePath; }
  bool IsCreated() const { return m_slave >= 0; }
  // Removes the link and lets the far end go.
  void Release();

 private:
  int m_master = -1;
  int m_slave = -1;  // held open so the line stays up between senders
  std::string m_devicePath;
  std::string m_linkPath;
};

}  // namespace tolv
