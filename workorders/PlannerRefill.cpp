#include "workorders/PlannerRefill.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "planner/Appointment.h"
#include "planner/PlannerView.h"
#include "platform/Paths.h"
#include "workorders/JobCalendar.h"
#include "workorders/JobDurations.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"

namespace tolv {
namespace {

// The name of the folder above the machine's folder, lower-cased: "maquinas" for machine queues,
// whatever the spelling on disk.
std::string JobKindOf(const std::string& folder) {
  std::string path = folder;
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  std::string kind = BaseName(DirName(path));
  for (char& c : kind)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return kind;
}

}  // namespace

int RefillDaysOfView(int viewType) {
  switch (viewType) {
    case kPlannerWorkWeek:
      return 5;
    case kPlannerWeek:
      return 7;
    case kPlannerMonth:
      return 31;
    default:
      return 1;
  }
}

bool RefillTakesJob(std::string_view name, const PlannerRefillRange& range) {
  if (!IsJobDesignFileName(name)) return false;
  const JobNameReading job = ReadJobFileName(name);
  if (job.stitchesText.empty() || !job.StartReads()) return false;
  const long day = static_cast<long>(std::floor(job.start.m_dt));
  if (range.shownFirst != 0 && range.shownLast != 0 && (day < range.shownFirst || day > range.shownLast))
    return false;
  if (range.calendarFirst != 0 && range.calendarLast != 0)
    return day >= static_cast<long>(std::floor(std::min(range.calendarFirst, range.calendarLast)));
  return range.now.m_dt <= static_cast<double>(day + RefillDaysOfView(range.viewType));
}

std::unique_ptr<CBCGPAppointmentDemo> MakePlannerJob(const std::string& folder, std::string_view name,
                                                     const COleDateTime& now, bool loadDesign) {
  const std::string path = JoinPath(folder, name);
  const JobNameReading read = ReadJobFileName(name);
  COleDateTime start = read.start;
  if (read.Pending() && start < now) start = MinutesAfter(now, kLatePendingJobLeadMinutes);
  const long long minutes = PlannerJobMinutes(read.stitches, read.pieces, read.HeadCount());

  auto job = std::make_unique<CBCGPAppointmentDemo>(start, MinutesAfter(start, minutes), read.designPath,
                                                    read.Pending() ? kRefillPendingBackground : kRefillDoneBackground,
                                                    kDefaultAppointmentColor, kRefillDurationColor);
  job->AddImage(kRefillJobImage);
  if (loadDesign) job->LoadDesign(path);  // a design that does not load still leaves the job
  job->SetFabricColor(read.fabric);
  job->SetPlacement(read.placement);
  job->SetPieces(read.pieces);
  // A planner job is never of no stitches, so its length never comes out as nothing.
  job->SetStitches(read.stitches == 0 ? 10 : read.stitches);
  job->SetMachine(read.machineNumber);
  job->SetOperator(read.operatorName);
  job->SetClient(read.client);
  job->SetJobFile(path);
  job->SetJobKind(JobKindOf(folder));
  job->SetHoop(read.hoop);
  job->SetSent(read.Done() ? 1 : 0);
  job->SetColors(read.colorChanges);
  job->SetDays(static_cast<int>(minutes / 1440));
  job->SetHours(static_cast<int>(minutes % 1440 / 60));
  job->SetMinutes(static_cast<int>(minutes % 1440 % 60));
  job->SetHeight(read.height);
  job->SetWidth(read.width);
  return job;
}

std::vector<std::string> MachineJobNames(const std::string& folder, const PlannerRefillRange& range) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder.empty() ? "." : folder), ec);
  if (ec) return names;
  for (fs::directory_iterator end; it != end;) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) {
      std::string name = it->path().filename().string();
      if (RefillTakesJob(name, range)) names.push_back(std::move(name));
    }
    it.increment(ec);
    if (ec) break;
  }
  return names;
}

std::vector<std::unique_ptr<CBCGPAppointmentDemo>> LoadMachineJobs(const std::string& folder,
                                                                   const PlannerRefillRange& range) {
  std::vector<std::unique_ptr<CBCGPAppointmentDemo>> jobs;
  for (const std::string& name : MachineJobNames(folder, range)) jobs.push_back(MakePlannerJob(folder, name, range.now));
  return jobs;
}

}  // namespace tolv
