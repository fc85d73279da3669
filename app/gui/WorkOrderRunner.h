#pragma once
// Runs one work order: builds the work-order dialog with what the opener holds (records, stock,
// settings, design buffers, serial options) and runs it modally. The main window's "Send to
// Embroidery" and the command-line mode both come here.
//
// A transfer that an order started goes on after its dialog has closed: the run returns at once,
// and the order's panes stay (hidden) until the transfer's end has reached the UI thread and was
// handled. Meanwhile the opener's window is free for anything.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "links/ComData.h"
#include "platform/OleDateTime.h"

#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"

class wxWindow;

namespace tolv {

class CEmbroideryDesign;
class CSoundPlayer;
class CWorkOrderDlg;
class IJobPlanner;
class INetworkRoute;
class ISendFeedback;
class RecordTables;
class CThreadStock;
class ISettingsStore;
struct CAppOptions;
struct CDesignBuffers;
struct HoopLists;

// The opener's hooks (WorkOrderHooks) go to the order's panes and its filing as they are; the
// runner adds its own message box and question when the opener gives none.
struct WorkOrderHost : WorkOrderHooks {
  WorkOrderHost(wxWindow* parent_, RecordTables& records_, CThreadStock& stock_, ISettingsStore& settings_,
                CDesignBuffers& buffers_, CAppOptions& options_)
      : parent(parent_), records(records_), stock(stock_), settings(settings_), buffers(buffers_), options(options_) {}

  wxWindow* parent = nullptr;
  RecordTables& records;
  CThreadStock& stock;
  ISettingsStore& settings;
  CDesignBuffers& buffers;
  CAppOptions& options;
  double stitchPrice = 0;
  double threadCost = 0;
  int activeMachineNumber = 1;
  // Filing and sending. Each may stay unset: no sounds, no planner (the planner shows the job at
  // its next refill), no pending list, messages told in boxes, a send design of the run's own,
  // and no network link (a network machine's send is then refused).
  CSoundPlayer* sound = nullptr;
  IJobPlanner* planner = nullptr;
  std::function<void()> rebuildPending;
  ISendFeedback* feedback = nullptr;
  CEmbroideryDesign* sendDesign = nullptr;
  INetworkRoute* network = nullptr;
  // Opens the network link to the chosen machine's box and waits for it; true once connected.
  std::function<bool()> connect;
  // Where the network link reports the end of a job send: the run fills it while it lasts.
  std::function<void(bool ok)>* networkSendEnded = nullptr;
  // Where the network link asks how to describe the job it sends: the run answers with its order.
  std::function<DesignMessageJob()>* networkJob = nullptr;
  std::optional<COleDateTime> userStart;
  const HoopLists* hoops = nullptr;  // the makes' hoop lists with their pictures
  // Told of the dialog once it exists and again (with null) when it is gone.
  std::function<void(CWorkOrderDlg*)> dialogChanged;
  // Makes the order's connection pane ("Conexion"); a blank stand-in when unset.
  std::function<wxWindow*(wxWindow* tabs)> connectionPane;
  // Makes the order's printer-port pane; the one on this machine's ports when unset.
  std::function<wxWindow*(wxWindow* tabs)> parallelPane;
  // Told of the order as it stood when the dialog was confirmed.
  std::function<void(const WorkOrderFields&)> confirmed;
  // Told when a transfer of the order starts (true) and when one ends (whether any is still going
  // on): the status bar's mark of a running transmission.
  std::function<void(bool on)> transmitting;
  // What the references above point into when it is the opener's own: the run keeps it for as
  // long as the order's transfer goes on after the opener has returned.
  std::shared_ptr<void> keepAlive;
};

// The inputs of a new work order for a design file (its local path): the shop's usual starting
// choices (workorders/JobOpening.h).
CWorkOrderInputs NewWorkOrderFor(const std::string& designPath);

// wxID_OK when a job was filed, wxID_CANCEL otherwise. Returns once the dialog has closed, even
// while the transfer its Send started goes on.
int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs);

// Whether a transfer that a work order started (on any route, its dialog open or closed) is going
// on.
bool TransfersGoingOn();
// Stops every serial and parallel transfer of the work orders (a network send is the link's to
// stop); each end then reaches its order as a stop from the user does.
void StopTransfers();
// Stops every transfer and hands each order its end at once (the user is asked whether a job
// marked done goes back to pending), then lets every finished order go: before the opener's
// window goes away.
void SettleTransfers();
// Runs the event loop until no transfer is going on and every order has handled its end: for an
// opener that has nothing else to do meanwhile (the command-line mode).
void WaitForTransfers();

// Starts a connection with `connectThen` and waits (the window still answering, a wait cursor
// showing) until it reports, at most `seconds`; true when it connected.
bool ConnectAndWait(const std::function<void(std::function<void(bool)>)>& connectThen, int seconds = 30);

// The folder the diskette copy goes to (the setting "Disquette"/"Carpeta", local path).
std::string DisketteFolder(const ISettingsStore& settings);

// The work-order dialog that is running now, if any: the session's end and an interrupt cancel it.
CWorkOrderDlg* RunningWorkOrder();

}  // namespace tolv
