#include "planner/JobDrag.h"

#include <set>

#include "planner/Appointment.h"

namespace tolv {

std::vector<DraggedJob> DraggedJobsOf(const std::vector<CBCGPAppointment2*>& selected) {
  std::vector<DraggedJob> jobs;
  for (const CBCGPAppointment2* app : selected)
    if (app) jobs.push_back({app->GetJobFile(), app->GetStart(), app->IsSent() != 0});
  return jobs;
}

JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const COleDateTimeSpan& shift,
                        const COleDateTime& now) {
  JobDragPlan plan;
  auto refuse = [&plan](JobDragRefusal why) {
    plan.refusal = why;
    plan.newStarts.clear();
    return plan;
  };
  if (jobs.empty()) return refuse(JobDragRefusal::kNothingDragged);
  if (shift == COleDateTimeSpan(0.0)) return refuse(JobDragRefusal::kNoMove);
  std::set<std::string> files;
  for (const DraggedJob& job : jobs) {
    if (job.sent) return refuse(JobDragRefusal::kSentJob);
    if (job.jobFile.empty()) return refuse(JobDragRefusal::kNoJobFile);
    if (!files.insert(job.jobFile).second) return refuse(JobDragRefusal::kSameFile);
    const COleDateTime start = job.start + shift;
    if (start < now) return refuse(JobDragRefusal::kIntoPast);
    plan.newStarts.push_back(start);
  }
  return plan;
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

}  // namespace tolv
