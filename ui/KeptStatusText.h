#pragma once
// Keeps what a frame's first status-bar pane says across a step that writes its own progress
// there (a queue fill names each job it lists): the line goes back to its text when the step ends.
#include <wx/frame.h>
#include <wx/statusbr.h>

namespace tolv {

class CKeptStatusText {
 public:
  explicit CKeptStatusText(wxFrame& frame) : m_bar(frame.GetStatusBar()) {
    if (m_bar) m_said = m_bar->GetStatusText(0);
  }
  ~CKeptStatusText() {
    if (m_bar) m_bar->SetStatusText(m_said, 0);
  }
  CKeptStatusText(const CKeptStatusText&) = delete;
  CKeptStatusText& operator=(const CKeptStatusText&) = delete;

 private:
  wxStatusBar* m_bar;
  wxString m_said;
};

}  // namespace tolv
