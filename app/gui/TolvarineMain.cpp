// The program's entry point. The application object itself lives in app/gui.
#include "app/gui/EmbroideryManagerApp.h"

// GTK and fontconfig keep allocations for the life of the process; in the sanitizer build leak
// reports are for the display-free core only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

wxIMPLEMENT_APP(tolv::CEmbroideryManagerApp);
