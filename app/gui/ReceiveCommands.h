#pragma once
// The listening side in the main window: the six port commands and their check marks, the
// install of a virtual pair, and the hand-over of each received design on the UI thread: a new
// work order with "Registro" on, else the forward to the machine's transmission box. Designs that
// arrive while one is being handed over wait their turn; with "Registro" on, so do those that
// arrive while any work order is open or any box, question or dialog waits for its answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "links/KeptDesigns.h"
#include "links/ListeningPorts.h"
#include "ui/ModalWatch.h"

class wxFrame;

namespace tolv {

class CEmbroideryManagerCore;
class CShopSession;
class CNetworkCommands;

inline constexpr const char* kTextWorkOrderNotReady =
    "El bordado recibido quedó guardado; las órdenes de trabajo aún no están disponibles";

class CReceiveCommands {
 public:
  // `frame` shows the status line and takes the queued calls; `session` gets the current design.
  CReceiveCommands(wxFrame& frame, CShopSession& session, CEmbroideryManagerCore& app,
                   CNetworkCommands& network);
  ~CReceiveCommands();

  void BindCommands();
  CListeningPorts& Ports() { return *m_pPorts; }

  // Port command n (10 to 15).
  void OnEnablePort(int n);
  void InstallVirtualPortPair(bool ask, const std::string& nearName, const std::string& farName);
  // Hands the queued designs over, one at a time. No order opens while a work order is open (the
  // opener calls again once it has closed) or while a box or dialog waits for its answer (the
  // hand-over comes again once it is answered).
  void HandReceivedDesigns();
  // The close, once the receive thread has stopped: every received design never handed on (the
  // forwards that failed and those the close stopped, given here, then those the ports still hold,
  // one still arriving included) is kept in the folder of kept designs, and the user is told which,
  // and where.
  void KeepUnhandedDesigns(std::vector<HeldDesign> stoppedForwards);

  // "Registro" on: opens a new work order for the machine at `machineIndex` on the design.
  // The main window plugs its work-order dialog in here; without it the user is told it is not
  // there.
  std::function<void(int machineIndex, const std::string& designPath)> openWorkOrder;
  std::function<void(const std::string&)> tell;
  std::function<bool(const std::string&)> ask;  // a Yes/No question
  int m_bEnglish = 1;  // the language of the port messages

 private:
  void Tell(const std::string& text);
  // A received design's order would open over the one being filled, or over a box the user has
  // yet to answer, which it would leave behind it out of reach.
  bool OrdersMustWait() const;

  wxFrame& m_frame;
  CShopSession& m_session;
  CEmbroideryManagerCore& m_app;
  CNetworkCommands& m_network;
  std::unique_ptr<CListeningPorts> m_pPorts;
  bool m_bHanding = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  CModalWatch m_modalWatch{[this] { HandReceivedDesigns(); }};
};

}  // namespace tolv
