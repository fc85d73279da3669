// What every test program sets before its first test: the files the desktop reads (file types,
// program entries) go to the build tree, never to the user's own data folder, and the programs the
// tests start inherit that.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() { ::setenv("XDG_DATA_HOME", TOLVARINE_TEST_DATA_HOME, 1); }
} g_environment;

}  // namespace

// Undefined behaviour is reported with the calls that led to it.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
