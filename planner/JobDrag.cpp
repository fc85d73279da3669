#include "planner/JobDrag.h"

#include <algorithm>
#include <set>

#include "planner/Appointment.h"
#include "planner/PlannerModel.h"

namespace tolv {

namespace {

const COleDateTimeSpan kOneDay(1, 0, 0, 0);

JobShape ShapeOf(const DraggedJob& job) { return {job.start, job.finish, job.allDay}; }

// A time built again from its fields, so a time reached by a sum compares equal to the same time
// written out.
COleDateTime Exact(const COleDateTime& t) {
  return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
}

COleDateTimeSpan MinutesSpan(long long minutes) {
  minutes = std::max(0LL, minutes);
  return COleDateTimeSpan(static_cast<long>(minutes / 1440), static_cast<int>(minutes % 1440 / 60),
                          static_cast<int>(minutes % 60), 0);
}

// The drag's rules over the shapes the jobs would take, in the dragged order.
JobDragPlan PlanShapes(const std::vector<DraggedJob>& jobs, std::vector<JobShape> shapes, const COleDateTime& now) {
  JobDragPlan plan;
  auto refuse = [&plan](JobDragRefusal why) {
    plan.refusal = why;
    plan.newStarts.clear();
    plan.shapes.clear();
    return plan;
  };
  if (jobs.empty()) return refuse(JobDragRefusal::kNothingDragged);
  bool changes = false;
  for (size_t i = 0; i < jobs.size(); ++i) changes = changes || !(shapes[i] == ShapeOf(jobs[i]));
  if (!changes) return refuse(JobDragRefusal::kNoMove);
  std::set<std::string> files;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const DraggedJob& job = jobs[i];
    if (job.sent) return refuse(JobDragRefusal::kSentJob);
    if (job.jobFile.empty()) return refuse(JobDragRefusal::kNoJobFile);
    if (!files.insert(job.jobFile).second) return refuse(JobDragRefusal::kSameFile);
    if (shapes[i].start < now) return refuse(JobDragRefusal::kIntoPast);
    plan.newStarts.push_back(shapes[i].start);
  }
  plan.shapes = std::move(shapes);
  return plan;
}

// Gives a planner job a shape, filed again in the planner; a refused update leaves it as it was.
bool Reshape(CPlannerModel& planner, CBCGPAppointment2& app, const JobShape& to) {
  const COleDateTime filed = app.GetStart(), finish = app.GetFinish();
  const int allDay = app.IsAllDay();
  app.SetAllDay(to.allDay ? 1 : 0);
  app.SetInterval(to.start, to.finish);
  if (planner.UpdateAppointment(&app, filed, false, false)) return true;
  app.SetAllDay(allDay);
  app.SetInterval(filed, finish);
  return false;
}

}  // namespace

std::vector<DraggedJob> DraggedJobsOf(const std::vector<CBCGPAppointment2*>& selected) {
  std::vector<DraggedJob> jobs;
  for (const CBCGPAppointment2* app : selected)
    if (app)
      jobs.push_back({app->GetJobFile(), app->GetStart(), app->IsSent() != 0, app->GetFinish(), app->IsAllDay() != 0,
                      app->GetDays() * 1440LL + app->GetHours() * 60LL + app->GetMinutes()});
  return jobs;
}

JobShape LandingOf(const DraggedJob& job, const JobDrop& drop) {
  if (drop.area == DropArea::kAllDayBand && !job.allDay && job.finish - job.start < kOneDay) {
    const COleDateTime day = drop.date.Midnight();
    return {day, day, true};
  }
  // A long job (all-day, or a day or more long) becomes a timed job starting at the drop time, as
  // long as its file says: the next refill reads its length from the file's name, so the planner
  // shows it so from the drop on. One that sews a day or more stays in the band, from that time.
  if (drop.area == DropArea::kTimeCells && (job.allDay || job.finish - job.start >= kOneDay))
    return {drop.date, Exact(drop.date + MinutesSpan(job.sewingMinutes)), false};
  return {job.start + drop.shift, job.finish + drop.shift, job.allDay};
}

JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const COleDateTimeSpan& shift,
                        const COleDateTime& now) {
  return PlanJobDrag(jobs, JobDrop::Shifted(shift), now);
}

JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const JobDrop& drop, const COleDateTime& now) {
  std::vector<JobShape> shapes;
  for (const DraggedJob& job : jobs) shapes.push_back(LandingOf(job, drop));
  return PlanShapes(jobs, std::move(shapes), now);
}

JobDragPlan PlanStartMove(const DraggedJob& job, const COleDateTime& start, const COleDateTime& now) {
  return PlanShapes({job}, {JobShape{start, job.finish, job.allDay}}, now);
}

std::string JobDragRefusalText(JobDragRefusal refusal) {
  switch (refusal) {
    case JobDragRefusal::kNone: return {};
    case JobDragRefusal::kNothingDragged: return "No hay trabajos para mover.";
    case JobDragRefusal::kNoMove: return "El trabajo no se ha movido.";
    case JobDragRefusal::kSentJob: return "Un trabajo enviado a la máquina no se puede mover.";
    case JobDragRefusal::kNoJobFile: return "El trabajo no tiene archivo.";
    case JobDragRefusal::kSameFile: return "Dos trabajos comparten un archivo.";
    case JobDragRefusal::kIntoPast: return "No se puede mover un trabajo al pasado.";
  }
  return {};
}

JobDragOutcome CarryOutJobDrag(const std::vector<DraggedJob>& jobs, const JobDragPlan& plan, bool copy,
                               IJobDragFiles& files) {
  // What was done so far: each job's path now (the copy's path for a copy).
  std::vector<std::pair<size_t, std::string>> done;
  for (size_t i = 0; i < jobs.size() && i < plan.newStarts.size(); ++i) {
    std::optional<std::string> now = copy ? files.CopyJob(jobs[i].jobFile, plan.newStarts[i])
                                          : files.MoveJob(jobs[i].jobFile, plan.newStarts[i]);
    if (now) {
      done.emplace_back(i, std::move(*now));
      continue;
    }
    bool allBack = true;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const bool back = copy ? files.RemoveCopy(it->second)
                             : files.MoveBack(it->second, jobs[it->first].jobFile, jobs[it->first].start);
      allBack = allBack && back;
    }
    return allBack ? JobDragOutcome::kUndone : JobDragOutcome::kPartlyUndone;
  }
  return JobDragOutcome::kDone;
}

std::string JobDragOutcomeText(JobDragOutcome outcome, bool copy) {
  switch (outcome) {
    case JobDragOutcome::kDone: return {};
    case JobDragOutcome::kUndone:
      return copy ? "No se pudo copiar un trabajo; no se ha hecho ninguna copia."
                  : "No se pudo mover un trabajo; todos quedan donde estaban.";
    case JobDragOutcome::kPartlyUndone:
      return copy ? "No se pudo copiar un trabajo, y alguna copia ya hecha no se pudo quitar."
                  : "No se pudo mover un trabajo, y alguno ya movido no pudo volver a su hora.";
  }
  return {};
}

JobDragOutcome MoveJobsInPlanner(CPlannerModel& planner, const std::vector<CBCGPAppointment2*>& apps,
                                 const std::vector<DraggedJob>& jobs, const JobDragPlan& plan,
                                 IJobDragFiles& files) {
  const size_t count = std::min({apps.size(), jobs.size(), plan.shapes.size()});
  auto reshaped = [&](size_t i) {
    const JobShape& to = plan.shapes[i];
    return to.allDay != jobs[i].allDay || !(to.finish - to.start == jobs[i].finish - jobs[i].start);
  };
  std::vector<size_t> done;
  for (size_t i = 0; i < count; ++i) {
    if (!reshaped(i) || !apps[i]) continue;
    if (!Reshape(planner, *apps[i], plan.shapes[i])) {
      for (size_t j : done) Reshape(planner, *apps[j], ShapeOf(jobs[j]));
      return JobDragOutcome::kUndone;
    }
    done.push_back(i);
  }
  const JobDragOutcome outcome = CarryOutJobDrag(jobs, plan, false, files);
  if (outcome == JobDragOutcome::kDone) return outcome;
  // Jobs are found again by their files: a job whose file is where it was takes its old shape.
  for (size_t i : done)
    if (CBCGPAppointment2* app = planner.FindAppointmentByJobFile(jobs[i].jobFile)) Reshape(planner, *app, ShapeOf(jobs[i]));
  return outcome;
}

}  // namespace tolv
