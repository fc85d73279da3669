#pragma once
// Messages and questions for the user, in boxes over their window. In the program's self-test
// (TOLVARINE_SELF_TEST set, as the tests that run the whole program start it) no box ever opens: a
// message goes to standard error, and so does a question, taken as answered yes, so that nothing
// waits for a click that never comes and a driven program can always be closed; unless the driver
// asked for real boxes.
#include <wx/defs.h>

#include <string>

class wxWindow;

namespace tolv {

bool IsSelfTest();
// In the self-test, boxes and questions open for real from now on (their text still goes to
// standard error as each opens): for the driven program's tests that hold a box open and answer it.
void OpenBoxesInSelfTest(bool open);

// A message box with an OK button.
void TellUser(const std::string& text, wxWindow* parent = nullptr, const std::string& caption = "Tolvarine",
              long icon = wxICON_EXCLAMATION);

// True when the user answers yes.
bool AskUser(const std::string& question, wxWindow* parent = nullptr, const std::string& caption = "Tolvarine",
             long icon = wxICON_QUESTION);

enum class UserAnswer { Yes, No, Cancel };
// A question the user may also cancel.
UserAnswer AskUserOrCancel(const std::string& question, wxWindow* parent = nullptr,
                           const std::string& caption = "Tolvarine");

}  // namespace tolv
