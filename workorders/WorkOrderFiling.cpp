#include "workorders/WorkOrderFiling.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <utility>
#include <vector>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/JobHeaderFill.h"
#include "workorders/JobPlannerHook.h"
#include "workorders/PendingJobs.h"
#include "workorders/WorkOrderRules.h"

namespace tolv {
namespace {

bool HasJobFile(const WorkOrderFields& order) {
  return order.editing && !order.jobPath.empty() && IsWellFormedJobName(order.jobPath);
}

bool EndsWithDst(const std::string& path) {
  return path.size() >= 3 && ::strcasecmp(path.c_str() + path.size() - 3, "dst") == 0;
}

}  // namespace

CWorkOrderFiling::CWorkOrderFiling(FilingSetup setup, FilingServices services)
    : m_setup(std::move(setup)), m_svc(std::move(services)) {}

void CWorkOrderFiling::Play(int sound) {
  if (m_svc.sound) m_svc.sound->PlaySoundResource(sound);
}

void CWorkOrderFiling::Status(const std::string& text) {
  if (m_svc.status) m_svc.status(text);
}

CWorkOrderFiling::Prepared CWorkOrderFiling::Prepare(const WorkOrderFields& order, CEmbroideryDesign& design,
                                                     int done) {
  Prepared job;
  const bool hasJobFile = HasJobFile(order);
  const FilingCase filing = ChooseFilingCase(done, order.wasDone, hasJobFile);
  // A late-job shift or a drag, here or in another program on the same data root, may have
  // renamed the job file since the order opened: the job is filed from where its very file is
  // now, or not at all. Without the file's identity only the file at the order's path is it.
  if (hasJobFile && filing != FilingCase::None) {
    const bool stillThere =
        order.jobFile ? IsOpenedJobFile(m_svc.files->Identity(order.jobPath), order.jobPath, *order.jobFile, order.jobPath)
                      : m_svc.files->Exists(order.jobPath);
    if (!stillThere) {
      std::optional<std::string> current;
      if (order.jobFile) current = FindCurrentJobFile(order.jobPath, *order.jobFile);
      if (!current) {
        job.refusal = JobGoneMessage(order.jobPath);
        return job;
      }
      job.jobPath = *current;
    }
  }
  const std::string& jobPath = job.jobPath.empty() ? order.jobPath : job.jobPath;
  JobStartInputs when;
  when.filing = filing;
  when.markingDone = done && !order.wasDone;
  when.jobPath = hasJobFile ? jobPath : std::string();
  when.userStart = m_svc.userStart;
  if (m_svc.planner) when.plannerSlot = m_svc.planner->SelectedSlot();
  when.now = m_svc.clock->Now();
  const COleDateTime start = ChooseJobStart(when);

  // The order's fields as the header and the network message take them: the job shown by its
  // file, a new one by its design.
  JobFields chosen = order;
  chosen.designPath = jobPath.empty() ? design.GetFilePath() : jobPath;
  chosen.start = start;
  JobHeaderSource source;
  static_cast<JobFields&>(source) = chosen;
  source.colours = order.colours;
  source.stitchPrice = m_setup.stitchPrice;
  source.threadCost = m_setup.threadCost;
  m_header = BuildJobHeader(design, source);
  m_networkJob = NetworkJobOf(m_header, chosen, order.machine ? order.machine->model : std::string(), design,
                              when.now);

  // "temp.dst" first: the send's Barudan forms read it, and it holds the design even when a
  // choice below is missing.
  CJobHeader labelled = m_header;
  labelled.name = JobLabelOf(design.GetFilePath());
  const std::vector<uint8_t> bytes = design.WriteDstForJob(labelled, *m_svc.buffers);
  if (FileResult written = m_svc.files->Write(m_setup.tempPath, bytes); !written) {
    job.refusal = std::string(kNoTempFile) + "\n" + written.error;
    return job;
  }
  // The colours chosen go beside the design, so it opens with them next time; a job file is
  // renamed by filing and gets none.
  const std::string designPath = design.GetFilePath();
  const bool isJobFile = hasJobFile && (designPath == order.jobPath || designPath == jobPath);
  if (EndsWithDst(designPath) && designPath.size() < 100 && !isJobFile) {
    std::vector<COLORREF> colours;
    for (const CThreadItem& row : order.colours) colours.push_back(row.m_crColor);
    if (!design.WriteEdrFile(colours, *m_svc.buffers)) Status("No se pudieron guardar los colores del diseño");
  }

  if (!order.machine || order.machineNumber <= 0) {
    job.refusal = kChooseMachine;
    return job;
  }
  if (order.operatorName.empty()) {
    job.refusal = kChooseOperator;
    return job;
  }
  if (order.client.empty()) {
    job.refusal = kChooseClient;
    return job;
  }

  const DesignSize size = design.CalcExtents();
  JobNameFields fields;
  static_cast<JobFields&>(fields) = chosen;
  fields.done = done != 0;
  fields.width = size.cx;
  fields.height = size.cy;
  fields.colorChanges = static_cast<int>(design.GetColorChangeCount());
  fields.stitches = static_cast<int>(design.GetStitchCount());
  fields.heads = order.machine->heads;
  const std::string name = BuildJobFileName(fields);
  if (name.empty()) {
    job.refusal = "La fecha del trabajo no es válida: no se guardó nada.";
    return job;
  }
  if (std::string problem = JobFileNameProblem(name); !problem.empty()) {
    job.refusal = problem;
    return job;
  }
  FilingPlanInputs plan;
  plan.filing = filing;
  plan.newPath = JobFilePath(m_setup.machinesFolder, order.machineNumber, name);
  plan.oldPath = hasJobFile ? jobPath : std::string();
  plan.oldExists = hasJobFile && m_svc.files->Exists(jobPath);
  plan.newExists = filing != FilingCase::None && m_svc.files->Exists(plan.newPath);
  job.plan = PlanFiling(plan);
  job.refusal = job.plan.refusal;
  return job;
}

CWorkOrderFiling::Carried CWorkOrderFiling::Carry(const Prepared& job, const WorkOrderFields& order) {
  const FilingPlan& plan = job.plan;
  std::string movedFrom;
  for (const FilingStep& step : plan.steps) {
    if (step.kind == FilingStep::MoveOld) {
      if (FileResult r = m_svc.files->Move(step.from, step.path); !r) {
        Status(kMoveFailed);
        return {std::string(kMoveFailed) + "; el trabajo quedó como estaba.\n" + r.error, {}, {}};
      }
      movedFrom = step.from;
    } else if (FileResult r = m_svc.files->Copy(m_setup.tempPath, step.path); !r) {
      if (movedFrom.empty()) return {std::string(kNothingChanged) + "\n" + r.error, {}, {}};
      // The job goes back under its old name, as it was; when even that fails, the user and the
      // order learn where it is, and the lists show it there.
      if (FileResult back = m_svc.files->Move(step.path, movedFrom); !back) {
        if (m_svc.rebuildPending) m_svc.rebuildPending();
        return {JobLeftAtMessage(step.path) + "\n" + r.error + "\n" + back.error, step.path, {}};
      }
      return {std::string(kNothingChanged) + "\n" + r.error, {}, {}};
    }
  }
  switch (plan.filing) {
    case FilingCase::NewDone: Play(kSoundJobSaved); break;
    case FilingCase::Edited:
      if (plan.machineChanged) Play(kSoundJobSavedAgain);
      if (GetJobStatus(plan.newPath) == kDoneState) Play(kSoundJobSaved);
      break;
    case FilingCase::NewPending:
      if (m_svc.planner) m_svc.planner->JobFiled(order.machineNumber);
      Play(kSoundJobSaved);
      break;
    case FilingCase::None: break;
  }
  if (m_svc.rebuildPending) m_svc.rebuildPending();
  return {{}, plan.newPath, m_svc.files->Identity(plan.newPath)};
}

FilingOutcome CWorkOrderFiling::SaveJob(const WorkOrderFields& order, CEmbroideryDesign& design) {
  if (ChooseFilingCase(order.done, order.wasDone, HasJobFile(order)) == FilingCase::None) {
    // A job opened already done keeps its file as it is.
    if (m_svc.rebuildPending) m_svc.rebuildPending();
    return FilingOutcome::Accept();
  }
  Prepared job = Prepare(order, design, order.done);
  if (!job.refusal.empty()) return FilingOutcome::KeepOpen(job.refusal, job.jobPath);
  Carried carried = Carry(job, order);
  if (!carried.failure.empty()) return FilingOutcome::KeepOpen(carried.failure, carried.jobPath);
  FilingOutcome accepted = FilingOutcome::Accept(carried.jobPath);
  accepted.jobFile = carried.jobFile;
  return accepted;
}

FilingOutcome CWorkOrderFiling::SendJob(const WorkOrderFields& order, CEmbroideryDesign& design) {
  // Everything that can refuse the send is asked before a byte goes out.
  if (order.route.kind == RouteKind::None)
    return FilingOutcome::KeepOpen(order.route.problem.empty() ? kNoSendRoute : order.route.problem);
  Prepared job = Prepare(order, design, 1);
  if (!job.refusal.empty()) return FilingOutcome::KeepOpen(job.refusal, job.jobPath);
  const bool network = order.route.kind == RouteKind::Network;
  if (network) {
    if (!m_svc.network) return FilingOutcome::KeepOpen(kNetworkNotAvailable, job.jobPath);
    if (!m_svc.network->IsConnected() && !(m_svc.connect && m_svc.connect()))
      return FilingOutcome::KeepOpen(kNetworkNotConnected, job.jobPath);
  }
  if (!m_svc.feedback || !m_svc.sendDesign) return FilingOutcome::KeepOpen(kNoSendRoute, job.jobPath);
  // Marked under way before a byte goes out, with the job as it is now: whatever becomes of the
  // transfer, and of this program, the job can be given back as it was.
  std::optional<SendUnderWay> mark;
  if (job.plan.filing != FilingCase::None) {
    std::string error;
    mark = BeginSend(m_setup.sendsFolder, job.plan.newPath, job.plan.oldPath, *m_svc.files, error);
    if (!mark) return FilingOutcome::KeepOpen(error, job.jobPath);
  }
  SendRoutes routes;
  routes.kind = order.route.kind;
  routes.pSerial = m_svc.serial;
  routes.pNetwork = m_svc.network;
  SendResult sent = TransmitCurrentDesign(design, *m_svc.sendDesign, routes, *m_svc.feedback, m_setup.tempPath);
  // The dispatcher told the user why; the job stays as it was.
  if (!sent.bStarted) {
    if (mark) EndSend(*mark);
    return FilingOutcome::KeepOpen({}, job.jobPath);
  }

  Carried carried = Carry(job, order);
  if (m_sent) EndSend(*m_sent);  // an earlier send of this order ended long ago
  m_sent.reset();
  // The files this send is of: once it is delivered, an earlier send of any of them that a
  // program left unended is over too.
  m_sentFiles.clear();
  if (order.jobFile) m_sentFiles.push_back(*order.jobFile);
  if (carried.jobFile) m_sentFiles.push_back(*carried.jobFile);
  if (mark && carried.jobPath == mark->job.donePath) RecordDoneFile(*mark, *m_svc.files);
  if (!carried.failure.empty()) {
    // A job left under its done name can still be given back when the transfer does not end.
    if (mark && carried.jobPath == mark->job.donePath) m_sent = std::move(mark);
    else if (mark) EndSend(*mark);
    return FilingOutcome::KeepOpen(
        "El bordado se está enviando, pero el trabajo no se pudo marcar como hecho.\n" + carried.failure,
        carried.jobPath, 1);
  }
  m_sent = std::move(mark);
  if (m_svc.planner) m_svc.planner->Requery();
  FilingOutcome accepted = FilingOutcome::Accept(carried.jobPath, 1);
  accepted.jobFile = carried.jobFile;
  return accepted;
}

FilingOutcome CWorkOrderFiling::CopyToDiskette(const WorkOrderFields& order, CEmbroideryDesign& design) {
  std::string filed = order.jobPath;
  std::optional<FileIdentity> filedFile;
  if (ChooseFilingCase(order.done, order.wasDone, HasJobFile(order)) != FilingCase::None) {
    Prepared job = Prepare(order, design, order.done);
    if (!job.refusal.empty()) return FilingOutcome::KeepOpen(job.refusal, job.jobPath);
    Carried carried = Carry(job, order);
    if (!carried.failure.empty()) return FilingOutcome::KeepOpen(carried.failure, carried.jobPath);
    filed = carried.jobPath;
    filedFile = carried.jobFile;
  }
  // The diskette gets the filed job file itself; the order keeps its exact path, so marking it
  // done later renames this file and leaves no second job behind.
  const std::string name = DisketteFileName(filed);
  // A job filed just now is the order's job from now on, even when the diskette refuses it: a
  // second try must not file it again.
  FilingOutcome outcome =
      m_svc.files->Copy(filed, JoinPath(m_setup.disketteFolder, name))
          // The dialog stays open: the user says once the machine sewed it.
          ? FilingOutcome::KeepOpen(DisketteReadyMessage(name), filed, 1)
          : FilingOutcome::KeepOpen(kDisketteRetry, filedFile ? filed : std::string());
  outcome.jobFile = filedFile;
  return outcome;
}

void CWorkOrderFiling::OnTransferEnded(bool completed, const std::string& why) {
  const std::optional<SendUnderWay> sent = std::exchange(m_sent, std::nullopt);
  const std::vector<FileIdentity> sentFiles = std::exchange(m_sentFiles, {});
  // Delivered: no start may offer back an earlier, unended send of this job any more.
  if (completed && !sentFiles.empty()) EndDeadMarksOf(m_setup.sendsFolder, m_setup.machinesFolder, sentFiles);
  if (!sent) return;
  // The mark stays while the user is asked: should the program end meanwhile, the next start
  // asks again.
  if (completed || !m_svc.files->Exists(sent->job.donePath)) {
    EndSend(*sent);
    return;
  }
  // A done job changed meanwhile (in another program, or by hand) is not this send's any more:
  // the user learns the transfer did not end, and the job stays as it is.
  if (!DoneJobAsSent(sent->job, *m_svc.files)) {
    EndSend(*sent);
    if (m_svc.tell) m_svc.tell(NotGivenBackNotice(why, sent->job));
    return;
  }
  if (!m_svc.ask || !m_svc.ask(GiveBackQuestion(why))) {
    EndSend(*sent);
    return;
  }
  const std::string failure = GiveJobBack(sent->job, *m_svc.files);
  EndSend(*sent);
  if (!failure.empty()) {
    if (m_svc.tell) m_svc.tell(kGiveBackFailed + failure);
    return;
  }
  if (m_svc.rebuildPending) m_svc.rebuildPending();
  if (m_svc.planner) m_svc.planner->Requery();
}

}  // namespace tolv
