#pragma once
// Starting other programs. Every start takes an argument vector and no shell, so a design or
// folder name is handed over as it is and never read as a command.
#include <string>
#include <vector>

namespace tolv {

struct LaunchResult {
  bool started = false;
  std::string error;  // why the program could not be started; empty when it was
  explicit operator bool() const { return started; }
};

// Starts `program` with `arguments` (arguments[0] is the name the program sees as its own) and
// does not wait. A program path without a "/" is looked up in PATH. The child is reaped in the
// background, so no finished program lingers.
LaunchResult StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program and waits for it; the exit status, or -1 (with `error`) when it did not run.
int RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      std::string* error = nullptr);

// Hands a file or a web address to the desktop, which opens it with the user's chosen program.
LaunchResult OpenWithDesktop(const std::string& pathOrAddress);

}  // namespace tolv
