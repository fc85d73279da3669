#pragma once
// What the machines pane and its queue views need of the rest of the program. Each hook has a
// harmless default, so the pane works before its neighbours (planner, work order, pending list)
// are in the program, and a test hands it exactly what it wants to see.
#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>

#include "workorders/JobQueue.h"

namespace tolv {

struct MachineQueueHooks {
  // The machines folder ("<data root>/Maquinas/"): machine n's queue is this + n.
  std::function<std::string()> machinesFolder = [] { return std::string(); };
  // The application's thumbnail size ("icon size").
  std::function<int()> thumbnailSize = [] { return 32; };
  // The whole program's full-detail drawing option follows the thumbnail size of each fill.
  std::function<void(bool on)> setDesignQuality = [](bool) {};
  // The days the planner shows; no filter when none is given.
  std::function<QueueDayRange()> plannerRange = [] { return QueueDayRange{}; };
  // In command-line mode the queues stay empty.
  std::function<bool()> commandLineMode = [] { return false; };
  std::function<void(const wxString&)> setStatusText = [](const wxString&) {};
  // Where a fill names each job it lists; the status line (setStatusText) when unset.
  std::function<void(const wxString&)> jobListed;
  // The main window's busy flag: its timers wait while a work order opened from a queue runs.
  std::function<void(bool busy)> setBusy = [](bool) {};
  // Runs the work order on a job picked in a queue, modally. The number of the machine the work
  // order holds when it was confirmed; none when it was cancelled or could not open.
  std::function<std::optional<int>(const QueuedJobOrder&)> openJob = [](const QueuedJobOrder&) {
    return std::optional<int>();
  };
  // A message for the user (a job opened from a queue that is no longer there).
  std::function<void(const std::string&)> tellUser = [](const std::string&) {};
  // A machine's queue became the one shown: the planner follows it, the main window's source
  // becomes "Maquina" <number> and its caption that machine's description.
  std::function<void(int machineNumber)> machineShown = [](int) {};
  // The pending-job list is built again (without its pending-job check).
  std::function<void()> rebuildPendingList = [] {};
};

}  // namespace tolv
