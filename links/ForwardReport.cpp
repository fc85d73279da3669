/*
 * Builds the status line that closes each forward. Every call counts a forward and Failed also
 * counts a failure. The tally is added only once a failure has happened: after one failure, the
 * third forward's line ends " (1 de 3 reenvíos fallidos)".
 */
#include "links/ForwardReport.h"

namespace tolv {

std::string CForwardReport::Tally() const {
  if (m_nFailures == 0) return std::string();
  return " (" + std::to_string(m_nFailures) + " de " + std::to_string(m_nForwards) + " reenvíos fallidos)";
}

std::string CForwardReport::Succeeded(const std::string& name, const std::string& address) {
  ++m_nForwards;
  return "Bordado " + name + " reenviado a " + address + Tally();
}

std::string CForwardReport::Failed(const std::string& name, const std::string& address,
                                   const std::string& error) {
  ++m_nForwards;
  ++m_nFailures;
  std::string line = std::string(kTextForwardFailed) + " " + address + ": " + name;
  if (!error.empty()) line += ": " + error;
  return line + Tally();
}

}  // namespace tolv
