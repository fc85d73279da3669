#include "workorders/WorkOrderFiling.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <strings.h>
#include <vector>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/JobHeaderFill.h"
#include "workorders/JobPlannerHook.h"
#include "workorders/WorkOrderRules.h"

namespace tolv {
namespace {

bool HasJobFile(const WorkOrderFields& order) {
  return order.editing && !order.jobPath.empty() && IsWellFormedJobName(order.jobPath);
}

// The design's path as the order shows it: the job file of an old job, the design of a new one.
std::string ShownDesignPath(const WorkOrderFields& order, const CEmbroideryDesign& design) {
  return order.jobPath.empty() ? design.GetFilePath() : order.jobPath;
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
  JobStartInputs when;
  when.filing = filing;
  when.markingDone = done && !order.wasDone;
  when.jobPath = hasJobFile ? order.jobPath : std::string();
  when.userStart = m_svc.userStart;
  if (m_svc.planner) when.plannerSlot = m_svc.planner->SelectedSlot();
  when.now = m_svc.clock->Now();
  const COleDateTime start = ChooseJobStart(when);

  const std::string shownPath = ShownDesignPath(order, design);
  JobHeaderSource source;
  source.colours = order.colours;
  source.designPath = shownPath;
  source.client = order.client;
  source.machineNumber = order.machineNumber;
  source.pieces = order.pieces;
  source.stitchPrice = m_setup.stitchPrice;
  source.threadCost = m_setup.threadCost;
  source.start = start;
  m_header = BuildJobHeader(design, source);
  JobHeaderTexts texts;
  texts.placement = order.placement;
  texts.hoop = order.hoop;
  texts.fabric = order.fabric;
  texts.machineNumber = order.machineNumber;
  texts.pieces = order.pieces;
  texts.operatorName = order.operatorName;
  texts.client = order.client;
  texts.jobPath = shownPath;
  m_networkJob = NetworkJobOf(m_header, texts, order.machine ? order.machine->model : std::string(), design,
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
  if (EndsWithDst(designPath) && designPath.size() < 100 && !(hasJobFile && designPath == order.jobPath)) {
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
  fields.done = done != 0;
  fields.width = size.cx;
  fields.height = size.cy;
  fields.colorChanges = static_cast<int>(design.GetColorChangeCount());
  fields.stitches = static_cast<int>(design.GetStitchCount());
  fields.placement = order.placement;
  fields.hoop = order.hoop;
  fields.fabricRed = RedOf(order.fabric);
  fields.fabricGreen = GreenOf(order.fabric);
  fields.fabricBlue = BlueOf(order.fabric);
  fields.machine = order.machineNumber;
  fields.heads = order.machine->heads;
  fields.start = start;
  fields.pieces = order.pieces;
  fields.operatorName = order.operatorName;
  fields.client = order.client;
  fields.designPath = shownPath;
  job.stitches = fields.stitches;
  job.heads = fields.heads;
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
  plan.oldPath = hasJobFile ? order.jobPath : std::string();
  plan.oldExists = hasJobFile && m_svc.files->Exists(order.jobPath);
  plan.newExists = filing != FilingCase::None && m_svc.files->Exists(plan.newPath);
  job.plan = PlanFiling(plan);
  job.refusal = job.plan.refusal;
  return job;
}

std::string CWorkOrderFiling::Carry(const Prepared& job, const WorkOrderFields& order, CEmbroideryDesign& design) {
  const FilingPlan& plan = job.plan;
  std::string movedFrom;
  for (const FilingStep& step : plan.steps) {
    if (step.kind == FilingStep::MoveOld) {
      if (FileResult r = m_svc.files->Move(step.from, step.path); !r) {
        Status(kMoveFailed);
        return std::string(kMoveFailed) + "; el trabajo quedó como estaba.\n" + r.error;
      }
      movedFrom = step.from;
    } else if (FileResult r = m_svc.files->Copy(m_setup.tempPath, step.path); !r) {
      // The job goes back under its old name, as it was.
      if (!movedFrom.empty()) m_svc.files->Move(step.path, movedFrom);
      return "No se pudo guardar el trabajo; no se cambió nada.\n" + r.error;
    }
  }
  switch (plan.filing) {
    case FilingCase::NewDone: Play(kSoundJobSaved); break;
    case FilingCase::Edited:
      if (plan.machineChanged) Play(kSoundJobSavedAgain);
      if (GetJobStatus(plan.newPath) == kDoneState) Play(kSoundJobSaved);
      break;
    case FilingCase::NewPending:
      AddPlannerJob(job, order, design);
      Play(kSoundJobSaved);
      break;
    case FilingCase::None: break;
  }
  if (m_svc.rebuildPending) m_svc.rebuildPending();
  return {};
}

void CWorkOrderFiling::AddPlannerJob(const Prepared& job, const WorkOrderFields& order, CEmbroideryDesign& design) {
  if (!m_svc.planner) return;
  PendingPlannerJob p;
  p.jobPath = job.plan.newPath;
  p.description = m_header.name;
  p.kind = m_header.name;
  p.fabric = order.fabric;
  p.placement = order.placement;
  p.pieces = order.pieces;
  p.stitches = job.stitches;
  p.machine = order.machineNumber;
  p.operatorName = order.operatorName;
  p.client = order.client;
  p.hoop = order.hoop;
  p.colorChanges = static_cast<int>(design.GetColorChangeCount());
  p.width = std::atoi(GetJobWidth(job.plan.newPath).c_str());
  p.height = std::atoi(GetJobHeight(job.plan.newPath).c_str());
  const int minutes = static_cast<int>(
      std::min<long long>(PlannerJobMinutes(job.stitches, order.pieces, HeadsFromText(job.heads)), 1 << 30));
  p.days = minutes / 1440;
  p.hours = (minutes % 1440) / 60;
  p.minutes = minutes % 60;
  p.start = JobStartOfName(job.plan.newPath).value_or(m_svc.clock->Now());
  p.finish = AddMinutes(p.start, minutes);
  m_svc.planner->AddPendingJob(p);
}

FilingOutcome CWorkOrderFiling::SaveJob(const WorkOrderFields& order, CEmbroideryDesign& design) {
  if (ChooseFilingCase(order.done, order.wasDone, HasJobFile(order)) == FilingCase::None) {
    // A job opened already done keeps its file as it is.
    if (m_svc.rebuildPending) m_svc.rebuildPending();
    return {true, {}, {}, -1};
  }
  Prepared job = Prepare(order, design, order.done);
  if (!job.refusal.empty()) return {false, job.refusal, {}, -1};
  if (std::string failed = Carry(job, order, design); !failed.empty()) return {false, failed, {}, -1};
  return {true, {}, job.plan.newPath, -1};
}

FilingOutcome CWorkOrderFiling::SendJob(const WorkOrderFields& order, CEmbroideryDesign& design) {
  // Everything that can refuse the send is asked before a byte goes out.
  if (order.route.kind == RouteKind::None)
    return {false, order.route.problem.empty() ? kNoSendRoute : order.route.problem, {}, -1};
  Prepared job = Prepare(order, design, 1);
  if (!job.refusal.empty()) return {false, job.refusal, {}, -1};
  const bool network = order.route.kind == RouteKind::Network;
  if (network) {
    if (!m_svc.network) return {false, kNetworkNotAvailable, {}, -1};
    if (!m_svc.network->IsConnected() && !(m_svc.connect && m_svc.connect()))
      return {false, kNetworkNotConnected, {}, -1};
  }
  if (!m_svc.feedback || !m_svc.sendDesign) return {false, kNoSendRoute, {}, -1};
  SendRoutes routes;
  routes.bRouteSerial = !network;
  routes.bRouteNetwork = network;
  routes.pSerial = m_svc.serial;
  routes.pNetwork = m_svc.network;
  SendResult sent = TransmitCurrentDesign(design, *m_svc.sendDesign, m_header.name, routes, *m_svc.feedback,
                                          m_setup.tempPath);
  // The dispatcher told the user why; the job stays as it was.
  if (!sent.bStarted) return {false, {}, {}, -1};

  if (std::string failed = Carry(job, order, design); !failed.empty())
    return {false, "El bordado se está enviando, pero el trabajo no se pudo marcar como hecho.\n" + failed, {}, 1};
  m_strSentJobPath = job.plan.newPath;
  if (m_svc.planner) m_svc.planner->Requery();
  return {true, {}, job.plan.newPath, 1};
}

FilingOutcome CWorkOrderFiling::CopyToDiskette(const WorkOrderFields& order, CEmbroideryDesign& design) {
  std::string filed = order.jobPath;
  if (ChooseFilingCase(order.done, order.wasDone, HasJobFile(order)) != FilingCase::None) {
    Prepared job = Prepare(order, design, order.done);
    if (!job.refusal.empty()) return {false, job.refusal, {}, -1};
    if (std::string failed = Carry(job, order, design); !failed.empty()) return {false, failed, {}, -1};
    filed = job.plan.newPath;
  }
  // The diskette gets the filed job file itself; the order keeps its exact path, so marking it
  // done later renames this file and leaves no second job behind.
  const std::string name = DisketteFileName(filed);
  if (!m_svc.files->Copy(filed, JoinPath(m_setup.disketteFolder, name))) return {false, kDisketteRetry, filed, -1};
  return {false, DisketteReadyMessage(name), filed, 1};
}

void CWorkOrderFiling::OnTransferEnded(bool completed, const std::string& why) {
  const std::string sent = std::exchange(m_strSentJobPath, std::string());
  if (completed || sent.empty()) return;
  const std::string pending = PendingPathOf(sent);
  if (pending.empty() || !m_svc.files->Exists(sent)) return;
  std::string question = "La transmisión del bordado no terminó";
  if (!why.empty()) question += ":\n" + why;
  question += "\n¿Quiere devolver el trabajo a pendiente?";
  if (!m_svc.ask || !m_svc.ask(question)) return;
  std::string failure;
  if (m_svc.files->Exists(pending)) failure = SameNameMessage(pending);
  else if (FileResult moved = m_svc.files->Move(sent, pending); !moved) failure = moved.error;
  if (!failure.empty()) {
    if (m_svc.tell) m_svc.tell("No se pudo devolver el trabajo a pendiente.\n" + failure);
    return;
  }
  if (m_svc.rebuildPending) m_svc.rebuildPending();
  if (m_svc.planner) m_svc.planner->Requery();
}

}  // namespace tolv
