/*
 * Works out the paths of a deleted job's machine, operator and client copies by joining each
 * configured folder, a record name and the job file's last path part. Every name that becomes a
 * path part is checked first, so it cannot climb out of its folder.
 */
#include "planner/JobRemoval.h"

#include "planner/Appointment.h"

namespace tolv {
namespace {
// A record folder name that stays inside its parent folder.
bool IsPlainName(const std::string& name) {
  // A name made only of spaces is refused like an empty one.
  if (name.empty() || name == "." || name == ".." || name.find_first_not_of(' ') == std::string::npos)
    return false;
  return name.find_first_of("/\\") == std::string::npos;
}
}  // namespace

std::string JobFileTail(const std::string& jobFile) {
  size_t cut = jobFile.find_last_of("\\/");
  std::string tail = cut == std::string::npos ? jobFile : jobFile.substr(cut + 1);
  return IsPlainName(tail) ? tail : std::string();
}

std::optional<JobFileSet> JobFilesToDelete(const CBCGPAppointment2& app, const PlannerJobFolders& folders) {
  std::string tail = JobFileTail(app.GetJobFile());
  if (tail.empty() || folders.machines.empty()) return std::nullopt;
  JobFileSet set;
  // The machine number needs no check: its decimal text holds no separator.
  set.machineCopy = folders.machines + std::to_string(app.GetMachine()) + "/" + tail;
  // An unset folder or an unusable operator name only leaves operatorCopy empty; it does not
  // refuse the whole set.
  if (!folders.operators.empty() && IsPlainName(app.GetOperator()))
    set.operatorCopy = folders.operators + app.GetOperator() + "/" + tail;
  if (!folders.clients.empty() && IsPlainName(app.GetClient()))
    set.clientCopy = folders.clients + app.GetClient() + "/" + tail;
  return set;
}

}  // namespace tolv
