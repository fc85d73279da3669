#pragma once
// The program's command line: one design path, which may hold blanks and may come quoted.
#include <string>
#include <vector>

namespace tolv {

// The design path named by the arguments (program name left out): the arguments joined by one
// blank, double quotes removed. Letter case is kept: the path is opened as written. Empty when
// nothing was given.
std::string DesignPathFromArguments(const std::vector<std::string>& arguments);

}  // namespace tolv
