#include "ui/ModalWatch.h"

#include <wx/app.h>

namespace tolv {

CModalWatch::CModalWatch(std::function<void()> answered) : m_answered(std::move(answered)) { Register(); }

CModalWatch::~CModalWatch() { *m_alive = false; }

int CModalWatch::Enter(wxDialog*) {
  ++m_nWaiting;
  return wxID_NONE;  // the dialog shows as usual
}

void CModalWatch::Exit(wxDialog*) {
  // The hook calls this while the dialog is still ending: what waited for it runs once the dialog
  // has let go of the event loop.
  if (m_nWaiting == 0 || --m_nWaiting > 0 || !m_answered || !wxTheApp) return;
  wxTheApp->CallAfter([alive = std::weak_ptr<bool>(m_alive), this] {
    if (auto a = alive.lock(); a && *a && m_nWaiting == 0) m_answered();
  });
}

}  // namespace tolv
