#pragma once
// The About box: the program's name and version, and two links to the maker's pages, opened in
// the desktop's browser.
#include <wx/dialog.h>

#include <functional>
#include <string>

namespace tolv {

inline constexpr int kAboutLinkSite = 1041;
inline constexpr int kAboutLinkSupport = 1042;
inline constexpr const char* kMakerSite = "https://www.tolvarine.com/";
inline constexpr const char* kMakerSupport = "https://www.tolvarine.com/soporte";

class CAboutDlg : public wxDialog {
 public:
  // `openAddress` opens a web address (the desktop's browser unless a test hands in its own).
  explicit CAboutDlg(wxWindow* parent,
                     std::function<void(const std::string&)> openAddress = nullptr);

 private:
  std::function<void(const std::string&)> m_openAddress;
};

}  // namespace tolv
