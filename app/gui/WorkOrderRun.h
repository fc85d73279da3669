#pragma once
// The run of one work order: its dialog, its filing and the routes its sends take, kept from the
// order's opening until its dialog has closed and any transfer it started has ended and was
// handled. The runner (WorkOrderRunner.h) opens orders and keeps the list of the runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/WorkOrderRunner.h"
#include "designs/EmbroideryDesign.h"
#include "workorders/JobFiles.h"

class wxWindow;

namespace tolv {

class CDialog_Chenille;
class CParalellTX;
class CWorkOrderBarColours;
class CWorkOrderDlg;
class CWorkOrderFiling;
class CWorkOrderContext;
struct CWorkOrderInputs;

// One work order and all it works with. It outlives its opener's call when its transfer goes on:
// nothing in it points into the opener's stack.
class WorkOrderRun : public std::enable_shared_from_this<WorkOrderRun> {
 public:
  explicit WorkOrderRun(WorkOrderHost& host);
  ~WorkOrderRun();

  CWorkOrderDlg& Dialog() { return *m_dialog; }
  bool DialogOpen() const { return m_bDialogOpen; }
  CWorkOrderFiling& Filing() { return *m_filing; }
  void Build(const WorkOrderHost& host, const CWorkOrderInputs& inputs);
  void DialogClosed() {
    m_bDialogOpen = false;
    ReleaseWhenDone();
  }

  bool TransferGoingOn() const;
  void StopTransfer();
  // The buttons of the order's dialog while it is open: whether a transfer keeps Send off.
  void UpdateButtons();
  // The close of the program: the transfer is over whatever the route says later.
  void Settle();
  // The route's end of a transfer this order started, on the UI thread.
  void TransferEnded(bool completed, const std::string& why, const std::string& statusText);
  void TransferStarted() {
    if (m_transmitting) m_transmitting(true);
  }
  void NetworkSendStarted() {
    m_bNetworkSendOwned = true;
    TransferStarted();
  }
  void NetworkSendEnded(bool ok);

  void Tell(const std::string& text);
  // The order's dialog while it is open, else the opener's window.
  wxWindow* MessageParent() const;
  // Runs `work` with the order held: it is not let go while a box of its own waits for the user.
  template <class Work>
  void Holding(Work work) {
    ++m_nHeld;
    work();
    --m_nHeld;
    ReleaseWhenDone();
  }

 private:
  void ReleaseWhenDone();
  CParalellTX* Parallel() const;

  // The routes and feedback as this order's filing sees them (WorkOrderRun.cpp).
  class Feedback;
  class SerialRoute;
  class NetworkRoute;

  wxWindow* m_parent;
  std::function<void(const std::string&)> m_status;
  std::function<void(bool on)> m_transmitting;
  std::shared_ptr<void> m_keepAlive;
  CDiskJobFiles m_files;
  CSystemClock m_clock;
  CEmbroideryDesign m_ownSendDesign;
  std::unique_ptr<Feedback> m_ownFeedback;
  std::unique_ptr<NetworkRoute> m_network;
  std::unique_ptr<SerialRoute> m_serial;
  std::unique_ptr<CWorkOrderFiling> m_filing;
  std::unique_ptr<CWorkOrderContext> m_context;
  std::unique_ptr<CWorkOrderBarColours> m_colours;
  CDialog_Chenille* m_chenille = nullptr;
  CWorkOrderDlg* m_dialog = nullptr;
  bool m_bDialogOpen = true;
  bool m_bNetworkSendOwned = false;
  bool m_bReleaseQueued = false;
  int m_nHeld = 0;
};

using WorkOrderRuns = std::vector<std::shared_ptr<WorkOrderRun>>;
// Every order from its opening until its dialog has closed and any transfer it started has ended
// and was handled. Only the UI thread touches it.
WorkOrderRuns& OpenWorkOrderRuns();

}  // namespace tolv
