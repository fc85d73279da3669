#include "platform/ProcessLaunch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace tolv {
namespace {

// posix_spawn reports a program that cannot be executed (missing, not executable) as its own
// error, so "could not be started" is known before the caller goes on.
int Spawn(const std::string& program, const std::vector<std::string>& arguments, pid_t& pid,
          std::string& error) {
  std::vector<std::string> args = arguments.empty() ? std::vector<std::string>{program} : arguments;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = program.find('/') == std::string::npos
               ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
               : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) error = program + ": " + std::strerror(rc);
  return rc;
}

}  // namespace

LaunchResult StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  LaunchResult result;
  pid_t pid = 0;
  if (Spawn(program, arguments, pid, result.error) != 0) return result;
  result.started = true;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return result;
}

int RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      std::string* error) {
  pid_t pid = 0;
  std::string why;
  if (Spawn(program, arguments, pid, why) != 0) {
    if (error) *error = why;
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      if (error) *error = program + ": " + std::strerror(errno);
      return -1;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LaunchResult OpenWithDesktop(const std::string& pathOrAddress) {
  return StartProgram("xdg-open", {"xdg-open", pathOrAddress});
}

}  // namespace tolv
