#pragma once
// Saves what a shown window looks like on the (virtual) screen as a test artefact:
// build/artifacts/<name>.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <filesystem>
#include <string>

namespace tolv::testing {

inline void SaveScreenshot(wxWindow* window, const std::string& name) {
  wxRect rect = window->GetScreenRect();
  wxBitmap shot(rect.width, rect.height, 24);
  {
    wxScreenDC screen;
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  std::string folder = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../build/artifacts";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(shot.SaveFile(wxString::FromUTF8(folder + "/" + name), wxBITMAP_TYPE_PNG));
}

}  // namespace tolv::testing
