// Window tests: wx is started once for the whole program, and every wx assertion fails the
// running test instead of opening a modal box that would hang under Xvfb. Logged errors go to
// standard error for the same reason: wx would show them in a dialog nobody closes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstring>
#include <string>

// GTK and fontconfig keep allocations for the life of the process; in the sanitizer build leak
// reports are for the display-free core only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line)
      << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

bool OnlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs at build time, where there may be no display.
  if (OnlyListing(argc, argv)) return RUN_ALL_TESTS();
  wxSetAssertHandler(FailOnAssert);
  wxInitializer wx(argc, argv);
  if (!wx.IsOk()) {
    std::fprintf(stderr, "wxWidgets could not start (is there a display?)\n");
    return 1;
  }
  wxSetAssertHandler(FailOnAssert);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxTheApp->CallOnInit();
  return RUN_ALL_TESTS();
}
