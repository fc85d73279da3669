// The network panes and the window's network and listening-port commands, against a fake
// transmission box on 127.0.0.1 and the program's own virtual port pairs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdlib>
#include <thread>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "MessageBoxAnswer.h"
#include "RunningWorkOrder.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "workorders/WorkOrderContext.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "links/ComData.h"
#include "links/gui/CommunicationBar.h"
#include "links/gui/ConnectionBar.h"
#include "links/gui/MessageList.h"
#include "links/gui/SendMessageDlg.h"
#include "platform/FileAccess.h"
#include "platform/NetworkMap.h"
#include "platform/Paths.h"
#include "support/FakeBox.h"
#include "support/TempRoot.h"
#include "ui/SmallIconComboBox.h"
#include "ui/Tabulador.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

class NetworkWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TOLVARINE_LOOPBACK_ONLY", "1", 1);
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(m_settings), {}, 2026);
    m_frame = new CMainFrame(m_app);
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();
    m_bar = new CCommunicationBar(m_frame, m_app.m_bTryNetwork);
    Network().SetCommunicationBar(m_bar);
    Network().tell = [this](const std::string& text) { m_told.push_back(text); };
    Receive().tell = [this](const std::string& text) { m_told.push_back(text); };
  }
  void TearDown() override {
    m_app.StopReceiving();
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
    ClearNetworkMap();
  }
  // Opens the listening ports with "Registro" on; returns a design to write to one of them.
  std::vector<uint8_t> ListenWithRegistro() {
    m_app.m_receive.openListeningPorts();
    m_app.m_receive.startReceiveThread();
    m_app.m_bRecordTransmissions = 1;
    std::vector<uint8_t> dst;
    EXPECT_TRUE(ReadFileBytes(SamplePath("shamrockin/shamrockin.dst"), dst, 1 << 20));
    return dst;
  }
  CNetworkCommands& Network() { return m_frame->Network(); }
  CReceiveCommands& Receive() { return m_frame->Receive(); }
  CConnectionBar& Connection() { return m_bar->Connection(); }
  // Connects to `box` as the user would, at 192.168.1.200:5000.
  void ConnectTo(const FakeBox& box) {
    LoadNetworkMap(box.MapEntry("192.168.1.200", 5000));
    Connection().SetIPAddress("192.168.1.200");
    Connection().SetPort(5000);
    bool connected = false;
    Network().ConnectThen([&](bool ok) { connected = ok; });
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
  }
  bool Told(const std::string& start) const {
    for (const auto& text : m_told)
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }

  TempRoot m_root;
  CMemorySettingsStore m_settings;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
  CCommunicationBar* m_bar = nullptr;
  std::vector<std::string> m_told;
};

}  // namespace

TEST_F(NetworkWindows, AFreshConnectionBarShowsTheDefaults) {
  EXPECT_EQ(Connection().GetIPAddress(), "192.168.0.100");
  EXPECT_EQ(Connection().GetPort(), 80);
  EXPECT_EQ(Connection().GetSignInName(), "User 1");
  for (const char* partial : {"", "192.168.1", "192.168..4", "300.1.1.1", "1.2.3.4x"}) {
    Connection().SetIPAddress(partial);
    EXPECT_EQ(Connection().GetIPAddress(), "0.0.0.0") << partial;
  }
  ASSERT_EQ(m_app.m_bTryNetwork, 1);
  Connection().OnEnableNetwork();
  EXPECT_EQ(m_app.m_bTryNetwork, 0);
  // With the network off, connect is disabled and does nothing.
  EXPECT_FALSE(UpdateOf(&Connection(), cmd::kConnect).GetEnabled());
  bool done = false, connected = true;
  Network().ConnectThen([&](bool ok) { done = true, connected = ok; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(connected);
  EXPECT_TRUE(m_told.empty());
  EXPECT_EQ(m_frame->Network().Socket(), nullptr);
  Connection().OnEnableNetwork();
  EXPECT_EQ(m_app.m_bTryNetwork, 1);
}

// The sign-in icon (list 1009) is a list of small icons, 18 pixels a row, and only its chosen
// index travels: a successful connect stores it and the pane shows it again when it is read back.
TEST_F(NetworkWindows, TheSignInIconIsASmallIconListThatKeepsItsIndex) {
  auto* icons = dynamic_cast<CSmallIconComboBox*>(Connection().FindWindow(1009));
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetCount(), 0u);  // nothing fills it: the index is all the pane keeps
  wxBitmap icon(wxImage(32, 32));
  for (int id : {300, 301, 302}) icons->AddIcon(icon, id);
  icons->SetSelection(2);
  CMemorySettingsStore stored;
  Connection().SaveSettings(stored);
  EXPECT_EQ(ReadProfileInt(stored, "Settings", "SignIndex", -1), 2);
  icons->SetSelection(0);
  Connection().LoadSettings(stored);
  EXPECT_EQ(icons->GetSelection(), 2);
  EXPECT_EQ(icons->ResourceIdOf(2), 302);
}

TEST_F(NetworkWindows, TheCommunicationPaneShowsOnlyTheMessageTab) {
  EXPECT_EQ(m_bar->Tabs().GetPageCount(), 1u);
  EXPECT_EQ(m_bar->Tabs().GetPage(0), &m_bar->Messages());
  EXPECT_FALSE(Connection().IsShown());
}

TEST_F(NetworkWindows, TheMessageLineSendsOnlyText) {
  std::vector<std::string> sent;
  m_bar->Messages().sendText = [&](const std::string& text) { sent.push_back(text); };
  m_bar->Messages().OnSend();
  EXPECT_TRUE(sent.empty());
  m_bar->Messages().Input()->ChangeValue("hola");
  m_bar->Messages().OnSend();
  EXPECT_EQ(sent, std::vector<std::string>{"hola"});
  EXPECT_TRUE(m_bar->Messages().Input()->IsEmpty());
  // The disconnect locks the line.
  Network().OnDisconnect();
  EXPECT_FALSE(m_bar->Messages().Input()->IsEnabled());
  EXPECT_FALSE(m_bar->Messages().SendButton()->IsEnabled());
  EXPECT_EQ(m_bar->Messages().SendButton()->GetLabel(), "&Envia");
}

TEST_F(NetworkWindows, ConnectRefusesBadValuesBeforeMakingASocket) {
  struct Case {
    std::string address;
    int port;
    std::string name;
    std::string told;  // empty: accepted (then refused by the loopback rule)
  };
  const Case cases[] = {
      {"", 80, "User 1", "IP Invalido"},
      {"192.168.1.200", 19, "User 1", "Invalido valor de puerto"},
      {"192.168.1.200", 65001, "User 1", "Invalido valor de puerto"},
      {"192.168.1.200", 80, "AB", "Nombre vacio"},
      {"192.168.1.200", 20, "ABC", "No pudo conectarse"},
      {"192.168.1.200", 65000, "", "No pudo conectarse"},  // an empty name connects as "User11"
  };
  for (const Case& c : cases) {
    m_told.clear();
    Connection().SetIPAddress(c.address);
    Connection().SetPort(c.port);
    Connection().SetSignInName(c.name);
    bool done = false, connected = true;
    Network().ConnectThen([&](bool ok) { done = true, connected = ok; });
    ASSERT_TRUE(PumpUntil([&] { return done; })) << c.address << " " << c.port;
    EXPECT_FALSE(connected);
    ASSERT_EQ(m_told.size(), 1u) << c.address << " " << c.port << " " << c.name;
    EXPECT_EQ(m_told[0].rfind(c.told, 0), 0u) << m_told[0];
    EXPECT_EQ(m_frame->Session().Route().m_bConnected, 0);
    EXPECT_TRUE(UpdateOf(&Connection(), cmd::kConnect).GetEnabled()) << "a failed connect may be retried";
  }
}

TEST_F(NetworkWindows, ConnectAndDisconnectAgainstTheBox) {
  FakeBox box;
  ConnectTo(box);
  if (HasFatalFailure()) return;
  EXPECT_EQ(m_frame->Session().Route().m_bConnected, 1);
  EXPECT_NE(m_frame->Network().Socket(), nullptr);
  EXPECT_FALSE(UpdateOf(&Connection(), cmd::kConnect).GetEnabled());
  EXPECT_TRUE(UpdateOf(&Connection(), cmd::kDisconnect).GetEnabled());
  EXPECT_EQ(ReadProfileInt(m_app.Settings(), "Settings", "PortNumber", 0), 5000);
  EXPECT_EQ(ReadProfileInt(m_app.Settings(), "Settings", "IPAdress", 0),
            static_cast<int>(0xC0A801C8u));
  // The message pane's line: the record carries the sign-in name; the text is said not sent.
  m_bar->Messages().Input()->ChangeValue("hola");
  m_bar->Messages().OnSend();
  ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
  EXPECT_EQ(m_told[0].rfind("No pudo enviar el Mensaje", 0), 0u);
  SendCommand(m_frame, cmd::kCloseSocket);
  EXPECT_EQ(m_frame->Network().Socket(), nullptr);
  EXPECT_EQ(m_frame->Session().Route().m_bConnected, 0);
  const std::vector<uint8_t> record = {6, 'U', 's', 'e', 'r', ' ', '1', 0x0A};
  EXPECT_EQ(box.WaitForClose(2000), record);
}

TEST_F(NetworkWindows, AJobDescriptionServesTheOneSendItWasSetFor) {
  FakeBox box;
  ConnectTo(box);
  if (HasFatalFailure()) return;
  int described = 0;
  Network().jobDescription = [&] {
    ++described;
    return JoblessDesignMessageJob();
  };
  std::vector<uint8_t> buffer(512, 0);
  buffer.insert(buffer.end(), {0, 0, 0xF3});
  ASSERT_TRUE(Network().Route().SendDesign(buffer));
  EXPECT_EQ(described, 1);
  EXPECT_FALSE(Network().jobDescription) << "a later send would describe this job";
  ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }, 10s));
  EXPECT_EQ(m_told[0].rfind(kTextTransmissionDone, 0), 0u) << m_told[0];
}

TEST_F(NetworkWindows, AMessageTheWireCannotCarryIsNotShownAsDelivered) {
  Network().SendMessageToMachine("hola", 0);
  ASSERT_EQ(m_told.size(), 1u);
  EXPECT_EQ(m_told[0].rfind("No pudo enviar el Mensaje", 0), 0u);
}

TEST_F(NetworkWindows, SendAMessageDialogClosesOnlyWithAText) {
  CSendMessageDlg dialog(m_frame);
  EXPECT_FALSE(dialog.TrySend());
  dialog.Edit()->ChangeValue("Hola");
  EXPECT_TRUE(dialog.TrySend());
  EXPECT_EQ(dialog.GetMessageText(), "Hola");
}

TEST_F(NetworkWindows, AnEmptyMessageListRefusesPrintAndSave) {
  CClientPrivateComView list(m_frame);
  std::vector<std::string> said;
  list.tell = [&](const std::string& text) { said.push_back(text); };
  list.OnPrint();
  list.OnSaveAs();
  EXPECT_EQ(said, (std::vector<std::string>{kTextCannotPrintEmpty, kTextCannotSaveEmpty}));
  list.AddMessageRow("10:00", "KT3", -1, "uno");
  list.AddMessageRow("10:01", "KT3", 0, "dos");
  EXPECT_EQ(list.GetItemText(0, 2), "dos") << "new rows go on top";
  std::string error;
  ASSERT_TRUE(list.SaveRowsAs(m_root / "mensajes.txt", error)) << error;
  std::string text;
  ASSERT_TRUE(ReadFileText(m_root / "mensajes.txt", text));
  EXPECT_NE(text.find("Tolvarine - mensajes privados\n"), std::string::npos);
  EXPECT_NE(text.find("10:01  KT3\t\tdos\n10:00  KT3\t\tuno\n"), std::string::npos);
}

TEST_F(NetworkWindows, PortCommandsOpenThePairsAndCheckThem) {
  SendCommand(m_frame, cmd::kEnablePortCom10);
  EXPECT_TRUE(Receive().Ports().IsOpen(0));
  EXPECT_TRUE(Told("Port COM10 is Listening"));
  EXPECT_TRUE(UpdateOf(m_frame, cmd::kEnablePortCom10).GetChecked());
  // A place taken by another file: the port stays closed and the install is offered.
  ASSERT_TRUE(WriteFileAtomic(Receive().Ports().LinkPlace(5), std::string_view("x")));
  std::vector<std::string> asked;
  Receive().ask = [&](const std::string& q) { asked.push_back(q); return false; };
  SendCommand(m_frame, cmd::kEnablePortCom11 + 4);
  EXPECT_FALSE(Receive().Ports().IsOpen(5));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "Can't find the COM15 port installed in your PC.\nDo you want to install it?\n\nOnce "
            "installed, you can submit designs from any other Wilcom, Embird, etc. application. to "
            "this COM port.\n\nthe Tolvarine will be in charge of sending it via wifi to your "
            "embroidery machine.");
  // In Spanish the question says the same.
  Receive().m_bEnglish = 0;
  SendCommand(m_frame, cmd::kEnablePortCom11 + 4);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1],
            "No encuentra el puerto COM15 instalado en esta PC.\nQuiere que sea instalado?\n\nUna "
            "vez instalado, usted podrá enviar diseños desde cualquier otra aplicación Wilcom, "
            "Embird, etc. a este puerto COM.\n\nel Tolvarine se encargará de enviarlos por WIFI a "
            "su bordadora.");
}

TEST_F(NetworkWindows, ReceivedDesignsGoToAWorkOrderOrToTheBox) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", 80));
  m_app.m_receive.openListeningPorts();
  m_app.m_receive.startReceiveThread();
  std::vector<uint8_t> dst;
  ASSERT_TRUE(ReadFileBytes(SamplePath("shamrockin/shamrockin.dst"), dst, 1 << 20));

  // "Registro" on: a new work order for the port's machine (index 0 for a port past the list).
  m_app.m_bRecordTransmissions = 1;
  std::vector<std::pair<int, std::string>> opened;
  bool shownDuring = true;
  Receive().openWorkOrder = [&](int machine, const std::string& path) {
    opened.emplace_back(machine, path);
    shownDuring = m_frame->IsShown();
  };
  int fd = ::open(Receive().Ports().LinkPlace(3).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }, 10s));
  ::close(fd);
  EXPECT_EQ(opened[0].first, 0);
  EXPECT_EQ(opened[0].second, m_app.m_strInstallDir + "/Untitled.dst");
  EXPECT_EQ(m_frame->Session().Design().m_strCurrentDesign, opened[0].second);
  EXPECT_FALSE(shownDuring) << "the work order stands alone while it is filled";
  EXPECT_TRUE(m_frame->IsShown()) << "the main window comes back after it";

  // "Registro" off: the file goes raw to the box of port 0 (machine 1 at 192.168.1.200).
  m_app.m_bRecordTransmissions = 0;
  fd = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  std::vector<uint8_t> arrived;
  ASSERT_TRUE(PumpUntil([&] { return m_frame->Network().Socket() == nullptr && m_app.m_nReceivePort == 0 &&
                                     !(arrived = box.WaitForClose(0)).empty(); }, 10s));
  ::close(fd);
  EXPECT_EQ(arrived, dst);
  EXPECT_TRUE(m_told.empty()) << m_told.front();
}

TEST_F(NetworkWindows, DesignsArrivingDuringAWorkOrderWaitTheirTurn) {
  m_app.m_receive.openListeningPorts();
  m_app.m_receive.startReceiveThread();
  m_app.m_bRecordTransmissions = 1;
  std::vector<uint8_t> first, second;
  ASSERT_TRUE(ReadFileBytes(SamplePath("shamrockin/shamrockin.dst"), first, 1 << 20));
  ASSERT_TRUE(ReadFileBytes(SamplePath("logo/Embroidermodder.dst"), second, 1 << 20));
  int depth = 0, deepest = 0;
  std::vector<std::string> opened;
  Receive().openWorkOrder = [&](int, const std::string& path) {
    deepest = std::max(deepest, ++depth);
    opened.push_back(path);
    // The work order stays open a while; the program keeps running meanwhile.
    PumpUntil([] { return false; }, 300ms);
    --depth;
  };
  int a = ::open(Receive().Ports().LinkPlace(1).c_str(), O_RDWR | O_NOCTTY);
  int b = ::open(Receive().Ports().LinkPlace(2).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_EQ(::write(a, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ASSERT_EQ(::write(b, second.data(), second.size()), static_cast<ssize_t>(second.size()));
  ASSERT_TRUE(PumpUntil([&] { return opened.size() == 2 && depth == 0; }, 10s));
  ::close(a);
  ::close(b);
  EXPECT_EQ(deepest, 1) << "a second work order never opens inside the first";
}

TEST_F(NetworkWindows, AForwardThatCannotConnectIsSaid) {
  std::vector<std::string> status;
  Network().status = [&](const std::string& text) { status.push_back(text); };
  // A port past the machine list goes to the first machine's box, unmapped and refused here.
  Network().ForwardToTransmissionBox({1, {'d', 's', 't'}, "x"});
  ASSERT_TRUE(PumpUntil([&] { return !status.empty(); }));
  EXPECT_EQ(status[0].rfind(kTextForwardFailed, 0), 0u);
  EXPECT_EQ(m_frame->Network().Socket(), nullptr);
}

TEST_F(NetworkWindows, WithRegistroOnAReceivedDesignOpensAWorkOrder) {
  const std::vector<uint8_t> dst = ListenWithRegistro();
  ASSERT_FALSE(dst.empty());
  std::string designPath;
  int machine = -1;
  // The work order runs modally: a timer inside its loop looks at it and closes it.
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    if (!dialog || !designPath.empty()) return;
    designPath = dialog->WorkOrder()->DesignPath();
    if (auto* selected = dialog->WorkOrder()->SelectedMachine()) machine = selected->number;
    dialog->WorkOrder()->OnExit();
  });
  watch.Start(50);
  int fd = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  ASSERT_TRUE(PumpUntil([&] { return !designPath.empty() && m_frame->WorkOrderDialog() == nullptr; }, 10s));
  watch.Stop();
  ::close(fd);
  EXPECT_EQ(designPath, m_app.m_strInstallDir + "/Untitled.dst");
  EXPECT_EQ(machine, 1);
}

// Received designs live in the program folder while the program runs: its close removes them, one
// whose work order was cancelled included. A design still waiting its turn is kept in the folder
// of kept designs, which the close leaves.
TEST_F(NetworkWindows, AReceivedDesignIsGoneOnceTheProgramCloses) {
  const std::vector<uint8_t> dst = ListenWithRegistro();
  ASSERT_FALSE(dst.empty());
  std::string opened;
  Receive().openWorkOrder = [&](int, const std::string& path) { opened = path; };  // and cancelled
  int fd = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }, 10s));
  ::close(fd);
  ASSERT_TRUE(FileExists(opened));
  // Another design is complete when the close comes, before the window was told of it.
  Receive().Ports().designReady = nullptr;
  std::vector<uint8_t> waiting;
  ASSERT_TRUE(ReadFileBytes(SamplePath("logo/Embroidermodder.dst"), waiting, 1 << 20));
  fd = ::open(Receive().Ports().LinkPlace(1).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
  for (int i = 0; i < 3000 && Receive().Ports().QueuedDesigns() < 1; ++i) std::this_thread::sleep_for(10ms);
  ::close(fd);
  ASSERT_EQ(Receive().Ports().QueuedDesigns(), 1u);
  const std::string programFolder = m_app.m_strInstallDir;
  m_frame->Close();
  m_frame = nullptr;  // closed for good
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(FileExists(opened));
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(JoinPath(programFolder, "recibidos/Embroidermodder.dst"), kept, 1 << 20));
  EXPECT_EQ(kept, waiting);
  EXPECT_TRUE(Told(std::string(kTextNotForwarded) + ":\nEmbroidermodder: guardado en " +
                   JoinPath(programFolder, "recibidos/Embroidermodder.dst")));
}

// A design that arrives while the user fills a work order of their own waits for it: no order
// opens inside the open one, and once it has closed the design becomes an order of its own.
TEST_F(NetworkWindows, ADesignArrivingDuringAnOpenWorkOrderWaitsForItToClose) {
  const std::vector<uint8_t> dst = ListenWithRegistro();
  ASSERT_FALSE(dst.empty());
  m_frame->Session().Design().m_strCurrentDesign = SamplePath("star/Star.DST");
  // Every order but the user's is looked at and left; one that opens while the user's is open
  // opened inside it.
  CWorkOrderDlg* users = nullptr;
  bool nested = false;
  std::vector<std::string> received;
  wxTimer watch;
  watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    if (!dialog || dialog == users || !dialog->IsModal()) return;
    nested = nested || users != nullptr;
    received.push_back(dialog->WorkOrder()->DesignPath());
    dialog->WorkOrder()->OnExit();
  });
  int fd = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  size_t waiting = 0;
  tolv::testing::WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    users = &dialog;
    watch.Start(50);
    ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
    for (int i = 0; i < 1000 && Receive().Ports().QueuedDesigns() < 1; ++i) std::this_thread::sleep_for(10ms);
    Receive().HandReceivedDesigns();  // as the port's report of the design does
    waiting = Receive().Ports().QueuedDesigns();
    EXPECT_EQ(RunningWorkOrder(), &dialog);
    EXPECT_EQ(m_frame->WorkOrderDialog(), &dialog);
  });
  EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
  users = nullptr;
  EXPECT_EQ(waiting, 1u) << "the design waits in its queue";
  ASSERT_TRUE(PumpUntil([&] { return !received.empty() && m_frame->WorkOrderDialog() == nullptr; }, 10s));
  watch.Stop();
  ::close(fd);
  EXPECT_FALSE(nested) << "a work order opened inside the user's";
  EXPECT_EQ(received[0], m_app.m_strInstallDir + "/Untitled.dst");
  EXPECT_TRUE(m_frame->IsShown());
}

// With "Registro" off a received design opens nothing: it goes on to its box at once, even while
// the user fills a work order. That order has Send and Save off while the forward runs; leaving it
// asks first, and the forward goes on after it.
TEST_F(NetworkWindows, AForwardDoesNotWaitForAnOpenWorkOrder) {
  FakeBox box(FakeBox::Behaviour::kConfirmsWhenTold);  // the forward lasts until the test says
  LoadNetworkMap(box.MapEntry("192.168.1.200", 80));
  std::vector<std::string> status;
  Network().status = [&](const std::string& text) { status.push_back(text); };
  const std::vector<uint8_t> dst = ListenWithRegistro();
  ASSERT_FALSE(dst.empty());
  m_app.m_bRecordTransmissions = 0;
  m_frame->Session().Design().m_strCurrentDesign = SamplePath("star/Star.DST");
  int fd = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  size_t arrived = 0, waiting = 1;
  bool boxHasIt = false, busy = false;
  WorkOrderButtons buttons{true, true, true};
  std::unique_ptr<MessageBoxAnswer> yes;
  tolv::testing::WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    ASSERT_EQ(::write(fd, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
    for (int i = 0; i < 1000 && Receive().Ports().QueuedDesigns() < 1; ++i) std::this_thread::sleep_for(10ms);
    arrived = Receive().Ports().QueuedDesigns();
    Receive().HandReceivedDesigns();  // as the port's report of the design does
    waiting = Receive().Ports().QueuedDesigns();
    EXPECT_EQ(RunningWorkOrder(), &dialog) << "the forward opened nothing";
    // However slow the machine, the forward is still on when the order is left: the box holds
    // its receipt. The forward's connect reports on this thread, so the wait pumps.
    boxHasIt = PumpUntil([&] { return box.WaitForSenderEnd(0); }, 20s);
    busy = dialog.WorkOrder()->Readiness().transmitting;
    buttons = dialog.WorkOrder()->ButtonStates();
    // Leaving the order asks whether to leave during a transmission: yes.
    yes = std::make_unique<MessageBoxAnswer>(GTK_RESPONSE_YES);
  });
  EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
  ::close(fd);
  EXPECT_EQ(arrived, 1u);
  EXPECT_EQ(waiting, 0u) << "the design was handed on while the order was open";
  ASSERT_TRUE(boxHasIt);
  EXPECT_TRUE(busy);
  EXPECT_FALSE(buttons.send);
  EXPECT_FALSE(buttons.save);
  ASSERT_TRUE(yes);
  EXPECT_TRUE(yes->Answered());
  EXPECT_EQ(yes->Question(), kLeaveWhileTransmitting);
  EXPECT_TRUE(Network().IsBusy()) << "leaving the order stopped the forward";
  box.Confirm();
  ASSERT_TRUE(PumpUntil([&] { return !status.empty(); }, 20s));
  EXPECT_EQ(status, std::vector<std::string>{"Bordado Untitled reenviado a 192.168.1.200"});
  EXPECT_EQ(box.WaitForClose(5000), dst);
}

namespace {

// A whole DST design: its records end with the end record.
std::vector<uint8_t> DesignLabelled(const std::string& label, size_t stitchBytes, uint8_t fill) {
  std::vector<uint8_t> design(512, ' ');
  const std::string head = "LA:" + label;
  std::copy(head.begin(), head.end(), design.begin());
  design[3 + 16] = '\r';
  design.insert(design.end(), stitchBytes, fill);
  design.insert(design.end(), {0x00, 0x00, 0xF3});
  return design;
}

}  // namespace

TEST_F(NetworkWindows, DesignsOfOneLabelReachTheBoxEachWithItsOwnBytes) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", 80));
  m_app.m_receive.openListeningPorts();
  m_app.m_receive.startReceiveThread();
  const auto a = DesignLabelled("ROSA            ", 300, 0x11);
  const auto b = DesignLabelled("ROSA            ", 600, 0x22);
  int portA = ::open(Receive().Ports().LinkPlace(0).c_str(), O_RDWR | O_NOCTTY);
  int portB = ::open(Receive().Ports().LinkPlace(3).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(portA, 0);
  ASSERT_GE(portB, 0);
  ASSERT_EQ(::write(portA, a.data(), a.size()), static_cast<ssize_t>(a.size()));
  ASSERT_EQ(::write(portB, b.data(), b.size()), static_cast<ssize_t>(b.size()));
  // Both are complete before the window hands the first on.
  for (int i = 0; i < 1000 && Receive().Ports().QueuedDesigns() < 2; ++i) std::this_thread::sleep_for(10ms);
  ASSERT_EQ(Receive().Ports().QueuedDesigns(), 2u);
  std::vector<std::vector<uint8_t>> transfers;
  ASSERT_TRUE(PumpUntil([&] { return (transfers = box.WaitForTransfers(2, 0)).size() == 2 &&
                                     m_frame->Network().Socket() == nullptr; }, 10s));
  ::close(portA);
  ::close(portB);
  EXPECT_TRUE(transfers[0] == a) << "the first design went as the second";
  EXPECT_TRUE(transfers[1] == b);
}

TEST_F(NetworkWindows, FailedForwardsAreCountedOnTheStatusLineAndTheQueueGoesOn) {
  std::vector<std::string> status;
  Network().status = [&](const std::string& text) { status.push_back(text); };
  // Nothing answers at the first machine's box: every forward fails at once.
  for (int i = 0; i < 5; ++i) Network().ForwardToTransmissionBox({0, {'d', 's', 't'}, 'D' + std::to_string(i)});
  ASSERT_TRUE(PumpUntil([&] { return status.size() == 5; }, 10s));
  EXPECT_TRUE(m_told.empty()) << "no box per failure: " << m_told.front();
  EXPECT_EQ(status[4].rfind(kTextForwardFailed, 0), 0u) << status[4];
  EXPECT_NE(status[4].find("D4"), std::string::npos) << status[4];
  EXPECT_NE(status[4].find("(5 de 5 reenvíos fallidos)"), std::string::npos) << status[4];
  // A forward that goes through says so, and still shows what failed before it.
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", 80));
  Network().ForwardToTransmissionBox({0, {'d', 's', 't'}, "ROSA"});
  ASSERT_TRUE(PumpUntil([&] { return status.size() == 6; }, 10s));
  EXPECT_EQ(status[5], "Bordado ROSA reenviado a 192.168.1.200 (5 de 6 reenvíos fallidos)");
  EXPECT_TRUE(m_told.empty());
}

TEST_F(NetworkWindows, WhatThePeerSendsWhileIdleIsToldAndNeverReplacesAFile) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", 5000));
  ASSERT_TRUE(MakeDirectories(ReceivedDesignsFolder()));
  const std::string mine = JoinPath(ReceivedDesignsFolder(), "flor.dst");
  ASSERT_TRUE(WriteFileAtomic(mine, std::string_view("mine")));
  std::vector<std::string> status;
  Network().status = [&](const std::string& text) { status.push_back(text); };
  Connection().SetIPAddress("192.168.1.200");
  Connection().SetPort(5000);
  bool connected = false;
  Network().ConnectThen([&](bool ok) { connected = ok; });
  ASSERT_TRUE(PumpUntil([&] { return connected; }));
  std::vector<uint8_t> record = {2, 'h', 'i', 8};
  for (char c : std::string("flor.dst")) record.push_back(static_cast<uint8_t>(c));
  record.insert(record.end(), {3, 0, 0, 0, 'n', 'e', 'w'});
  box.Send(record);
  ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }, 10s));
  const std::string saved = JoinPath(ReceivedDesignsFolder(), "flor-1.dst");
  EXPECT_EQ(m_told[0], "Se recibió el archivo \"flor.dst\", guardado en " + saved);
  std::string text;
  ASSERT_TRUE(ReadFileText(mine, text));
  EXPECT_EQ(text, "mine");
  ASSERT_TRUE(ReadFileText(saved, text));
  EXPECT_EQ(text, "new");
  // The box hangs up: the link says so and may be connected again.
  box.HangUp();
  ASSERT_TRUE(PumpUntil([&] { return m_frame->Session().Route().m_bConnected == 0; }, 10s));
  EXPECT_EQ(status, std::vector<std::string>{kTextPeerClosed});
  EXPECT_TRUE(UpdateOf(&Connection(), cmd::kConnect).GetEnabled());
}

// A box that floods the link with records while the window is busy elsewhere: the window gets one
// call for what waited, shows what fits, and says how many more went unattended.
TEST_F(NetworkWindows, AFloodOfRecordsFromTheBoxIsSaidOnce) {
  FakeBox box;
  ConnectTo(box);
  if (HasFatalFailure()) return;
  std::vector<std::string> status;
  Network().status = [&](const std::string& text) { status.push_back(text); };
  CComData record;
  record.m_strFrom = "ok";
  const std::vector<uint8_t> one = record.StoreShortForm();
  std::vector<uint8_t> flood;
  for (int i = 0; i < 100000; ++i) flood.insert(flood.end(), one.begin(), one.end());
  box.Send(flood);
  box.HangUp();
  // Nothing is pumped until the socket has read it all.
  for (int i = 0; i < 3000 && Network().Socket()->IsConnected(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_FALSE(Network().Socket()->IsConnected());
  ASSERT_TRUE(PumpUntil([&] { return status.size() >= 2; }, 10s));
  EXPECT_EQ(status[0].rfind(std::string(kTextRecordsPassedOver) + ": ", 0), 0u) << status[0];
  EXPECT_EQ(status[1], kTextPeerClosed);
}

// Received designs on their way to their box when the program closes (the one going out, which the
// close cuts, and one waiting its turn) are kept in the folder of kept designs, which the close's
// deletion of the received designs leaves, and the user is told which surely did not reach their
// box, which may have, and where each was kept.
TEST_F(NetworkWindows, DesignsNotForwardedByTheCloseAreKeptAndNamed) {
  FakeBox box(FakeBox::Behaviour::kConfirmsWhenTold);  // the first forward lasts until the close
  LoadNetworkMap(box.MapEntry("192.168.1.200", 80));
  const std::string programFolder = m_app.m_strInstallDir;
  const auto rosa = DesignLabelled("ROSA            ", 300, 0x11);
  const auto lirio = DesignLabelled("LIRIO           ", 600, 0x22);
  // As the listening ports left them: each saved in the program folder, then handed on.
  ASSERT_TRUE(WriteFileAtomic(JoinPath(programFolder, "ROSA.dst"), rosa));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(programFolder, "LIRIO.dst"), lirio));
  Network().ForwardToTransmissionBox({0, rosa, "ROSA"});
  Network().ForwardToTransmissionBox({0, lirio, "LIRIO"});
  ASSERT_TRUE(PumpUntil([&] { return box.WaitForSenderEnd(0); }, 20s)) << "ROSA is out, unanswered";
  MessageBoxAnswer yes(GTK_RESPONSE_YES);  // "Esta transmitiendo...": close all the same
  m_frame->Close();
  m_frame = nullptr;  // closed for good
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(yes.Answered());
  // The close deleted the program folder's designs; these stay in the folder of kept designs.
  EXPECT_FALSE(FileExists(JoinPath(programFolder, "ROSA.dst")));
  const std::string keptFolder = JoinPath(programFolder, "recibidos");
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(JoinPath(keptFolder, "ROSA.dst"), kept, 1 << 20));
  EXPECT_TRUE(kept == rosa);
  ASSERT_TRUE(ReadFileBytes(JoinPath(keptFolder, "LIRIO.dst"), kept, 1 << 20));
  EXPECT_TRUE(kept == lirio);
  // ROSA was going out and its box may have taken it: it is named apart.
  ASSERT_EQ(m_told.size(), 1u);
  EXPECT_EQ(m_told[0], std::string(kTextNotForwarded) + ":\nLIRIO: guardado en " + JoinPath(keptFolder, "LIRIO.dst") +
                           "\n\n" + kTextMayHaveArrived + ":\nROSA: guardado en " + JoinPath(keptFolder, "ROSA.dst") +
                           "\n\nQuedan en " + keptFolder + " hasta que usted los borre.");
}
