// The network link against a fake transmission box on 127.0.0.1: address rules, the raw forward,
// the design message of a job send, a box that hangs up, and records the box sends back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "designs/EmbroideryDesign.h"
#include "links/ClientSocket.h"
#include "links/DeliveryReceipt.h"
#include "links/NetworkLink.h"
#include "links/SendDispatcher.h"
#include "platform/FileAccess.h"
#include "platform/NetworkMap.h"
#include "platform/Paths.h"
#include "platform/TcpSocket.h"
#include "support/FakeBox.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

// Completions run on the socket's worker here; the tests wait on them.
void RunNow(std::function<void()> f) { f(); }

struct Outcome {
  std::promise<std::pair<bool, std::string>> promise;
  CClientSocket::Done Done() {
    return [this](bool ok, const std::string& error) { promise.set_value({ok, error}); };
  }
  std::pair<bool, std::string> Wait() {
    auto future = promise.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
  }
};

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() { m_had ? (void)::setenv(m_name, m_old.c_str(), 1) : (void)::unsetenv(m_name); }

 private:
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

class NetworkTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearNetworkMap(); }
  TempRoot root;
  ScopedEnv loopbackOnly{"TOLVARINE_LOOPBACK_ONLY", "1"};
};

}  // namespace

TEST_F(NetworkTest, AddressesReachOnlyLoopbackOrTheAddressAsked) {
  ASSERT_EQ(LoadNetworkMap("192.168.1.200:80=127.0.0.1:5080; 192.168.1.201=127.0.0.2,"
                           "192.168.1.9=10.0.0.9:80, bad, 1.2.3=127.0.0.1:1"),
            3);
  EXPECT_EQ(ResolveNetworkTarget("192.168.1.200", 80), (NetEndpoint{"127.0.0.1", 5080}));
  EXPECT_EQ(ResolveNetworkTarget("192.168.1.200", 81), (NetEndpoint{"192.168.1.200", 81}));
  EXPECT_EQ(ResolveNetworkTarget("192.168.1.201", 80), (NetEndpoint{"127.0.0.2", 80}));
  struct Case {
    std::string address;
    bool loopbackOnly;
    bool allowed;
  };
  for (const Case& c : {Case{"192.168.1.200", true, true}, Case{"192.168.1.7", true, false},
                        Case{"192.168.1.7", false, true}, Case{"192.168.1.9", false, false},
                        Case{"127.0.0.1", true, true}, Case{"ejemplo.com", false, false}}) {
    ScopedEnv env("TOLVARINE_LOOPBACK_ONLY", c.loopbackOnly ? "1" : "0");
    const NetEndpoint asked{c.address, 80};
    EXPECT_EQ(RefusalForTarget(asked, ResolveNetworkTarget(c.address, 80)).empty(), c.allowed)
        << c.address << " " << c.loopbackOnly;
  }
}

TEST_F(NetworkTest, ARefusedAddressIsNeverConnected) {
  CClientSocket socket("KT3", 0, RunNow);
  Outcome connect;
  socket.Connect("192.168.1.200", 80, connect.Done());
  auto [ok, error] = connect.Wait();
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
  EXPECT_FALSE(socket.IsConnected());
}

TEST(BoxAddress, PrefixUpToTheLastDotOfTheFirstMachine) {
  struct Case {
    std::string machine, stored, prefix;
    bool store;
  };
  for (const Case& c : {Case{"192.168.1.34", "", "192.168.1.", true},
                        Case{"192.168.10.7", "192.168.1.", "192.168.10.", true},
                        Case{"10.0.0.5", "172.16.0.", "172.16.0.", false},
                        Case{"10.0.0.5", "", "192.168.1.", false}}) {
    bool store = false;
    EXPECT_EQ(BoxAddressPrefix(c.machine, c.stored, store), c.prefix) << c.machine;
    EXPECT_EQ(store, c.store) << c.machine;
  }
  EXPECT_EQ(BoxAddress("192.168.1.", 2), "192.168.1.202");
}

TEST(RawForward, PiecesOf512UntilAShorterOne) {
  using Sizes = std::vector<size_t>;
  EXPECT_EQ(RawPieceSizes(0), (Sizes{0}));
  EXPECT_EQ(RawPieceSizes(511), (Sizes{511}));
  EXPECT_EQ(RawPieceSizes(1024), (Sizes{512, 512, 0}));
  EXPECT_EQ(RawPieceSizes(1300), (Sizes{512, 512, 276}));
}

TEST_F(NetworkTest, AReceivedFileArrivesRawAtTheBoxOfItsPort) {
  FakeBox box;
  bool store = false;
  const std::string address = BoxAddress(BoxAddressPrefix("192.168.1.34", "", store), 2);
  LoadNetworkMap(box.MapEntry(address, kBoxPort));
  std::vector<uint8_t> file(1300);
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);

  CClientSocket socket("KT3", 0, RunNow);
  Outcome connect, sent;
  socket.Connect(address, kBoxPort, connect.Done());
  ASSERT_TRUE(connect.Wait().first);
  socket.SendRaw(file, sent.Done());
  EXPECT_TRUE(sent.Wait().first);
  EXPECT_FALSE(socket.IsConnected()) << "the forward closes the connection";
  EXPECT_EQ(box.WaitForClose(5000), file);
}

namespace {

struct JobSendFixture {
  CEmbroideryDesign design;
  CEmbroideryDesign sendDesign;
  CDesignBuffers buffers;
  DesignMessageJob job;
  std::unique_ptr<CClientSocket> socket;
  std::promise<std::pair<bool, std::string>> sent;
  std::unique_ptr<CNetworkRoute> route;
  SendRoutes routes;

  struct Feedback : ISendFeedback {
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetStatusText(const std::string&) override {}
    std::vector<std::string> messages;
  } feedback;

  explicit JobSendFixture(int stitches) {
    FillDesign(design, ZigZag(stitches, 30, 20));
    job.from = "TAJIMA";
    job.designFile = "ZIGZAG";
    job.machineNumber = 3;
    job.blocks = {{0x0000FF, "1800 ", "Rojo"}};
    socket = std::make_unique<CClientSocket>("TAJIMA", 0, RunNow);
    route = std::make_unique<CNetworkRoute>(
        [this] { return socket.get(); }, [this] { return job; }, buffers,
        [this](bool ok, const std::string& error) { sent.set_value({ok, error}); });
    routes.kind = RouteKind::Network;
    routes.pNetwork = route.get();
  }
  bool Connect(const std::string& address) {
    Outcome connect;
    socket->Connect(address, kBoxPort, connect.Done());
    return connect.Wait().first;
  }
  std::pair<bool, std::string> WaitSent() {
    auto future = sent.get_future();
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
  }
};

}  // namespace

TEST_F(NetworkTest, AJobSentOverTheNetworkArrivesByteExact) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  JobSendFixture f(200);
  SendResult refused = TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback);
  EXPECT_EQ(refused.refusal, SendRefusal::NoLink) << "not connected yet";
  ASSERT_TRUE(f.Connect("192.168.1.200"));
  ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
  auto [ok, error] = f.WaitSent();
  EXPECT_TRUE(ok) << error;
  EXPECT_FALSE(f.route->IsSending());
  f.socket.reset();  // the hand-off disconnects
  const std::vector<uint8_t> arrived = box.WaitForClose(5000);

  // The same job's message built again from the same transmission buffer.
  CEmbroideryDesign copy;
  copy.CopyFrom(f.design);
  copy.CalcExtents();
  struct Capture : INetworkRoute {
    bool IsConnected() const override { return true; }
    bool IsSending() const override { return false; }
    bool SendDesign(std::vector<uint8_t> b) override {
      buffer = std::move(b);
      return true;
    }
    std::vector<uint8_t> buffer;
  } capture;
  SendRoutes captureRoutes{RouteKind::Network, nullptr, nullptr, &capture};
  ASSERT_TRUE(TransmitDesign(copy, captureRoutes, f.feedback).bStarted);
  CDesignBuffers buffers;
  const auto expected = BuildDesignMessage(f.job, capture.buffer, buffers);
  ASSERT_EQ(arrived.size(), expected.size());
  EXPECT_TRUE(arrived == expected);
  EXPECT_EQ(std::string(arrived.begin(), arrived.begin() + 7), "TAJIMA\n");
}

TEST_F(NetworkTest, ABoxHangingUpMidTransferIsReported) {
  FakeBox box(20000);
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  JobSendFixture f(160000);  // a design far larger than the buffers between the two ends
  ASSERT_TRUE(f.Connect("192.168.1.200"));
  ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
  auto [ok, error] = f.WaitSent();
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(f.route->IsSending());
}

TEST_F(NetworkTest, AFileTheBoxSendsIsSavedUnderItsBaseName) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  std::promise<std::string> saved;
  CClientSocket socket("User 1", 0, RunNow);
  socket.onRecord = [&](const ReceivedRecord& record, const std::string& path) {
    if (record.hasPayload) saved.set_value(path);
  };
  Outcome connect;
  socket.Connect("192.168.1.200", kBoxPort, connect.Done());
  ASSERT_TRUE(connect.Wait().first);
  std::vector<uint8_t> record = {2, 'O', 'K', 0x0A, 2, 'h', 'i', 13};
  const std::string name = "..\\x\\flor.dst";
  record.insert(record.end(), name.begin(), name.end());
  record.insert(record.end(), {4, 0, 0, 0, 'D', 'S', 'T', '!'});
  box.Send(record);
  auto future = saved.get_future();
  ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const std::string path = future.get();
  EXPECT_EQ(path, JoinPath(ReceivedDesignsFolder(), "flor.dst"));
  std::string text;
  ASSERT_TRUE(ReadFileText(path, text));
  EXPECT_EQ(text, "DST!");
}

TEST(DeliveryReceipt, OnlyTheReceiptWordWithACountIsOne) {
  EXPECT_EQ(ReceiptText(9731), "RECIBIDO 9731");
  struct Case {
    std::string text;
    std::optional<size_t> count;
  };
  const Case cases[] = {
      {"RECIBIDO 9731", 9731},
      {"RECIBIDO 0", 0},
      {"RECIBIDO 000512", 512},
      {"RECIBIDO 999999999999", 999999999999},
      {"RECIBIDO 1000000000000", std::nullopt},  // more than any transfer
      {"RECIBIDO", std::nullopt},
      {"RECIBIDO ", std::nullopt},
      {"RECIBIDO  12", std::nullopt},
      {"RECIBIDO 12 ", std::nullopt},
      {" RECIBIDO 12", std::nullopt},
      {"RECIBIDO -12", std::nullopt},
      {"RECIBIDO +12", std::nullopt},
      {"RECIBIDO 12a", std::nullopt},
      {"RECIBIDO\t12", std::nullopt},
      {"recibido 12", std::nullopt},
      {"RECIBIDOS 12", std::nullopt},
      {"OK", std::nullopt},
      {"KT3 lista", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReceiptCount(c.text), c.count) << c.text;
}

TEST_F(NetworkTest, ATransferIsDeliveredOnlyOnceTheBoxTookIt) {
  struct Case {
    FakeBox::Behaviour behaviour;
    bool delivered;
    const char* what;
    std::string error;  // what a failure says, when it is to be looked at
  };
  const std::string miscounted = kTextMiscounted;
  const Case cases[] = {
      {FakeBox::Behaviour::kConfirms, true, "reads it all and sends its receipt", ""},
      {FakeBox::Behaviour::kConfirmsAsLine, true, "sends its receipt with no length byte", ""},
      {FakeBox::Behaviour::kConfirmsThenResets, true, "sends its receipt and then resets", ""},
      {FakeBox::Behaviour::kClosesUnconfirmed, false, "reads it all and hangs up with no receipt",
       kTextClosedUnconfirmed},
      {FakeBox::Behaviour::kMiscounts, false, "sends a receipt of fewer bytes",
       miscounted + ": confirmó 1299 bytes y se enviaron 1300"},
      {FakeBox::Behaviour::kMiscountsAsLine, false, "sends a receipt of more bytes with no length byte",
       miscounted + ": confirmó 1301 bytes y se enviaron 1300"},
      {FakeBox::Behaviour::kAnswersOk, false, "reads it all and answers with another record", ""},
      {FakeBox::Behaviour::kNeverAccepts, false, "never takes the connection", ""},
      {FakeBox::Behaviour::kNeverReads, false, "reads none of the bytes", ""},
  };
  const std::vector<uint8_t> file(1300, 0x5A);
  for (const Case& c : cases) {
    FakeBox box(c.behaviour, file.size());
    LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
    CClientSocket socket("KT3", 0, RunNow);
    // A box that takes the transfer ends the wait at once, however loaded the machine; only the
    // wait that must run out is short.
    socket.SetDeliveryTimeout(c.delivered ? kDeliveryTimeoutMs : 1500);
    Outcome connect, sent;
    socket.Connect("192.168.1.200", kBoxPort, connect.Done());
    ASSERT_TRUE(connect.Wait().first) << c.what;
    socket.SendRaw(file, sent.Done());
    auto [ok, error] = sent.Wait();
    EXPECT_EQ(ok, c.delivered) << c.what << ": " << error;
    EXPECT_EQ(error.empty(), c.delivered) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error) << c.what;
    }
    ClearNetworkMap();
  }
}

// A job's design message is delivered as a forward is, whatever form the receipt takes and
// however the box ends the connection after it. A reset right behind the receipt races the wait
// for the last acknowledgements: each send is tried a few times.
TEST_F(NetworkTest, AJobSendTakesTheReceiptHoweverTheBoxEnds) {
  for (FakeBox::Behaviour behaviour : {FakeBox::Behaviour::kConfirmsAsLine, FakeBox::Behaviour::kConfirmsThenResets}) {
    for (int round = 0; round < 5; ++round) {
      FakeBox box(behaviour);
      LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
      JobSendFixture f(200);
      ASSERT_TRUE(f.Connect("192.168.1.200"));
      ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
      auto [ok, error] = f.WaitSent();
      EXPECT_TRUE(ok) << static_cast<int>(behaviour) << " round " << round << ": " << error;
      ClearNetworkMap();
    }
  }
}

// A box that sends a flood of records before its receipt, while the owner's thread is never free
// to take any: that thread is asked once for all of them, however many come, and only so many
// wait for it. The receipt behind the flood still counts.
TEST_F(NetworkTest, AFloodOfRecordsWaitsForTheOwnerInBoundedRoom) {
  constexpr size_t kFlood = 200000;
  FakeBox box(FakeBox::Behaviour::kFloodsThenConfirms, kFlood);
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  auto runPosted = [&] {
    std::vector<std::function<void()>> calls;
    {
      std::lock_guard lock(mutex);
      calls.swap(posted);
    }
    for (auto& call : calls) call();
    return calls.size();
  };
  auto socket = std::make_unique<CClientSocket>("KT3", 0, [&](std::function<void()> call) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(call));
  });
  auto waitIdle = [&] {
    for (int i = 0; i < 3000 && socket->IsBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !socket->IsBusy();
  };
  size_t shown = 0, passedOver = 0, told = 0;
  socket->onRecord = [&](const ReceivedRecord&, const std::string&) { ++shown; };
  socket->onRecordsPassedOver = [&](size_t records, size_t files) {
    passedOver += records;
    EXPECT_EQ(files, 0u);
    ++told;
  };
  std::optional<std::pair<bool, std::string>> connected, sent;
  socket->Connect("192.168.1.200", kBoxPort, [&](bool ok, const std::string& e) { connected.emplace(ok, e); });
  ASSERT_TRUE(waitIdle());
  runPosted();
  ASSERT_TRUE(connected && connected->first);
  socket->SendRaw(std::vector<uint8_t>(1300, 0x5A), [&](bool ok, const std::string& e) { sent.emplace(ok, e); });
  ASSERT_TRUE(waitIdle());
  socket.reset();  // its worker is done: everything it had to hand over is posted
  const size_t calls = runPosted();
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->first) << sent->second;
  EXPECT_LE(calls, 2u) << "the records and the end of the send";
  EXPECT_EQ(shown, kMostWaitingRecords);
  EXPECT_EQ(told, 1u);
  EXPECT_EQ(shown + passedOver, kFlood + 1) << "the flood and the receipt, each shown or counted";
}

// A socket says it is idle only once a job's answer is posted, however slowly the owner's queue
// takes it: whoever waits for idle then finds the answer. And the owner, taking the answer before
// the worker has gone on, sees the socket as idle as its end left it, so what the answer starts
// (the next forward, a disconnect) is not refused as busy.
TEST_F(NetworkTest, ASocketIsIdleOnceItsAnswerIsPostedAndSoTheAnswerFindsIt) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  auto slowQueue = [&](std::function<void()> call) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a busy owner's queue
    std::lock_guard lock(mutex);
    posted.push_back(std::move(call));
  };
  auto socket = std::make_unique<CClientSocket>("KT3", 0, slowQueue);
  std::optional<bool> connected;
  socket->Connect("192.168.1.200", kBoxPort, [&](bool ok, const std::string&) { connected = ok; });
  for (int i = 0; i < 3000 && socket->IsBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(socket->IsBusy());
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(posted.size(), 1u) << "idle before the answer was posted";
  }
  posted.front()();
  EXPECT_EQ(connected, std::optional<bool>(true));
  socket.reset();

  // Answers taken at once on the worker, before it goes on: each sees no job of its own left.
  std::optional<bool> busyInAnswer;
  auto answeredAtOnce = std::make_unique<CClientSocket>("KT3", 0, RunNow);
  CClientSocket* at = answeredAtOnce.get();
  Outcome connection;
  at->Connect("192.168.1.200", kBoxPort, connection.Done());
  ASSERT_TRUE(connection.Wait().first);
  Outcome delivery;
  at->SendRaw(std::vector<uint8_t>(700, 0x5A), [&](bool ok, const std::string& error) {
    busyInAnswer = at->IsBusy();
    delivery.Done()(ok, error);
  });
  EXPECT_TRUE(delivery.Wait().first);
  EXPECT_EQ(busyInAnswer, std::optional<bool>(false));
}

// Once the box's receipt is read, a reset that has already come is no failure: every byte was
// acknowledged before it. The box is done (and its reset here) before the receipt is read.
TEST_F(NetworkTest, AResetAfterEveryByteWasAcknowledgedLeavesTheTransferWhole) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::vector<uint8_t> bytes(3000, 0x5A);
  std::thread box([&] {
    const int conn = ::accept(listener, nullptr, nullptr);
    uint8_t buffer[1024];
    size_t read = 0;
    for (ssize_t n; (n = ::recv(conn, buffer, sizeof buffer, 0)) > 0;) read += static_cast<size_t>(n);
    CComData receipt;
    receipt.m_strFrom = ReceiptText(read);
    const std::vector<uint8_t> record = receipt.StoreShortForm();
    [[maybe_unused]] ssize_t sent = ::send(conn, record.data(), record.size(), MSG_NOSIGNAL);
    linger hard{1, 0};
    ::setsockopt(conn, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(conn);
  });
  CTcpSocket socket;
  std::string error;
  ASSERT_TRUE(socket.Connect("127.0.0.1", ntohs(address.sin_port), 5000, error)) << error;
  ASSERT_TRUE(socket.SendAll(bytes, error)) << error;
  ASSERT_TRUE(socket.FinishSending(error)) << error;
  box.join();
  ::close(listener);
  uint8_t answer[64];
  const long n = socket.Receive(answer, sizeof answer, 5000, error);
  ASSERT_GT(n, 0) << "what came before the reset is read first: " << error;
  EXPECT_EQ(std::string(answer + 1, answer + n - 1), ReceiptText(bytes.size()));
  EXPECT_TRUE(socket.WaitAcknowledged(5000, error)) << error;
}

TEST_F(NetworkTest, AJobIsSentWhenTheBoxSendsItsReceipt) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  JobSendFixture f(200);
  std::promise<std::string> answer;
  f.socket->onRecord = [&](const ReceivedRecord& record, const std::string&) { answer.set_value(record.text); };
  ASSERT_TRUE(f.Connect("192.168.1.200"));
  ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
  auto [ok, error] = f.WaitSent();
  EXPECT_TRUE(ok) << error;
  auto answered = answer.get_future();
  ASSERT_EQ(answered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answered.get(), ReceiptText(box.WaitForClose(5000).size())) << "the receipt goes on as any record";
}

// A box that greets a while after the connection and reads nothing has taken no design, small or
// large: its greeting is traffic, not the answer.
TEST_F(NetworkTest, ABoxThatOnlyGreetsHasTakenNoDesign) {
  for (int stitches : {2700, 120000}) {  // about 8 KB and 360 KB of stitches
    FakeBox box(FakeBox::Behaviour::kGreets);
    LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
    JobSendFixture f(stitches);
    std::mutex mutex;
    std::vector<std::string> records;
    f.socket->onRecord = [&](const ReceivedRecord& record, const std::string&) {
      std::lock_guard lock(mutex);
      records.push_back(record.text);
    };
    // Long enough for the greeting to come while the send waits, short for a test.
    f.socket->SetDeliveryTimeout(FakeBox::kGreetingDelayMs + 3000);
    ASSERT_TRUE(f.Connect("192.168.1.200"));
    ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
    auto [ok, error] = f.WaitSent();
    EXPECT_FALSE(ok) << stitches;
    EXPECT_FALSE(f.route->IsSending());
    // The buffers between the two ends hold what the box never read: the whole design went out.
    EXPECT_EQ(error, kTextNotConfirmed) << stitches;
    std::lock_guard lock(mutex);
    EXPECT_EQ(records, std::vector<std::string>{FakeBox::kGreeting}) << "the greeting came during the wait";
    ClearNetworkMap();
  }
}

TEST_F(NetworkTest, AJobTheBoxNeverReadsIsNotSent) {
  FakeBox box(FakeBox::Behaviour::kNeverReads);
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  JobSendFixture f(200);
  f.socket->SetDeliveryTimeout(1500);
  ASSERT_TRUE(f.Connect("192.168.1.200"));
  ASSERT_TRUE(TransmitCurrentDesign(f.design, f.sendDesign, f.routes, f.feedback).bStarted);
  auto [ok, error] = f.WaitSent();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, kTextNotConfirmed);
}

// More than every buffer between the two ends holds, to a box that reads nothing: the transfer
// gives up once no byte has gone for the delivery time, rather than hold its job for ever.
TEST_F(NetworkTest, ATransferTheBoxStopsReadingEnds) {
  FakeBox box(FakeBox::Behaviour::kNeverReads);
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  CClientSocket socket("KT3", 0, RunNow);
  socket.SetDeliveryTimeout(1500);
  Outcome connect, sent;
  socket.Connect("192.168.1.200", kBoxPort, connect.Done());
  ASSERT_TRUE(connect.Wait().first);
  socket.SendRaw(std::vector<uint8_t>(16 << 20, 0x5A), sent.Done());
  auto [ok, error] = sent.Wait();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, kTextNotReading);
}

TEST_F(NetworkTest, AFileTheBoxSendsNeverReplacesOneThere) {
  FakeBox box;
  LoadNetworkMap(box.MapEntry("192.168.1.200", kBoxPort));
  ASSERT_TRUE(MakeDirectories(ReceivedDesignsFolder()));
  const std::string mine = JoinPath(ReceivedDesignsFolder(), "flor.dst");
  ASSERT_TRUE(WriteFileAtomic(mine, std::string_view("mine")));
  std::mutex mutex;
  std::vector<std::string> saved;
  CClientSocket socket("User 1", 0, RunNow);
  socket.onRecord = [&](const ReceivedRecord& record, const std::string& path) {
    std::lock_guard lock(mutex);
    saved.push_back(path.empty() ? record.fileName + ": " + record.saveError : path);
  };
  Outcome connect;
  socket.Connect("192.168.1.200", kBoxPort, connect.Done());
  ASSERT_TRUE(connect.Wait().first);
  auto payload = [](const std::string& name, const std::string& bytes) {
    std::string record = "\x02hi";
    record += static_cast<char>(name.size());
    record += name;
    record += static_cast<char>(bytes.size());
    record.append(3, '\0');
    record += bytes;
    return std::vector<uint8_t>(record.begin(), record.end());
  };
  std::vector<uint8_t> stream = payload("flor.dst", "one");
  // A name of 10 bytes would read as the 0x0A that ends a plain record: this one has 11.
  for (const auto& more : {payload("flor.dst", "two"), payload("rosa\r\nb.dst", "three")})
    stream.insert(stream.end(), more.begin(), more.end());
  box.Send(stream);
  for (int i = 0; i < 1000; ++i) {
    {
      std::lock_guard lock(mutex);
      if (saved.size() == 3) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard lock(mutex);
  const std::string folder = ReceivedDesignsFolder();
  ASSERT_EQ(saved, (std::vector<std::string>{JoinPath(folder, "flor-1.dst"), JoinPath(folder, "flor-2.dst"),
                                             JoinPath(folder, "rosa--b.dst")}));
  std::string text;
  ASSERT_TRUE(ReadFileText(mine, text));
  EXPECT_EQ(text, "mine");
  ASSERT_TRUE(ReadFileText(saved[1], text));
  EXPECT_EQ(text, "two");
}
