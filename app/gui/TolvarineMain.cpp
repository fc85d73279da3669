// The program's entry point. The application object itself lives in app/gui.
#include <wx/app.h>
#include <wx/frame.h>

// GTK and fontconfig keep allocations for the life of the process; in the sanitizer build leak
// reports are for the display-free core only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class TolvarineApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(TolvarineApp);
