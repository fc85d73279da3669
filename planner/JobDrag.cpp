#include "planner/JobDrag.h"

#include <set>

namespace tolv {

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

}  // namespace tolv
