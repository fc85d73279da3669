#pragma once
// Whether a box, question or dialog of the program waits for the user's answer. Every modal dialog
// the toolkit runs, its own message boxes and file dialogs included, passes through its modal hook,
// so one count serves for all of them, whichever part of the program opened it.
#include <wx/modalhook.h>

#include <functional>
#include <memory>

namespace tolv {

class CModalWatch final : private wxModalDialogHook {
 public:
  // `answered` runs from the event loop each time the last waiting dialog has been answered.
  explicit CModalWatch(std::function<void()> answered);
  ~CModalWatch() override;
  CModalWatch(const CModalWatch&) = delete;
  CModalWatch& operator=(const CModalWatch&) = delete;

  bool AnyWaiting() const { return m_nWaiting > 0; }

 private:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

  int m_nWaiting = 0;
  std::function<void()> m_answered;
  // The call after the last answer may come once the watch is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tolv
