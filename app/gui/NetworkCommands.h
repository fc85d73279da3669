#pragma once
// The main window's network commands: connect and disconnect with the connection bar's values,
// closing the socket, the message pane's Send, "Send a message", the network route of a job send
// and the forward of a received design to its machine's transmission box. One socket at a time:
// the old one is closed before a new one is made, and nothing that would delete the socket runs
// while a transfer on it is in progress. Every network wait happens on the socket's worker; its
// end comes back to the UI thread as a queued call.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "links/ClientSocket.h"
#include "links/ForwardQueue.h"
#include "links/ForwardReport.h"
#include "links/NetworkLink.h"

class wxWindow;

namespace tolv {

class CEmbroideryManagerCore;
class CShopSession;
class CCommunicationBar;

inline constexpr const char* kTextInvalidIp = "IP Invalido";
inline constexpr const char* kTextInvalidPort = "Invalido valor de puerto.\nEl rango valido es entre %d y %d.";
inline constexpr const char* kTextEmptyName = "Nombre vacio\nEste debe tener al menos 5 caracteres";
inline constexpr const char* kTextCannotConnect = "No pudo conectarse";
inline constexpr const char* kTextPeerClosed = "La bordadora cerró la conexión";
inline constexpr const char* kTextRecordsPassedOver = "La bordadora envió más mensajes de los que se atienden";
inline constexpr const char* kTextMessageNotCarried =
    "No pudo enviar el Mensaje\nLa conexión con la bordadora lleva el nombre de la estación, no el "
    "texto del mensaje.";

class CNetworkCommands {
 public:
  // `window` is where completions are queued and messages are shown over; `session` holds the
  // link, the send design and the records; `activeMachine` gives the machines pane's tab.
  CNetworkCommands(wxWindow& window, CShopSession& session, CEmbroideryManagerCore& app,
                   std::function<int()> activeMachine);
  ~CNetworkCommands();

  void BindCommands();
  // The work-order container makes the communication pane and hands it here.
  void SetCommunicationBar(CCommunicationBar* bar);
  CCommunicationBar* CommunicationBar() const { return m_pBar; }

  CClientSocket* Socket() const { return m_pSocket.get(); }
  bool IsBusy() const { return m_pSocket && (m_pSocket->IsBusy() || m_route.IsSending()); }
  // The network route for the send dispatcher.
  INetworkRoute& Route() { return m_route; }

  void OnConnect();
  // The route step's connect: `then` runs once the connection stands or failed.
  void ConnectThen(std::function<void(bool connected)> then);
  void OnDisconnect();
  bool CloseSocket();
  void OnCloseSocket();
  // Ends a design send in progress; it reports its end as a failed one. Nothing else stops.
  void StopJobSend();
  void SendText(const std::string& text);
  void OnSendMessage();
  void SendMessageToMachine(const std::string& text, int machineIndex);
  // Sends a received design's bytes raw to the box of the listening port it came on; queued while
  // a transfer runs. Each end is said on the status line: a failure never holds up the next.
  void ForwardToTransmissionBox(DesignForward forward);
  // The close: no forward starts any more; the one going out and those waiting are held.
  void StopForwards() { m_forwards.Stop(); }
  // The close takes the forwards it stopped and those that failed, to keep and name them.
  std::vector<HeldDesign> TakeUnforwardedDesigns() { return m_forwards.TakeHeld(); }
  // How long each later socket's deliveries wait on a box (kDeliveryTimeoutMs unless set).
  void SetDeliveryTimeout(int ms) { m_nDeliveryTimeoutMs = ms; }

  // How the user is told (message boxes; tests record them).
  std::function<void(const std::string&)> tell;
  // The status line (the frame's first pane unless set).
  std::function<void(const std::string&)> status;
  // The job description of the next design message (the work-order pane gives the job's); the
  // send takes it and it is cleared, so a send with none set describes the design alone.
  std::function<DesignMessageJob()> jobDescription;
  // The end of a network job send: the work-order pane marks the job sent or leaves it pending.
  std::function<void(bool ok)> onJobSendEnded;

 private:
  CClientSocket::Post PostToFrame();
  CClientSocket& NewSocket(const std::string& name);
  DesignMessageJob DefaultJobDescription() const;
  void OnJobSent(bool ok, const std::string& error);
  void StartNextForward();
  void Tell(const std::string& text);
  void Status(const std::string& text);
  // What the peer sends between transfers, and its hang-up, reach the user.
  void WatchPeer(CClientSocket& socket);

  wxWindow& m_window;
  CShopSession& m_session;
  CEmbroideryManagerCore& m_app;
  std::function<int()> m_activeMachine;
  CCommunicationBar* m_pBar = nullptr;
  std::unique_ptr<CClientSocket> m_pSocket;
  CNetworkRoute m_route;
  CForwardQueue m_forwards;
  CForwardReport m_forwardReport;
  int m_nDeliveryTimeoutMs = kDeliveryTimeoutMs;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tolv
