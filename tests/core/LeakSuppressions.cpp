// The leak checker's standing exceptions for the core tests, read by the sanitizer at exit.
// fontconfig keeps its pattern cache for the life of the process (the PDF pages' texts load it)
// and never frees it, by design of the library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
