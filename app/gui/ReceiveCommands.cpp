/*
 * Connects the listening ports to the main window. The constructor reads each port's link place
 * from the settings and routes the ports' design-ready and message callbacks onto the UI thread
 * through CallAfter. It also plugs the open, start and stop calls into the core's receive hooks.
 * BindCommands ties each port command and its check mark to the ports, and HandReceivedDesigns
 * drains the ports' queue into new work orders or transmission-box forwards. A shared flag,
 * cleared first in the destructor, stops queued UI calls from reaching an object that is gone.
 */
#include "app/gui/ReceiveCommands.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/ShopSession.h"
#include "app/gui/NetworkCommands.h"
#include "app/gui/SelfTest.h"
#include "app/gui/WorkOrderRunner.h"
#include "platform/Paths.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

// Settings section holding each port's link place, keyed by the port's COM name.
constexpr const char* kLinkSection = "Puertos Virtuales";

// Port indices in the ports start at 0 while port numbers start here, so n - kFirstPort turns a
// port number back into its index.
constexpr int kFirstPort = kFirstListeningPortNumber;

}  // namespace

CReceiveCommands::CReceiveCommands(wxFrame& frame, CShopSession& session,
                                   CEmbroideryManagerCore& app, CNetworkCommands& network)
    : m_frame(frame), m_session(session), m_app(app), m_network(network),
      m_pPorts(std::make_unique<CListeningPorts>(app.m_strInstallDir)) {
  // Index k reads the key "COM" followed by kFirstPort + k; without an entry, the link place is a
  // file of that name in the install folder.
  for (int k = 0; k < kListeningPorts; ++k) {
    const std::string nearName = "COM" + std::to_string(kFirstPort + k);
    m_pPorts->SetLinkPlace(k, ReadProfileString(app.Settings(), kLinkSection, nearName,
                                                JoinPath(app.m_strInstallDir, nearName)));
  }
  // The ports see the core's receiving flag itself through this pointer, not a copy.
  m_pPorts->pReceiving = &app.m_bReceiving;
  // CallAfter moves each callback's work onto the UI thread, and the weak flag is checked there,
  // so a call queued before the destructor does nothing after it.
  auto alive = std::weak_ptr<bool>(m_alive);
  m_pPorts->designReady = [this, alive] {
    m_frame.CallAfter([this, alive] {
      if (auto a = alive.lock(); a && *a) HandReceivedDesigns();
    });
  };
  m_pPorts->message = [this, alive](const std::string& text) {
    m_frame.CallAfter([this, alive, text] {
      if (auto a = alive.lock(); a && *a) Tell(text);
    });
  };
  // These hooks capture this; the destructor empties m_receive so the core holds none of them
  // afterwards.
  app.m_receive.openListeningPorts = [this] {
    for (int n = kFirstPort; IsListeningPortNumber(n); ++n) m_pPorts->OpenListeningPort(n);
  };
  app.m_receive.startReceiveThread = [this] { m_pPorts->StartReceiveThread(); };
  app.m_receive.stopReceiveThread = [this] { m_pPorts->StopReceiveThread(); };
}

// The flag goes false first so already queued CallAfter work skips its call; then the thread stops
// and the hooks that point at this are dropped.
CReceiveCommands::~CReceiveCommands() {
  *m_alive = false;
  m_pPorts->StopReceiveThread();
  m_app.m_receive = {};
}

// `tell`, when set, replaces the message box; TellUser prints to stderr instead under self-test.
void CReceiveCommands::Tell(const std::string& text) {
  if (tell) tell(text);
  else TellUser(text, &m_frame);
}

void CReceiveCommands::BindCommands() {
  for (int n = kFirstPort; IsListeningPortNumber(n); ++n) {
    const int id = WxCommandId(cmd::ListeningPortCommand(n));
    m_frame.Bind(wxEVT_MENU, [this, n](wxCommandEvent&) { OnEnablePort(n); }, id);
    m_frame.Bind(
        wxEVT_UPDATE_UI,
        [this, n](wxUpdateUIEvent& e) {
          // Each showing of the menu tries the closed ports again.
          if (!m_pPorts->IsOpen(n - kFirstPort)) m_pPorts->OpenListeningPort(n);
          // The mark shows the state after the retry, so a port that has just opened shows
          // checked.
          e.Check(m_pPorts->IsOpen(n - kFirstPort));
        },
        id);
  }
  m_frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { HandReceivedDesigns(); }, WxCommandId(cmd::kForwardReceived));
}

// A port that opens gets DTR raised and a message; one that fails is taken as missing, and the
// install of a pair is offered whose far end is 100 higher, e.g. COM12 with COM112.
void CReceiveCommands::OnEnablePort(int n) {
  const std::string nearName = "COM" + std::to_string(n);
  if (m_pPorts->OpenListeningPort(n) && m_pPorts->IsOpen(n - kFirstPort)) {
    m_pPorts->SetDTR(n - kFirstPort);
    Tell(m_bEnglish ? "Port " + nearName + " is Listening"
                            : "Puerto " + nearName + " ya está habilitado");
    return;
  }
  InstallVirtualPortPair(true, nearName, "COM" + std::to_string(100 + n));
}

void CReceiveCommands::InstallVirtualPortPair(bool ask, const std::string& nearName,
                                              const std::string& farName) {
  (void)farName;
  // The digits after the three letters "COM" give the number, e.g. "COM12" gives 12.
  const int n = std::stoi(nearName.substr(3));
  if (ask) {
    const std::string question =
        m_bEnglish
            ? "Can't find the " + nearName +
                  " port installed in your PC.\nDo you want to install it?\n\nOnce installed, you "
                  "can submit designs from any other Wilcom, Embird, etc. application. to this COM "
                  "port.\n\nthe Tolvarine will be in charge of sending it via wifi to your "
                  "embroidery machine."
            : "No encuentra el puerto " + nearName +
                  " instalado en esta PC.\nQuiere que sea instalado?\n\nUna vez instalado, usted "
                  "podrá enviar diseños desde cualquier otra aplicación Wilcom, Embird, etc. a este "
                  "puerto COM.\n\nel Tolvarine se encargará de enviarlos por WIFI a su bordadora.";
    // `ask`, when set, answers in place of the Yes/No box.
    const bool yes = this->ask ? this->ask(question) : AskUser(question, &m_frame);
    if (!yes) return;
  }
  std::string error;
  // On failure the ports fill `error` with the text shown to the user.
  if (!m_pPorts->InstallVirtualPortPair(n, error)) {
    Tell(error);
    return;
  }
  Tell(m_bEnglish ? "Port " + nearName + " was instaled\n" : "Puerto " + nearName + " instalado\n");
}

bool CReceiveCommands::OrdersMustWait() const {
  // Only with "Registro" on do designs wait; forwards to a transmission box never do.
  return m_app.m_bRecordTransmissions && (RunningWorkOrder() || m_modalWatch.AnyWaiting());
}

void CReceiveCommands::HandReceivedDesigns() {
  // A hand-over in progress (a work order open over it) takes the next design when it ends. So
  // does any other work order, or a box or dialog waiting for its answer, while received designs
  // become orders: the main window hands the queue over again once that order has closed, the
  // watch once the box is answered. Forwards to a box open nothing, so they go on at once.
  if (m_bHanding) return;
  // The flag stops re-entry while openWorkOrder runs; a nested call returns at once and leaves the
  // queue to this loop.
  m_bHanding = true;
  // The wait is checked before each design, so the loop stops with designs still queued as soon as
  // an order or box must be waited for.
  while (!OrdersMustWait()) {
    auto design = m_pPorts->NextDesign();
    if (!design) break;
    m_app.m_nReceivePort = design->port;
    m_session.Design().m_strCurrentDesign = design->designPath;
    if (m_app.m_bRecordTransmissions) {
      // A port past the last machine's index falls back to machine 0, e.g. with 3 machines, port 4
      // opens an order for machine 0.
      const int index = design->port > m_session.Records().m_nMachines - 1 ? 0 : design->port;
      // Without an opener, the design already taken from the queue gets only a status note, and
      // the loop goes on to the next.
      if (!openWorkOrder) {
        m_frame.SetStatusText(wxString::FromUTF8(kTextWorkOrderNotReady));
        continue;
      }
      // The work order stands alone on the screen while it is filled, as one the program was
      // started with; the main window comes back after it.
      const bool wasShown = m_frame.IsShown();
      m_frame.Hide();
      openWorkOrder(index, design->designPath);
      if (wasShown) {
        m_frame.Show();
        m_frame.Raise();
      }
    } else {
      m_network.ForwardToTransmissionBox(ForwardOf(std::move(*design)));
    }
  }
  m_bHanding = false;
}

// The stopped forwards given here come first, then those the ports still hold; an empty text from
// KeepHeldDesigns means nothing is said.
void CReceiveCommands::KeepUnhandedDesigns(std::vector<HeldDesign> stoppedForwards) {
  for (HeldDesign& design : m_pPorts->TakeUnhandedDesigns()) stoppedForwards.push_back(std::move(design));
  if (std::string text = KeepHeldDesigns(m_app.m_strInstallDir, stoppedForwards); !text.empty()) Tell(text);
}

}  // namespace tolv
