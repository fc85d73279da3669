#pragma once
// How the forwards of received designs to the transmission boxes are going, said in one status
// line that each forward's end rewrites. Forwards run unattended: a failure must neither wait for
// someone to close a box nor pile boxes on the screen, yet the count of failures stays in view
// until the user has seen a forward go through again.
#include <string>

namespace tolv {

inline constexpr const char* kTextForwardFailed = "No se pudo reenviar el bordado a la bordadora";

class CForwardReport {
 public:
  // The status line after a forward of `name` to `address` ended.
  std::string Succeeded(const std::string& name, const std::string& address);
  std::string Failed(const std::string& name, const std::string& address, const std::string& error);
  int Failures() const { return m_nFailures; }

 private:
  std::string Tally() const;
  int m_nFailures = 0;  // since the program started
  int m_nForwards = 0;
};

}  // namespace tolv
