#pragma once
// Runs the event loop until a condition holds (or the time is up); workers reach the windows only
// through queued events, so a test must pump to see them.
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>

namespace tolv::testing {

template <class Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    loop.DispatchTimeout(5);
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
  }
  return true;
}

}  // namespace tolv::testing
