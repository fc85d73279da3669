/*
 * Turns the facts of a work order into filing decisions and user messages without touching a file.
 * ChooseFilingCase picks the case, ChooseJobStart picks the start date, and PlanFiling checks the
 * new and old paths and lists the MoveOld and CopyTemp steps in the order the filer must run them,
 * or gives a refusal text instead. The message builders show only the file name part of a path.
 * PendingPathOf and DisketteFileName derive other names from a job path.
 */
#include "workorders/JobFilingRules.h"

#include <cctype>
#include <cstdio>

#include "workorders/JobFileName.h"

namespace tolv {
namespace {

// Both '/' and '\\' count as separators, so "C:\jobs/RDY_x.dst" gives "RDY_x.dst". A path with
// neither comes back whole.
std::string_view BaseOf(std::string_view path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 isolates.
bool IsContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

// The checks run in this order, so an order that was already done when it opened files nothing
// even if it has a job file. For example, done=1, wasDone=0 and no job file give NewDone.
FilingCase ChooseFilingCase(int done, int wasDone, bool hasJobFile) {
  if (wasDone) return FilingCase::None;
  if (hasJobFile) return FilingCase::Edited;
  return done ? FilingCase::NewDone : FilingCase::NewPending;
}

std::optional<COleDateTime> JobStartOfName(std::string_view pathOrName) {
  const JobNameReading job = ReadJobFileName(pathOrName);
  if (!job.wellFormed || !job.StartReads()) return std::nullopt;
  return job.start;
}

COleDateTime ChooseJobStart(const JobStartInputs& in) {
  if (in.markingDone) return in.now;
  auto usable = [](const std::optional<COleDateTime>& date) {
    return date && date->GetStatus() == COleDateTime::valid;
  };
  // An edited job prefers a valid user start, then the start read from its file name, then now.
  if (in.filing == FilingCase::Edited) {
    if (usable(in.userStart)) return *in.userStart;
    if (auto kept = JobStartOfName(in.jobPath)) return *kept;
    return in.now;
  }
  // A new job takes the planner slot only when it is valid and strictly later than now. A slot in
  // the past, or equal to now, is ignored.
  if (usable(in.plannerSlot) && *in.plannerSlot > in.now) return *in.plannerSlot;
  return in.now;
}

std::string SameNameMessage(std::string_view newPath) {
  return "Ya hay un trabajo con el mismo nombre en esta máquina:\n" + std::string(BaseOf(newPath)) +
         "\nNo se guardó nada. Cambie la hora, las piezas u otro dato del trabajo, o espere un "
         "minuto, e intente de nuevo.";
}

std::string JobGoneMessage(std::string_view oldPath) {
  return "El trabajo ya no está en la carpeta de su máquina con este nombre ni con otra hora:\n" +
         std::string(BaseOf(oldPath)) +
         "\nOtro programa pudo moverlo, terminarlo o borrarlo. No se guardó nada; cierre la orden y "
         "ábrala de nuevo desde la agenda o la cola de la máquina.";
}

std::string QueuedJobGoneMessage(std::string_view path) {
  return "El trabajo ya no está en la carpeta de su máquina:\n" + std::string(BaseOf(path)) +
         "\nOtro programa pudo enviarlo, moverlo o borrarlo. No se abrió ninguna orden; la cola de la "
         "máquina se leyó de nuevo.";
}

std::string JobLeftAtMessage(std::string_view path) {
  return "No se pudo guardar el trabajo, y tampoco volver a su nombre anterior. El trabajo está, sin "
         "los cambios, en:\n" +
         std::string(path);
}

FilingPlan PlanFiling(const FilingPlanInputs& in) {
  FilingPlan plan;
  plan.filing = in.filing;
  // None leaves newPath, steps and refusal empty, so the plan runs nothing.
  if (in.filing == FilingCase::None) return plan;
  plan.newPath = in.newPath;
  if (in.filing == FilingCase::Edited) plan.oldPath = in.oldPath;
  // Only an edited job whose own file still stands at exactly the new path may overwrite what is
  // there.
  const bool replacesItself = in.filing == FilingCase::Edited && in.oldExists && in.oldPath == in.newPath;
  // Another job's file is never replaced, whatever the case.
  if (in.newExists && !replacesItself) {
    plan.refusal = SameNameMessage(in.newPath);
    return plan;
  }
  // An edited job whose file is gone would be filed a second time beside wherever it went.
  if (in.filing == FilingCase::Edited && !in.oldExists) {
    plan.refusal = JobGoneMessage(in.oldPath);
    return plan;
  }
  // The rename comes before the copy so that the copy lands on the job's own renamed file. When
  // the path is unchanged there is no rename, only the copy.
  if (in.filing == FilingCase::Edited && !replacesItself) {
    plan.steps.push_back({FilingStep::MoveOld, in.newPath, in.oldPath});
    plan.machineChanged = GetJobMachine(in.oldPath) != GetJobMachine(in.newPath);
  }
  plan.steps.push_back({FilingStep::CopyTemp, in.newPath, {}});
  return plan;
}

std::string PendingPathOf(std::string_view donePath) {
  const std::string_view base = BaseOf(donePath);
  // Only a well-formed name whose base begins with the exact "RDY_" is converted. The first three
  // characters of the base are replaced by kPendingState, keeping the folder and the rest of the
  // name.
  if (!IsWellFormedJobName(base) || base.substr(0, 4) != "RDY_") return {};
  std::string out(donePath);
  out.replace(donePath.size() - base.size(), 3, kPendingState);
  return out;
}

std::string DisketteFileName(std::string_view jobPath) {
  // The cut is searched over the whole path, not just its base.
  const size_t cut = jobPath.find_last_of("_ ");
  std::string name(cut == std::string_view::npos ? jobPath : jobPath.substr(cut + 1));
  for (char& ch : name)
    if (static_cast<unsigned char>(ch) < 0x80) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Only ASCII bytes were upper-cased, so UTF-8 sequences stay intact. The last 12 bytes are kept,
  // and the start moves past continuation bytes so that a split letter is dropped, which can leave
  // fewer than 12 bytes. For example, "rosa.dst" becomes "ROSA.DST" at its full length.
  if (name.size() > 12) {
    size_t from = name.size() - 12;
    while (from < name.size() && IsContinuationByte(name[from])) ++from;  // never half a letter
    name = name.substr(from);
  }
  return name;
}

std::string DisketteReadyMessage(std::string_view name) {
  return "El bordado " + std::string(name) +
         " esta listo en el disquette para\ntrabajarlo en la bordadora, puede indicar que está listo en el "
         "dialogo.";
}

}  // namespace tolv
