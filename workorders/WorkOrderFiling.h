#pragma once
// Saving, sending and the diskette copy of a work order for real: the job's design with its
// header goes to "temp.dst", the job file is filed in its machine's queue folder under the name
// its fields make, the design goes to the machine through the send dispatcher, and the job is
// marked done only once its transmission has started (and given back as it was when the
// transmission does not end).
//
// Every step is checked before the next one acts: a refused or failed step says why, plays no
// success sound, keeps the dialog open and leaves every job file as it was. A job file is found
// by its exact path, carried by the order, or, once renamed (to another start, here or in another
// program), as the very file the order opened, whatever its name now; a job that only looks the
// same is never taken for it, and another job's file is never replaced.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "designs/JobHeader.h"
#include "links/ComData.h"
#include "links/SendDispatcher.h"
#include "workorders/JobFilingRules.h"
#include "workorders/SendsUnderWay.h"
#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"

namespace tolv {

class CSoundPlayer;
class IClock;
class IJobFiles;
class IJobPlanner;
struct CDesignBuffers;

struct FilingSetup {
  std::string machinesFolder;  // local path of the data root's machines folder
  std::string tempPath;        // this program's own "temp.dst"
  std::string disketteFolder;  // where the diskette copy goes (the drive or a folder)
  std::string sendsFolder;     // where the sends under way are marked (SendsUnderWay.h)
  double stitchPrice = 0;
  double threadCost = 0;
};

// The filing tells, asks and shows status through the order's own hooks, taken whole.
struct FilingServices : WorkOrderHooks {
  IJobFiles* files = nullptr;
  const IClock* clock = nullptr;
  CDesignBuffers* buffers = nullptr;  // thread codes of the design, for its DST header
  CSoundPlayer* sound = nullptr;
  IJobPlanner* planner = nullptr;
  std::function<void()> rebuildPending;  // the pending-job list
  // Sending: the routes, the network link's opening, what the user sees, and the main
  // window's copy of the design being sent.
  ISerialRoute* serial = nullptr;
  INetworkRoute* network = nullptr;  // none: a network send is refused
  std::function<bool()> connect;
  ISendFeedback* feedback = nullptr;
  CEmbroideryDesign* sendDesign = nullptr;
  // A start the user set for this job (moved in the planner); none keeps the rules.
  std::optional<COleDateTime> userStart;
};

inline constexpr const char* kNoSendRoute =
    "La máquina elegida no tiene un puerto serie ni una dirección de red: no se envió nada.";
inline constexpr const char* kNetworkNotAvailable =
    "El envío por red todavía no está disponible en esta versión: no se envió nada.";
inline constexpr const char* kNetworkNotConnected = "No hay Enlace con la máquina: no se envió nada.";

class CWorkOrderFiling : public IWorkOrderFiling {
 public:
  CWorkOrderFiling(FilingSetup setup, FilingServices services);

  FilingOutcome SaveJob(const WorkOrderFields& order, CEmbroideryDesign& design) override;
  FilingOutcome SendJob(const WorkOrderFields& order, CEmbroideryDesign& design) override;
  FilingOutcome CopyToDiskette(const WorkOrderFields& order, CEmbroideryDesign& design) override;

  // The serial pane of the order's dialog, once it exists.
  void SetSerialRoute(ISerialRoute* serial) { m_svc.serial = serial; }

  // The transfer of the last send ended, and its mark goes. When it did not complete, the user
  // is offered to put the job back to pending as it was before the send.
  void OnTransferEnded(bool completed, const std::string& why);
  // Whether the end of the last send still matters: it may give its job back, or end the marks
  // that earlier, unended sends of the job left.
  bool AwaitsTransferEnd() const { return m_sent || !m_sentFiles.empty(); }
  // The header of the last job prepared, and the job as the network design message describes it.
  const CJobHeader& Header() const { return m_header; }
  const DesignMessageJob& NetworkJob() const { return m_networkJob; }

 private:
  struct Prepared {
    std::string refusal;  // empty when the job may be filed
    std::string jobPath;  // the order's job file where it was found renamed; empty when unchanged
    FilingPlan plan;
  };
  Prepared Prepare(const WorkOrderFields& order, CEmbroideryDesign& design, int done);
  struct Carried {
    std::string failure;  // empty when it worked, else what the user is told
    std::string jobPath;  // the job file from now on; empty when it stayed as it was
    std::optional<FileIdentity> jobFile;  // that file's identity, when it was filed
  };
  Carried Carry(const Prepared& job, const WorkOrderFields& order);
  void Play(int sound);
  void Status(const std::string& text);

  FilingSetup m_setup;
  FilingServices m_svc;
  CJobHeader m_header;
  DesignMessageJob m_networkJob = JoblessDesignMessageJob();
  std::optional<SendUnderWay> m_sent;  // the last send, until its transfer ends
  std::vector<FileIdentity> m_sentFiles;  // the job files the last send is of, until its transfer ends
};

}  // namespace tolv
