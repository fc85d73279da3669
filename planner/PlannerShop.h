#pragma once
// What the planner's host view needs of the shop's session: the design chosen in the browser, the
// current work order, the caption bar, the job folders, the pending-job list, and the work-order
// dialog (which another part of the program brings). The main window implements these; tests
// give their own.
#include <memory>
#include <optional>
#include <string>

#include "planner/JobRemoval.h"
#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointmentDemo;

class IPlannerShop {
 public:
  virtual ~IPlannerShop() = default;
  // The selected design's path; " " or empty while none is selected.
  virtual std::string SelectedDesignPath() const = 0;
  virtual CBCGPAppointmentDemo* CurrentWorkOrder() const = 0;
  virtual void SetCurrentWorkOrder(CBCGPAppointmentDemo* job) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // Yes or no from the user.
  virtual bool Confirm(const std::string& question) = 0;
  virtual void SetCaptionText(const std::string& text) = 0;
  virtual std::string CaptionPrefix() const { return {}; }
  virtual PlannerJobFolders JobFolders() const = 0;
  virtual void RebuildPendingJobs() {}
  virtual void NotifyMachinesBar() {}
  // The shown machine's queue lists its job files again, as a drag of jobs left them.
  virtual void RefillQueue() {}
  virtual void InvalidatePreview() {}
  virtual void SetMoved(bool) {}
  // While set, the shop's timers leave the planner and the job files alone (a drag runs).
  virtual void SetBusy(bool) {}
  // The planner shows another range: the calendar beside it follows.
  virtual void OnPlannerDatesChanged() {}
  // The planner fetched its jobs again (refilled, moved, removed): the calendar marks their days.
  virtual void OnPlannerJobsChanged() {}
  // A job moved in the planner to `start` (the end of a drag): its job file follows. The file's
  // path once it carries the new start; none when it did not move.
  virtual std::optional<std::string> RescheduleJob(const std::string& /*jobPath*/, const COleDateTime& /*start*/) {
    return std::nullopt;
  }
  // Takes back a RescheduleJob: the file at `movedPath` gets its exact old path and the job its
  // old start again. False when it could not.
  virtual bool MoveJobBack(const std::string& /*movedPath*/, const std::string& /*oldPath*/,
                           const COleDateTime& /*oldStart*/) {
    return false;
  }
  // A Ctrl-drag of a pending job: a new job file, a copy under the name for `start`, which the
  // planner shows once refilled. The copy's path; none when no copy was made.
  virtual std::optional<std::string> CopyJob(const std::string& /*jobPath*/, const COleDateTime& /*start*/) {
    return std::nullopt;
  }
};

// The outcome of the work-order dialog.
enum class WorkOrderDialogResult { kUnavailable, kCancelled, kOk };

class IWorkOrderOpener {
 public:
  virtual ~IWorkOrderOpener() = default;
  // Whether the program has the dialog at all.
  virtual bool IsAvailable() const { return true; }
  // Whether the dialog can run now (it is not open already).
  virtual bool CanOpen() const = 0;
  // Runs the dialog for a new job primed from the selected design. On OK, `machineLabel` is the
  // machine the dialog chose.
  virtual WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo& job, const std::string& designPath,
                                                 std::string& machineLabel) = 0;
  // Opens an existing job in the dialog; false when it could not.
  virtual bool OpenJob(CBCGPAppointmentDemo& job) = 0;
};

inline constexpr const char* kNoDesignMessage =
    "Seleccione un bordado,\rutilice el visor de bordados y vuelva a intentarlo.";
inline constexpr const char* kWorkOrderDialogMissing = "The work-order dialog is not available yet.";

}  // namespace tolv
