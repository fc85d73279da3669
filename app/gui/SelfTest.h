#pragma once
// The program's self-test: with TOLVARINE_SELF_TEST set, the program reports the parts of its
// main window and each close step on standard output, then closes itself after the first idle
// turn (with TOLVARINE_SELF_TEST=open it stays open until it is closed from outside). Messages that would open a box go to standard error then, so nothing waits for a click.
#include <string>

class wxWindow;

namespace tolv {

bool IsSelfTest();
bool SelfTestKeepsWindow();
// One line on standard output, in self-test mode only.
void SelfTestLine(const std::string& line);
// Tells the user: a message box normally, standard error in self-test mode.
void TellUser(const std::string& text, wxWindow* parent = nullptr);
// Asks the user yes or no: a question box normally; in self-test mode the question goes to
// standard error and is answered yes.
bool AskUser(const std::string& question, wxWindow* parent = nullptr);

}  // namespace tolv
