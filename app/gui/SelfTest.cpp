/*
 * Gives the program one switch, the environment variable TOLVARINE_SELF_TEST. Under it, messages
 * and questions go to stderr instead of message boxes, and test lines are printed to stdout.
 */
#include "app/gui/SelfTest.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tolv {

bool IsSelfTest() {
  const char* value = std::getenv("TOLVARINE_SELF_TEST");
  // Unset, empty or starting with '0' means off, so "1" or "open" turn it on.
  return value && *value && *value != '0';
}

bool SelfTestKeepsWindow() {
  const char* value = std::getenv("TOLVARINE_SELF_TEST");
  // Only the exact value "open" keeps the window, and that value also turns self-test on.
  return value && std::string_view(value) == "open";
}

void SelfTestLine(const std::string& line) {
  if (!IsSelfTest()) return;
  std::fprintf(stdout, "%s\n", line.c_str());
  // Flushed at once so a reader sees each line as it is written.
  std::fflush(stdout);
}

void TellUser(const std::string& text, wxWindow* parent) {
  if (IsSelfTest()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  wxMessageBox(wxString::FromUTF8(text.c_str()), "Tolvarine", wxOK | wxICON_EXCLAMATION, parent);
}

bool AskUser(const std::string& question, wxWindow* parent) {
  if (IsSelfTest()) {
    std::fprintf(stderr, "%s\n", question.c_str());
    // Under self-test every question is answered yes.
    return true;
  }
  return wxMessageBox(wxString::FromUTF8(question.c_str()), "Tolvarine", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

}  // namespace tolv
