#pragma once
// The window benchmarks start wx once per program, with an application object that makes no
// window of its own; each benchmark then builds what it measures.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

namespace tolv::bench {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Starts wx for the program; null, with a message, when there is no display.
inline std::unique_ptr<wxInitializer> StartWx(int& argc, char** argv) {
  auto wx = std::make_unique<wxInitializer>(argc, argv);
  if (!wx->IsOk()) {
    std::fprintf(stderr, "wxWidgets could not start (is there a display?)\n");
    return nullptr;
  }
  wxTheApp->CallOnInit();
  return wx;
}

}  // namespace tolv::bench

wxIMPLEMENT_APP_NO_MAIN(tolv::bench::BenchApp);
