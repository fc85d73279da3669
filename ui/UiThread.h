#pragma once
// Worker threads never touch windows: they hand the work to the UI thread with this.
#include <functional>

namespace tolv {

// Queues `work` to run on the UI thread's next event-loop turn; safe from any thread. Dropped
// when the application is already gone.
void RunOnUiThread(std::function<void()> work);

// True on the thread that runs the windows.
bool IsUiThread();

}  // namespace tolv
