#pragma once
// The real program started on a populated shop and driven through its driver (TOLVARINE_DRIVER):
// each command is a numbered line in the driver's command file, each answer a line in its answer
// file. Every wait is bounded; a program still running when the test ends is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramLaunch.h"
#include "planner/PlannerView.h"
#include "platform/OleDateTime.h"
#include "support/PopulatedShop.h"
#include "workorders/PendingJobs.h"

namespace tolv::testing {

class RunningProgram {
 public:
  // Starts the program on the shop, with the driver and messages on standard error.
  RunningProgram(const PopulatedShop& shop, const std::string& scratch)
      : RunningProgram(shop.Environment(), scratch) {}
  // Starts the program with `environment` over the test's own, and with `arguments` (a design
  // path starts its command-line mode).
  RunningProgram(std::map<std::string, std::string> environment, const std::string& scratch,
                 std::vector<std::string> arguments = {})
      : m_scratch(scratch) {
    std::filesystem::create_directories(scratch);
    std::ofstream{Commands()};
    std::ofstream{Answers()};
    environment["TOLVARINE_DRIVER"] = scratch;
    environment["TOLVARINE_SELF_TEST"] = "open";
    // What the program writes where it stands (a print to file) lands in the scratch folder; should
    // the test itself be killed (a ctest timeout), the program goes with it.
    m_pid = LaunchProgram({.program = TOLVARINE_BINARY,
                           .arguments = std::move(arguments),
                           .environment = std::move(environment),
                           .output = scratch + "/stdout.txt",
                           .errors = scratch + "/stderr.txt",
                           .folder = scratch,
                           .endsWithTheTest = true});
  }
  ~RunningProgram() {
    if (m_pid > 0 && !m_ended) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Whether the program is still running (reaping it when it has ended).
  bool Alive() {
    if (m_ended) return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_ended = true;
      m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !m_ended;
  }

  // Gives a command (words joined by tabs) and waits for its answer; "(no answer)" when the time
  // is up or the program ended first.
  std::string Ask(const std::vector<std::string>& words,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const std::string number = std::to_string(++m_asked);
    std::string line = number;
    for (const std::string& w : words) line += "\t" + w;
    std::ofstream(Commands(), std::ios::app) << line << '\n';
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      std::istringstream answers(Read(Answers()));
      std::string answer;
      // Only whole lines: the program may be writing the answer just now.
      while (std::getline(answers, answer) && !answers.eof())
        if (answer.rfind(number + "\t", 0) == 0) return answer.substr(number.size() + 1);
      if (!Alive()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(no answer)";
  }

  // Asks again until `test` holds for the answer; the last answer when it never does.
  template <class Test>
  std::string AskUntil(const std::vector<std::string>& words, Test test,
                       std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string answer;
    do {
      answer = Ask(words);
      if (test(answer)) return answer;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline && Alive());
    return answer;
  }

  // Closes the main window as "Exit" does and waits (30 s at most) for the program to end; its
  // exit code, or -1 when it had to be killed.
  int Close() {
    Ask({"menu", "exit"});
    return WaitForEnd(std::chrono::seconds(30));
  }

  // Waits for the program to end on its own; its exit code (128 + the signal when a signal ended
  // it), or -1 when it was still running after `timeout` and had to be killed.
  int WaitForEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Alive() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Alive()) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
      m_ended = true;
      return -1;
    }
    return m_exitCode;
  }

  // "running", or how the program ended: what a failure says first.
  std::string State() {
    if (Alive()) return "running";
    return "the program ended with exit code " + std::to_string(m_exitCode) + "\n" + Err();
  }

  std::string Out() const { return Read(m_scratch + "/stdout.txt"); }
  std::string Err() const { return Read(m_scratch + "/stderr.txt"); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string Commands() const { return m_scratch + "/commands"; }
  std::string Answers() const { return m_scratch + "/answers"; }

  std::string m_scratch;
  pid_t m_pid = -1;
  bool m_ended = false;
  int m_exitCode = -1;
  int m_asked = 0;
};

// The fields of a tab-separated answer.
inline std::vector<std::string> Fields(const std::string& answer) {
  std::vector<std::string> fields;
  std::istringstream in(answer);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

inline bool Holds(const std::string& answer, const std::string& field) {
  for (const std::string& f : Fields(answer))
    if (f == field) return true;
  return false;
}

// Whether the planner's month page, once the program shows it ("view-month" asked), holds the day
// `days` after today. A page ends with the week of its month's last day, so on a month's last
// days tomorrow may lie on the next page only.
inline bool MonthPageHolds(RunningProgram& program, int days) {
  const std::string month = std::to_string(kPlannerMonth) + "\t";
  const std::vector<std::string> shown = Fields(
      program.AskUntil({"planner-days"}, [&](const std::string& a) { return a.rfind(month, 0) == 0; }));
  const COleDateTime day = MinutesAfter(COleDateTime::GetCurrentTime(), 1440LL * days);
  return shown.size() == 3 && day.Format("%Y%m%d") <= shown[2];
}

}  // namespace tolv::testing
