#include "app/gui/NetworkCommands.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/ShopSession.h"
#include "app/gui/SelfTest.h"
#include "links/gui/CommunicationBar.h"
#include "links/gui/ConnectionBar.h"
#include "links/gui/SendMessageDlg.h"
#include "platform/NetworkMap.h"
#include "platform/Paths.h"
#include "workorders/JobCalendar.h"
#include "workorders/JobHeaderFill.h"

namespace tolv {
namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kMessageSignIn = "MENSAJE";
constexpr const char* kBoxSignIn = "KT3";

}  // namespace

CNetworkCommands::CNetworkCommands(wxWindow& window, CShopSession& session,
                                   CEmbroideryManagerCore& app, std::function<int()> activeMachine)
    : m_window(window),
      m_session(session),
      m_app(app),
      m_activeMachine(std::move(activeMachine)),
      m_route([this] { return m_pSocket.get(); },
              [this] {
                // The description is set for one send: a later send never takes an earlier job's.
                const auto job = std::exchange(jobDescription, nullptr);
                return job ? job() : DefaultJobDescription();
              },
              session.Design().m_designBuffers,
              [this](bool ok, const std::string& error) { OnJobSent(ok, error); }) {
  // Where stored addresses really lead on this machine: the settings, then the environment.
  LoadNetworkMap(ReadProfileString(app.Settings(), "Red", "Direcciones", ""));
  if (const char* map = std::getenv("TOLVARINE_NETWORK_MAP")) LoadNetworkMap(map);
  m_session.Route().m_closeSocket = [this] { CloseSocket(); };
}

CNetworkCommands::~CNetworkCommands() {
  *m_alive = false;
  m_session.Route().m_closeSocket = nullptr;
  m_pSocket.reset();
}

void CNetworkCommands::Tell(const std::string& text) {
  if (tell) tell(text);
  else TellUser(text, &m_window);
}

void CNetworkCommands::Status(const std::string& text) {
  if (status) return status(text);
  if (auto* frame = dynamic_cast<wxFrame*>(&m_window)) frame->SetStatusText(wxString::FromUTF8(text));
}

CClientSocket::Post CNetworkCommands::PostToFrame() {
  // A completion that arrives after the commands are gone is dropped.
  return [frame = &m_window, alive = std::weak_ptr<bool>(m_alive)](std::function<void()> work) {
    frame->CallAfter([alive, work = std::move(work)] {
      if (auto a = alive.lock(); a && *a) work();
    });
  };
}

CClientSocket& CNetworkCommands::NewSocket(const std::string& name) {
  CloseSocket();
  m_pSocket = std::make_unique<CClientSocket>(name, m_session.Route().m_nAvatar, PostToFrame());
  m_pSocket->SetDeliveryTimeout(m_nDeliveryTimeoutMs);
  WatchPeer(*m_pSocket);
  return *m_pSocket;
}

void CNetworkCommands::WatchPeer(CClientSocket& socket) {
  // Both run on the UI thread after the socket may be gone: they look it up, never capture it.
  socket.onRecord = [this, alive = std::weak_ptr<bool>(m_alive)](const ReceivedRecord& record,
                                                                  const std::string& savedPath) {
    auto a = alive.lock();
    if (!a || !*a || !record.hasPayload) return;
    Tell(ReceivedFileText(record, savedPath));
  };
  // A flood is said once per batch on the status line, never a box per record.
  socket.onRecordsPassedOver = [this, alive = std::weak_ptr<bool>(m_alive)](size_t records, size_t files) {
    auto a = alive.lock();
    if (!a || !*a) return;
    std::string text = std::string(kTextRecordsPassedOver) + ": " + std::to_string(records) + " sin atender";
    if (files > 0)
      text += " (" + std::to_string(files) + " archivos recibidos, guardados en " + ReceivedDesignsFolder() + ")";
    Status(text);
  };
  socket.onPeerClosed = [this, alive = std::weak_ptr<bool>(m_alive), socket = &socket] {
    auto a = alive.lock();
    if (!a || !*a || socket != m_pSocket.get()) return;
    m_session.Route().m_bConnected = 0;
    Status(kTextPeerClosed);
  };
}

bool CNetworkCommands::CloseSocket() {
  m_pSocket.reset();  // ends and joins its worker first
  m_session.Route().m_bConnected = 0;
  return true;
}

void CNetworkCommands::BindCommands() {
  m_window.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCloseSocket(); }, WxCommandId(cmd::kCloseSocket));
  m_window.Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_pSocket && !IsBusy()); },
      WxCommandId(cmd::kCloseSocket));
  m_window.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSendMessage(); }, WxCommandId(cmd::kSendMessageToMachine));
}

void CNetworkCommands::SetCommunicationBar(CCommunicationBar* bar) {
  m_pBar = bar;
  if (!bar) return;
  CConnectionBar& connection = bar->Connection();
  connection.LoadSettings(m_app.Settings());
  connection.Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnConnect(); }, WxCommandId(cmd::kConnect));
  connection.Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDisconnect(); }, WxCommandId(cmd::kDisconnect));
  connection.Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        e.Enable(!m_session.Route().m_bConnected && m_app.m_bTryNetwork && !IsBusy());
      },
      WxCommandId(cmd::kConnect));
  connection.Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_session.Route().m_bConnected && !IsBusy()); },
      WxCommandId(cmd::kDisconnect));
  bar->Messages().sendText = [this](const std::string& text) { SendText(text); };
}

void CNetworkCommands::OnConnect() {
  ConnectThen(nullptr);
}

void CNetworkCommands::ConnectThen(std::function<void(bool connected)> then) {
  auto fail = [&then] {
    if (then) then(false);
  };
  if (!m_app.m_bTryNetwork || !m_pBar || IsBusy()) return fail();
  CConnectionBar& bar = m_pBar->Connection();
  const std::string address = bar.GetIPAddress();
  if (address.empty() || address == "0.0.0.0") {
    Tell(kTextInvalidIp);
    return fail();
  }
  const int port = bar.GetPort();
  if (port < kMinPeerPort || port > kMaxPeerPort) {
    char text[128];
    std::snprintf(text, sizeof text, kTextInvalidPort, kMinPeerPort, kMaxPeerPort);
    Tell(text);
    return fail();
  }
  std::string name = bar.GetSignInName();
  if (name.empty()) name = "User11";
  if (name.size() < 3) {
    Tell(kTextEmptyName);
    return fail();
  }
  CClientSocket& socket = NewSocket(name);
  socket.Connect(address, port, [this, then, socket = &socket](bool ok, const std::string& error) {
    if (socket != m_pSocket.get()) return;  // a newer socket took its place
    if (ok) {
      m_session.Route().m_bConnected = 1;
      if (m_pBar) m_pBar->Connection().SaveSettings(m_app.Settings());
    } else {
      Tell(std::string(kTextCannotConnect) + "\n" + error);
    }
    if (then) then(ok);
  });
}

void CNetworkCommands::OnDisconnect() {
  if (IsBusy()) return;
  if (m_pSocket) CloseSocket();
  if (m_pBar) m_pBar->Messages().EnableInput(1);
}

void CNetworkCommands::OnCloseSocket() {
  if (m_pSocket && !IsBusy()) CloseSocket();
}

void CNetworkCommands::StopJobSend() {
  if (m_pSocket && m_route.IsSending() && !m_forwards.IsGoing()) m_pSocket->Abort();
}

void CNetworkCommands::SendText(const std::string& text) {
  if (!m_pSocket || !m_pSocket->IsConnected() || IsBusy()) return;
  // The record announces the station; its wire form has no room for the text, so the user is
  // told the text did not go rather than seeing it vanish as if delivered.
  m_pSocket->SendText(text, [this](bool ok, const std::string& error) {
    Tell(ok ? std::string(kTextMessageNotCarried) : error);
  });
}

void CNetworkCommands::OnSendMessage() {
  const int index = m_activeMachine ? m_activeMachine() : -1;
  CSendMessageDlg dialog(&m_window);
  if (dialog.ShowModal() != wxID_OK) return;
  SendMessageToMachine(dialog.GetMessageText(), index);
}

void CNetworkCommands::SendMessageToMachine(const std::string& text, int machineIndex) {
  (void)text;
  const int count = m_session.Records().m_records.LoadMachineAddressList();
  if (machineIndex < 0 || machineIndex >= count) return;
  // The record's wire form carries the station's name, never the text: the message cannot reach
  // the machine, and the user is told so instead of being told it went.
  Tell(kTextMessageNotCarried);
}

void CNetworkCommands::ForwardToTransmissionBox(DesignForward forward) {
  if (!m_app.m_bTryNetwork) return;
  m_forwards.Add(std::move(forward));
  StartNextForward();
}

void CNetworkCommands::StartNextForward() {
  // A transfer on the current socket ends first; its end starts the next forward.
  if (m_forwards.IsGoing() || IsBusy()) return;
  const DesignForward* forward = m_forwards.StartNext();
  if (!forward) return;
  int port = forward->port;
  if (port > m_session.Records().m_nMachines - 1) port = 0;
  const auto& machines = m_session.Records().m_records.Machines().Rows();
  const std::string first = machines.empty() ? std::string() : machines.front().address;
  bool store = false;
  const std::string prefix = BoxAddressPrefix(
      first, ReadProfileString(m_app.Settings(), kSettings, keys::kGateway, kDefaultGateway), store);
  if (store) m_app.Settings().WriteString(kSettings, keys::kGateway, prefix);
  const std::string address = BoxAddress(prefix, port);

  CClientSocket& socket = NewSocket(kBoxSignIn);
  auto finish = [this, socket = &socket, name = forward->name, address](bool ok, const std::string& error) {
    // A failed forward never reached its machine whole: it is held, with why it failed, for the
    // close to keep. One the close stopped meanwhile is held already.
    if (ok) m_forwards.EndGoing();
    else m_forwards.FailGoing(error);
    Status(ok ? m_forwardReport.Succeeded(name, address) : m_forwardReport.Failed(name, address, error));
    if (socket == m_pSocket.get()) CloseSocket();
    StartNextForward();
  };
  // The queue keeps its own bytes until the forward's end is known: a close meanwhile writes them back.
  socket.Connect(address, kBoxPort,
                 [this, finish, bytes = forward->bytes, socket = &socket](bool ok, const std::string& error) mutable {
                   if (!ok) return finish(false, error);
                   // A close that came meanwhile stopped the forward and ended its socket: nothing
                   // goes, and the design is kept as one that never reached its box.
                   if (!m_forwards.IsGoing() || socket != m_pSocket.get()) return finish(false, error);
                   m_session.Route().m_bConnected = 1;
                   m_forwards.MarkBytesGoing();
                   socket->SendRaw(std::move(bytes), finish);
                 });
}

DesignMessageJob CNetworkCommands::DefaultJobDescription() const {
  DesignMessageJob job = JoblessDesignMessageJob();
  job.from = m_pSocket ? m_pSocket->GetName() : std::string();
  job.designFile = BaseName(m_session.Design().m_strSendFile);
  // The job's machine, not whichever tab happens to be active.
  job.machineNumber = std::atoi(m_session.Records().m_strCurrentMachine.c_str());
  // Seconds since 1970 as the local clock reads them (the box shows local time).
  job.timestamp = SecondsSince1970(COleDateTime::GetCurrentTime());
  const CEmbroideryDesign& design = *m_session.Design().m_pSendDesign;
  job.hasDstColorCodes = design.HasDstColorCodes();
  const int blocks = DesignMessageBlockCount(design);
  for (int i = 0; i < blocks; ++i) {
    const COLORREF color = design.GetColor(i);
    job.blocks.push_back({color, m_session.Stock().GetNearestThreadCode(color),
                          m_session.Stock().GetNearestThreadName(color)});
  }
  return job;
}

void CNetworkCommands::OnJobSent(bool ok, const std::string& error) {
  if (m_pBar) m_pBar->Connection().m_bSending = 0;
  // A failure is said before the job's order hears of the end: it then asks whether to give the
  // job back, and the user answers knowing why the send failed.
  if (!ok) Tell(std::string(kTextTransmissionFailed) + "\n" + error);
  if (onJobSendEnded) onJobSendEnded(ok);
  OnDisconnect();
  StartNextForward();
  // A delivery is told only once its order has recorded it (the send's mark gone, the job left
  // done): a program that ends while the box waits leaves nothing to offer back.
  if (ok) Tell(kTextTransmissionDone);
}

}  // namespace tolv
