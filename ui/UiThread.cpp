#include "ui/UiThread.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace tolv {

void RunOnUiThread(std::function<void()> work) {
  if (wxTheApp) wxTheApp->CallAfter(std::move(work));
}

bool IsUiThread() { return wxThread::IsMain(); }

}  // namespace tolv
