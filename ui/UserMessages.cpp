#include "ui/UserMessages.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>

namespace tolv {
namespace {

void ToStandardError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

int Box(const std::string& text, const std::string& caption, long style, wxWindow* parent) {
  return wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), style, parent);
}

}  // namespace

bool IsSelfTest() {
  const char* value = std::getenv("TOLVARINE_SELF_TEST");
  return value && *value && *value != '0';
}

void TellUser(const std::string& text, wxWindow* parent, const std::string& caption, long icon) {
  if (IsSelfTest()) return ToStandardError(text);
  Box(text, caption, wxOK | icon, parent);
}

bool AskUser(const std::string& question, wxWindow* parent, const std::string& caption, long icon) {
  if (IsSelfTest()) {
    ToStandardError(question + " [sí]");
    return true;
  }
  return Box(question, caption, wxYES_NO | icon, parent) == wxYES;
}

UserAnswer AskUserOrCancel(const std::string& question, wxWindow* parent, const std::string& caption) {
  if (IsSelfTest()) {
    ToStandardError(question + " [sí]");
    return UserAnswer::Yes;
  }
  switch (Box(question, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent)) {
    case wxYES: return UserAnswer::Yes;
    case wxNO: return UserAnswer::No;
    default: return UserAnswer::Cancel;
  }
}

}  // namespace tolv
