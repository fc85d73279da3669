// Whole-process start-up: from starting the program with an empty data root to its main window
// being shown (the self-test's first line, printed on the first idle turn after the window
// appears). The close that follows is not counted. Needs a display (scripts/bench runs it under
// Xvfb).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the program once; the seconds until the main window was up, or a negative number.
double TimeToMainWindow() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tolvarine-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return -1;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TOLVARINE_ROOT", pattern.c_str(), 1);
    // The first start registers the design types with the desktop and remembers it in the
    // settings: both go to this run's folder, never the user's own data and config homes.
    ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    ::setenv("TOLVARINE_SELF_TEST", "1", 1);
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::execl(TOLVARINE_BINARY, TOLVARINE_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  double seconds = -1;
  std::string seen;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    if (seconds < 0) {
      seen.append(buffer, static_cast<size_t>(n));
      if (seen.find("title: ") != std::string::npos)
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds;
}

void BM_StartUpToMainWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    double seconds = TimeToMainWindow();
    if (seconds < 0) {
      state.SkipWithError("the program did not start and close cleanly");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartUpToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
