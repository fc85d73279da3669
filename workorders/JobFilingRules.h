#pragma once
// The decisions of filing a work order as a job file, without touching a file: which of the
// three ways it is filed, when the job starts, the job file's path, and whether filing may go on
// (another job's file is never replaced). The steps come out as a plan the filer carries out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

enum class FilingCase {
  None,        // a job opened already done: nothing is filed
  NewDone,     // a new job sent or marked done: "RDY_" straight away
  Edited,      // the order has a job file: it is replaced under its new name
  NewPending,  // a new job saved: "NOP_", and a planner job
};

// `hasJobFile`: the order carries the exact path of its job file (opened from a queue, or filed
// earlier in this order).
FilingCase ChooseFilingCase(int done, int wasDone, bool hasJobFile);

struct JobStartInputs {
  FilingCase filing = FilingCase::None;
  bool markingDone = false;          // done now and not when the order opened
  std::string jobPath;               // the job file of an edited job
  std::optional<COleDateTime> userStart;    // a start the user set for this job (moved in the planner)
  std::optional<COleDateTime> plannerSlot;  // the planner's selected slot
  COleDateTime now;
};
// A job marked done now starts now; an edited job keeps the start its name carries unless the
// user set another; a new job takes the planner's selected slot when that lies ahead, else now.
COleDateTime ChooseJobStart(const JobStartInputs& in);
// The start a job file name carries; nullopt when its date or time fields cannot be read.
std::optional<COleDateTime> JobStartOfName(std::string_view pathOrName);

// What filing does, in order. Copies and moves never replace another job's file. An edited job's
// file is first renamed (all or nothing), then "temp.dst" is copied over it; should the copy fail
// the rename is undone, so the job is never there twice nor lost. An edited job whose file is gone
// is refused: a fresh copy would be a second job beside the one that was moved.
struct FilingStep {
  enum Kind { MoveOld, CopyTemp } kind = CopyTemp;
  std::string path;  // the target
  std::string from;  // MoveOld: the old job file
};
struct FilingPlan {
  FilingCase filing = FilingCase::None;
  std::string newPath;  // the job file once filed; empty for None
  std::string oldPath;  // an edited job's file before filing; empty for a new job
  std::vector<FilingStep> steps;
  bool machineChanged = false;  // an edited job moves to another machine's folder
  std::string refusal;          // why nothing may be filed; empty when the plan may run
};
struct FilingPlanInputs {
  FilingCase filing = FilingCase::None;
  std::string newPath;
  std::string oldPath;        // the edited job's file (exact path)
  bool oldExists = false;     // the edited job's file is still there
  bool newExists = false;     // a file already stands at newPath
};
FilingPlan PlanFiling(const FilingPlanInputs& in);

// The message for a job whose name another job already has.
std::string SameNameMessage(std::string_view newPath);
// The message for an edited job whose file is nowhere to be found: nothing is filed.
std::string JobGoneMessage(std::string_view oldPath);
// A job opened from a machine's queue whose file went since the queue was read.
std::string QueuedJobGoneMessage(std::string_view path);
// The message for a filing that failed after the job file was renamed and could not be renamed
// back: where the job file is now.
std::string JobLeftAtMessage(std::string_view path);
inline constexpr const char* kNothingChanged = "No se pudo guardar el trabajo; no se cambió nada.";

// The same job file with the state "NOP" in place of "RDY"; empty when the name is not a done
// job the program wrote.
std::string PendingPathOf(std::string_view donePath);

// The diskette file name: the job path after its last "_" or blank, upper-cased, its last 12
// characters.
std::string DisketteFileName(std::string_view jobPath);
std::string DisketteReadyMessage(std::string_view name);
inline constexpr const char* kDisketteRetry = "Intentelo de nuevo";

// Messages of filing.
inline constexpr const char* kNoTempFile = "No pudo crear un archivo temporal";
inline constexpr const char* kChooseMachine = "Seleccione una Maquina\nPor favor intente de nuevo.";
inline constexpr const char* kChooseOperator = "Seleccione un Operador\nPor favor intente de nuevo.";
inline constexpr const char* kChooseClient = "Seleccione un Cliente\nPor favor intente de nuevo.";
inline constexpr const char* kMoveFailed = "No pudo cambiarle de fecha";

}  // namespace tolv
