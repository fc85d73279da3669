#pragma once
// How the forwards of received designs to the transmission boxes are going, said in one status
// line that each forward's end rewrites. Forwards run unattended: a failure must neither wait for
// someone to close a box nor pile boxes on the screen. Every later forward's line still counts the
// failures since the program started; the timers' refills put the line back as it was, so the
// count is lost only to something newer said there.
#include <string>

namespace tolv {

inline constexpr const char* kTextForwardFailed = "No se pudo reenviar el bordado a la bordadora";

class CForwardReport {
 public:
  // The status line after a forward of `name` to `address` ended.
  std::string Succeeded(const std::string& name, const std::string& address);
  std::string Failed(const std::string& name, const std::string& address, const std::string& error);

 private:
  std::string Tally() const;
  int m_nFailures = 0;  // since the program started
  int m_nForwards = 0;
};

}  // namespace tolv
