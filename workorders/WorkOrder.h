#pragma once
// One work order as its opener hands it to the work-order pane, and what the pane hands on to
// saving and sending once the user has filled it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "colours/ThreadItem.h"
#include "designs/JobFields.h"
#include "platform/ColorRef.h"
#include "platform/FileIdentity.h"
#include "workorders/MachineRoute.h"
#include "workorders/WorkOrderRules.h"

namespace tolv {

class CEmbroideryDesign;

// What the opener sets before the dialog runs.
struct CWorkOrderInputs {
  // The pane's inputs default apart from the job record on purpose: a blank (" ") operator,
  // client or placement means "none given" (the pane then offers the last one chosen, or the
  // default placement), an order is for 1 piece, and no fabric is chosen until the user picks one.
  static JobFields NewJob() {
    JobFields job;
    job.operatorName = ' ';
    job.client = ' ';
    job.placement = ' ';
    job.pieces = 1;
    job.fabric = kNoFabricColor;
    return job;
  }

  std::string m_strJobPath;  // local path: the design of a new order, the job file of an old one
  // The job as the opener knows it; machineNumber is the machine to preselect, 0 = the active one.
  JobFields job = NewJob();
  std::string m_strSendPath;  // the design path a send hands to the transmission
  int m_bDone = 0;     // the job file carries "RDY_"
  int m_bEditing = 0;  // the order edits a job that already has a job file
  // The job file itself, as it was when the order opened: what finds it again under another name.
  std::optional<FileIdentity> m_jobFile;
};

// The filled work order, as saving, sending and the diskette copy take it: the job's fields as
// chosen (no stitches, measures or heads yet; filing reads those from the design and the machine),
// with the machine's record and route and the order's state.
struct WorkOrderFields : JobFields {
  const MachineRecord* machine = nullptr;
  MachineRoute route;
  int done = 0;
  int wasDone = 0;
  int editing = 0;
  std::string jobPath;  // the job file the order edits; empty for a new order
  // The job file's identity, taken when the order opened it or last filed it; none when unknown,
  // and then only the file at `jobPath` itself is the job.
  std::optional<FileIdentity> jobFile;
  std::string sendPath;
  std::vector<CThreadItem> colours;  // one row per colour block, nearest stock thread each
};

// How a save, send or diskette copy ended: accepted closes the dialog as accepted; a message
// is told to the user either way. `jobPath` is the job file the order has from now on (empty:
// unchanged), so a later save finds it by its exact path, and `jobFile` that file's identity
// (none: unchanged); `done` the done flag from now on (-1: unchanged).
struct FilingOutcome {
  bool accepted = false;
  std::string message;
  std::string jobPath;
  int done = -1;
  std::optional<FileIdentity> jobFile;

  // The dialog closes as accepted.
  static FilingOutcome Accept(std::string jobPath = {}, int done = -1) {
    return {true, {}, std::move(jobPath), done, {}};
  }
  // The dialog stays open; the message (if any) is told.
  static FilingOutcome KeepOpen(std::string message, std::string jobPath = {}, int done = -1) {
    return {false, std::move(message), std::move(jobPath), done, {}};
  }
};

// Saving a job as a job file, sending it and copying it to a diskette. Each gets the design it
// works on; none is called for a work order without a design.
class IWorkOrderFiling {
 public:
  virtual ~IWorkOrderFiling() = default;
  virtual FilingOutcome SaveJob(const WorkOrderFields& order, CEmbroideryDesign& design) = 0;
  virtual FilingOutcome SendJob(const WorkOrderFields& order, CEmbroideryDesign& design) = 0;
  virtual FilingOutcome CopyToDiskette(const WorkOrderFields& order, CEmbroideryDesign& design) = 0;
};

}  // namespace tolv
