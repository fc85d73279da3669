#pragma once
// The program's self-test: with TOLVARINE_SELF_TEST set, the program reports the parts of its
// main window and each close step on standard output, then closes itself after the first idle
// turn (with TOLVARINE_SELF_TEST=open it stays open until it is closed from outside). Messages
// and questions that would open a box go to standard error then (ui/UserMessages.h), so nothing
// waits for a click.
#include <string>

#include "ui/UserMessages.h"

namespace tolv {

bool SelfTestKeepsWindow();
// One line on standard output, in self-test mode only.
void SelfTestLine(const std::string& line);

}  // namespace tolv
