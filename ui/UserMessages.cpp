#include "ui/UserMessages.h"

#include <wx/msgdlg.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tolv {
namespace {

std::atomic<bool> g_realBoxesInSelfTest{false};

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

void OpenBoxesInSelfTest(bool open) { g_realBoxesInSelfTest = open; }

void TellUser(const std::string& text, wxWindow* parent, const std::string& caption, long icon) {
  if (IsSelfTest()) {
    ToStandardError(text);
    if (!g_realBoxesInSelfTest) return;
  }
  Box(text, caption, wxOK | icon, parent);
}

bool AskUser(const std::string& question, wxWindow* parent, const std::string& caption, long icon) {
  if (IsSelfTest() && !g_realBoxesInSelfTest) {
    ToStandardError(question + " [sí]");
    return true;
  }
  if (IsSelfTest()) ToStandardError(question);
  return Box(question, caption, wxYES_NO | icon, parent) == wxYES;
}

UserAnswer AskUserOrCancel(const std::string& question, wxWindow* parent, const std::string& caption) {
  if (IsSelfTest() && !g_realBoxesInSelfTest) {
    ToStandardError(question + " [sí]");
    return UserAnswer::Yes;
  }
  if (IsSelfTest()) ToStandardError(question);
  switch (Box(question, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent)) {
    case wxYES: return UserAnswer::Yes;
    case wxNO: return UserAnswer::No;
    default: return UserAnswer::Cancel;
  }
}

}  // namespace tolv
