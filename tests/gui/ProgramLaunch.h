#pragma once
// Starts a program (the real one, or a tool such as a display server) as a child of the test.
// Its arguments, environment and file names are all made before the fork: the test process has
// threads, and between fork and exec only plain system calls are safe.
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tolv::testing {

struct ProgramLaunch {
  std::string program{};                             // a path, or a name looked up on PATH
  std::vector<std::string> arguments{};
  std::map<std::string, std::string> environment{};  // over the test's own
  std::string output{};                              // the file standard output goes to
  std::string errors{};                              // standard error's; empty: the same as output
  std::string folder{};                              // where it runs; empty: where the test runs
  bool endsWithTheTest = false;                    // killed should the test be killed first
};

// The program's path: a name without a slash is looked up on PATH as a shell does.
inline std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(path, folder, ':'))
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return folder + "/" + program;
  return program;
}

// The child's id (-1 when there is none); a child that cannot start ends with 127.
inline pid_t LaunchProgram(const ProgramLaunch& launch) {
  const std::string program = FindProgram(launch.program);
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  std::map<std::string, std::string> variables;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) variables.emplace(entry.substr(0, equals), entry.substr(equals + 1));
  }
  for (const auto& [name, value] : launch.environment) variables[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string errors = launch.errors.empty() ? launch.output : launch.errors;
  const bool sameFile = errors == launch.output;

  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (launch.endsWithTheTest) ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0) ::_exit(126);
  const int out = ::open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = sameFile ? out : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, 1);
  ::dup2(err, 2);
  if (out > 2) ::close(out);
  if (!sameFile && err > 2) ::close(err);
  ::execve(program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

// What a shell command writes on its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

}  // namespace tolv::testing
