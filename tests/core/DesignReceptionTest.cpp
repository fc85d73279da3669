// Designs received on the listening ports: names, lengths, silence, and real pty pairs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "designs/EmbroideryDesign.h"
#include "designs/MachineFormats.h"
#include "links/ClientSocket.h"
#include "links/DesignReception.h"
#include "links/ForwardQueue.h"
#include "links/ListeningPorts.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> HeaderWithLabel(std::string_view bytes3to20) {
  std::vector<uint8_t> header(512, ' ');
  header[0] = 'L';
  header[1] = 'A';
  header[2] = ':';
  std::copy(bytes3to20.begin(), bytes3to20.end(), header.begin() + 3);
  return header;
}

std::vector<uint8_t> ReadSample(const std::string& relative) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(SamplePath(relative), bytes, 1 << 20));
  return bytes;
}

}  // namespace

TEST(ReceivedDesignName, LabelThroughTheSafeFilter) {
  struct Case {
    std::string label;  // header bytes 3 to 20
    std::string name;
  };
  const Case cases[] = {
      {"ROSA            \rS", "ROSA"},
      {"A B ROSA        \rS", "A B"},           // blanks before the fourth character stay
      {"EMBROIDERMODDER1\rS", "EMBROIDERMODDER1"},  // a 16-letter label stops at the CR
      {"MI_DISENO       \rS", "MI-DISENO"},
      {"X               \rS", "bordado"},
      {std::string("\0ROSA", 5), "bordado"},
      {"../../etc/passwd\rS", "----etc-passwd"},
      {"..\\..\\x         \rS", "----x"},
      {"a/b\\c:d         \rS", "a-b-c-d"},
      {"..              \rS", "bordado"},
      {"   ", "bordado"},
      // Windows-1252 letters come out as UTF-8; its undefined bytes are control characters.
      {"MA\xD1" "ANA         \rS", "MA\xC3\x91" "ANA"},
      {"caf\xE9\x81x        \rS", "caf\xC3\xA9-x"},
      {"A\tB\nC           \rS", "A-B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReceivedDesignName(HeaderWithLabel(c.label)), c.name) << c.label;
  EXPECT_EQ(ReceivedDesignName(std::vector<uint8_t>{'L', 'A', ':'}), "bordado");
}

TEST(PortReception, LengthLimitsAndSilence) {
  const auto t0 = ReceiveClock::now();
  struct Case {
    size_t length;
    bool accepted;
  };
  for (const Case& c : {Case{1, true}, Case{399999, true}, Case{400000, false}, Case{900000, false}}) {
    CPortReception port;
    std::vector<uint8_t> chunk(c.length / 2 + 1, 0x41);
    port.Append({chunk.data(), c.length / 2}, t0);
    port.Append({chunk.data(), c.length - c.length / 2}, t0 + 1500ms);
    EXPECT_FALSE(port.IsComplete(t0 + 3000ms)) << "2 s are counted from the last bytes";
    EXPECT_TRUE(port.IsComplete(t0 + 3501ms));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(port.Take(bytes), c.accepted) << c.length;
    EXPECT_EQ(bytes.size(), c.accepted ? c.length : 0u);
    EXPECT_FALSE(port.IsGathering());
  }
}

TEST(ReceivedDesign, SavedUnderItsNameInTheProgramFolder) {
  TempRoot root;
  const std::string folder = root / "Tolvarine";
  ASSERT_TRUE(MakeDirectories(folder));
  const auto dst = ReadSample("logo/Embroidermodder.dst");
  ReceivedDesign design;
  std::string message;
  ASSERT_TRUE(SaveReceivedDesign(dst, 2, folder, design, message)) << message;
  EXPECT_EQ(design.port, 2);
  EXPECT_EQ(design.savedPath, folder + "/Embroidermodder.dst");
  EXPECT_EQ(design.designPath, design.savedPath);
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadFileBytes(design.savedPath, back, 1 << 20));
  EXPECT_EQ(back, dst);
  // A program folder that is not there: the design is dropped with the message.
  EXPECT_FALSE(SaveReceivedDesign(dst, 0, root / "missing", design, message));
  EXPECT_EQ(message, kTextCannotWrite);
}

// Reception over the program's own virtual pairs: a sender opens the published end.
class ListeningPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = root / "Tolvarine";
    ASSERT_TRUE(MakeDirectories(folder));
    ports = std::make_unique<CListeningPorts>(folder);
    ports->message = [this](const std::string& text) { messages.push_back(text); };
  }

  int OpenSender(int index) {
    int fd = ::open(ports->LinkPlace(index).c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0) << ports->LinkPlace(index);
    return fd;
  }

  // Polls (as the receive thread does) on a clock that stands still at `now` until each port has
  // read every byte written to it (port index and count). A pseudo-terminal hands written bytes
  // to its reading end a little later, more so on a busy machine: a poll that finds nothing
  // waiting does not mean that all has arrived.
  void PollUntilRead(ReceiveClock::time_point now, const std::map<int, size_t>& written) {
    auto allRead = [&] {
      for (const auto& [index, count] : written)
        if (ports->GatheredBytes(index) < count) return false;
      return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!allRead()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the written bytes never reached the listening ports";
        return;
      }
      ports->Poll(now);
      std::this_thread::sleep_for(1ms);
    }
  }

  // Writes the bytes in pieces, polling between them on a clock that stands still at `now`: a
  // slow machine cannot make a pause between two pieces look like the end of a design.
  void Send(int fd, const std::vector<uint8_t>& bytes, ReceiveClock::time_point now) {
    for (size_t at = 0; at < bytes.size();) {
      ssize_t n = ::write(fd, bytes.data() + at, std::min<size_t>(1024, bytes.size() - at));
      ASSERT_GT(n, 0);
      at += static_cast<size_t>(n);
      ports->Poll(now);
    }
  }

  // Two senders, one label, other bytes: both designs complete and queued, neither handed on.
  struct TwoOfOneLabel {
    std::vector<uint8_t> a, b;
    int senderA = -1, senderB = -1;
  };
  void QueueTwoOfOneLabel(TwoOfOneLabel& two) {
    for (int n : {10, 11}) ASSERT_TRUE(ports->OpenListeningPort(n));
    two.a = two.b = HeaderWithLabel("ROSA            \rS");
    two.a.insert(two.a.end(), 300, 0x11);
    two.b.insert(two.b.end(), 501, 0x22);
    // Whole designs: their records reach the end record.
    for (std::vector<uint8_t>* design : {&two.a, &two.b}) design->insert(design->end(), {0x00, 0x00, 0xF3});
    two.senderA = OpenSender(0);
    two.senderB = OpenSender(1);
    ASSERT_EQ(::write(two.senderA, two.a.data(), two.a.size()), static_cast<ssize_t>(two.a.size()));
    ASSERT_EQ(::write(two.senderB, two.b.data(), two.b.size()), static_cast<ssize_t>(two.b.size()));
    ports->pReceiving = &receiving;
    const auto t = ReceiveClock::now();
    PollUntilRead(t, {{0, two.a.size()}, {1, two.b.size()}});
    ports->Poll(t + 2100ms);
    ASSERT_EQ(ports->QueuedDesigns(), 2u);
  }

  TempRoot root;
  std::string folder;
  std::unique_ptr<CListeningPorts> ports;
  std::vector<std::string> messages;
  std::atomic<int> receiving{0};
};

TEST_F(ListeningPortsTest, ADstSentToCom10IsSavedUnderItsLabel) {
  ports->pReceiving = &receiving;
  ASSERT_TRUE(ports->OpenListeningPort(10));
  EXPECT_TRUE(ports->IsOpen(0));
  EXPECT_EQ(ports->LinkPlace(0), folder + "/COM10");
  const auto dst = ReadSample("logo/Embroidermodder.dst");
  int sender = OpenSender(0);
  const auto t = ReceiveClock::now();
  Send(sender, dst, t);
  PollUntilRead(t, {{0, dst.size()}});
  EXPECT_EQ(ports->QueuedDesigns(), 0u) << "not complete before 2 s of silence";
  ports->Poll(t + 2100ms);
  auto design = ports->NextDesign();
  ASSERT_TRUE(design);
  EXPECT_EQ(design->port, 0);
  EXPECT_EQ(design->name, "Embroidermodder");
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadFileBytes(folder + "/Embroidermodder.dst", back, 1 << 20));
  EXPECT_EQ(back, dst);
  EXPECT_TRUE(messages.empty());
  ::close(sender);
}

TEST_F(ListeningPortsTest, TwoPortsAtOnceGiveTwoDesigns) {
  for (int n : {10, 13}) ASSERT_TRUE(ports->OpenListeningPort(n));
  const auto first = ReadSample("logo/Embroidermodder.dst");
  const auto second = ReadSample("shamrockin/shamrockin.dst");
  int a = OpenSender(0), b = OpenSender(3);
  // Interleaved pieces: each port gathers its own design. The clock stands still meanwhile, so a
  // slow machine cannot make a pause between two pieces look like the end of a design.
  const auto t = ReceiveClock::now();
  auto piece = [&](int fd, const std::vector<uint8_t>& bytes, size_t at) {
    for (const size_t end = std::min(bytes.size(), at + 700); at < end;) {
      const ssize_t n = ::write(fd, bytes.data() + at, end - at);
      ASSERT_GT(n, 0);
      at += static_cast<size_t>(n);
      ports->Poll(t);
    }
  };
  for (size_t at = 0; at < std::max(first.size(), second.size()); at += 700) {
    piece(a, first, at);
    piece(b, second, at);
  }
  ports->pReceiving = &receiving;
  PollUntilRead(t, {{0, first.size()}, {3, second.size()}});
  ports->Poll(t + 2100ms);
  ASSERT_EQ(ports->QueuedDesigns(), 2u);
  std::map<int, std::string> byPort;
  while (auto d = ports->NextDesign()) byPort[d->port] = d->name;
  EXPECT_EQ(byPort[0], "Embroidermodder");
  EXPECT_EQ(byPort[3], "Untitled");
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadFileBytes(folder + "/Untitled.dst", back, 1 << 20));
  EXPECT_EQ(back, second);
  ::close(a);
  ::close(b);
}

TEST_F(ListeningPortsTest, ThePublishedPlaceIsNeverTakenFromAnotherFile) {
  ports->SetLinkPlace(1, folder + "/COM11");
  ASSERT_TRUE(WriteFileAtomic(folder + "/COM11", std::string_view("keep")));
  EXPECT_FALSE(ports->OpenListeningPort(11));
  std::string text;
  ASSERT_TRUE(ReadFileText(folder + "/COM11", text));
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(ports->OpenListeningPort(9)) << "numbers outside 10 to 15 do nothing";
}

TEST_F(ListeningPortsTest, ReceiveThreadHandsDesignsOverAndStopsCleanly) {
  std::atomic<int> ready{0};
  ports->designReady = [&] { ++ready; };
  ASSERT_TRUE(ports->OpenListeningPort(12));
  ASSERT_TRUE(ports->StartReceiveThread());
  int sender = OpenSender(2);
  const auto dst = ReadSample("shamrockin/shamrockin.dst");
  ASSERT_EQ(::write(sender, dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  for (int i = 0; i < 500 && ready.load() == 0; ++i) std::this_thread::sleep_for(10ms);
  ports->StopReceiveThread();
  EXPECT_EQ(ready.load(), 1);
  auto design = ports->NextDesign();
  ASSERT_TRUE(design);
  EXPECT_EQ(design->port, 2);
  ::close(sender);
}

TEST(ReceivedDesign, ADatDesignIsConvertedFromTheFileJustWritten) {
  TempRoot root;
  const std::string folder = root / "Tolvarine";
  ASSERT_TRUE(MakeDirectories(folder));
  CEmbroideryDesign source;
  FillDesign(source, ZigZag(40, 0, 10));
  std::vector<uint8_t> dat = source.WriteDat();
  dat[0] = dat[10] = 0;
  std::copy_n("FLORES", 6, dat.begin() + 3);
  ASSERT_TRUE(IsDatDesign(dat));
  // A stale design under the default name must not be what gets converted.
  ASSERT_TRUE(WriteFileAtomic(folder + "/bordado.dst", std::string_view("stale")));
  ReceivedDesign design;
  std::string message;
  ASSERT_TRUE(SaveReceivedDesign(dat, 0, folder, design, message)) << message;
  EXPECT_EQ(design.savedPath, folder + "/FLORES.dst");
  EXPECT_EQ(design.designPath, folder + "/embird.dst");
  CEmbroideryDesign expected;
  ASSERT_TRUE(ReadDat(expected, dat));
  std::vector<uint8_t> converted;
  ASSERT_TRUE(ReadFileBytes(design.designPath, converted, 1 << 20));
  EXPECT_EQ(converted, expected.WriteDst());
}

TEST_F(ListeningPortsTest, AFloodIsDrainedAndReportedOnce) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  int size = 1 << 20;
  ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  ::setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  ports->AttachListeningEnd(4, ends[0]);
  const std::vector<uint8_t> flood(250000, 0x55);
  ASSERT_EQ(::write(ends[1], flood.data(), flood.size()), static_cast<ssize_t>(flood.size()));
  const auto t = ReceiveClock::now();
  for (int i = 0; i < 10; ++i) ports->Poll(t);
  EXPECT_EQ(messages, std::vector<std::string>{kTextFlood});
  ports->Poll(t + 5s);
  EXPECT_EQ(ports->QueuedDesigns(), 0u) << "the flooded bytes make no design";
  // The port listens again afterwards.
  const auto dst = ReadSample("logo/Embroidermodder.dst");
  ASSERT_EQ(::write(ends[1], dst.data(), dst.size()), static_cast<ssize_t>(dst.size()));
  ports->Poll(t + 6s);
  ports->Poll(t + 9s);
  auto design = ports->NextDesign();
  ASSERT_TRUE(design);
  EXPECT_EQ(design->port, 4);
  EXPECT_EQ(messages.size(), 1u);
  ::close(ends[1]);
}

TEST_F(ListeningPortsTest, DesignsOfOneLabelEachKeepTheirOwnBytes) {
  // Two senders, one label: both designs are complete before either is handed on.
  TwoOfOneLabel two;
  QueueTwoOfOneLabel(two);
  if (HasFatalFailure()) return;
  for (const auto& expected : {two.a, two.b}) {
    auto design = ports->NextDesign();
    ASSERT_TRUE(design);
    EXPECT_EQ(design->savedPath, folder + "/ROSA.dst");
    EXPECT_EQ(design->DesignBytes(), expected) << "port " << design->port;
    // When it is handed on, the file under its name holds this design, not a later one's.
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadFileBytes(design->designPath, back, 1 << 20));
    EXPECT_EQ(back, expected) << "port " << design->port;
  }
  ::close(two.senderA);
  ::close(two.senderB);
}

TEST_F(ListeningPortsTest, ADesignStillWaitingAtTheEndIsKeptOnDisk) {
  ASSERT_TRUE(ports->OpenListeningPort(10));
  const auto dst = ReadSample("logo/Embroidermodder.dst");
  int sender = OpenSender(0);
  const auto t = ReceiveClock::now();
  Send(sender, dst, t);
  ports->pReceiving = &receiving;
  PollUntilRead(t, {{0, dst.size()}});
  ports->Poll(t + 2100ms);
  ASSERT_EQ(ports->QueuedDesigns(), 1u);
  ports.reset();
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadFileBytes(folder + "/recibidos/Embroidermodder.dst", back, 1 << 20));
  EXPECT_EQ(back, dst);
  ::close(sender);
}

TEST_F(ListeningPortsTest, DesignsOfOneLabelStillWaitingAtTheEndEachKeepAFileOfTheirOwn) {
  // A file of that name from before is no design of theirs.
  ASSERT_TRUE(MakeDirectories(folder + "/recibidos"));
  ASSERT_TRUE(WriteFileAtomic(folder + "/recibidos/ROSA.dst", std::string_view("keep")));
  TwoOfOneLabel two;
  QueueTwoOfOneLabel(two);
  if (HasFatalFailure()) return;
  ports.reset();
  std::string text;
  ASSERT_TRUE(ReadFileText(folder + "/recibidos/ROSA.dst", text));
  EXPECT_EQ(text, "keep");
  std::vector<std::vector<uint8_t>> kept(2);
  ASSERT_TRUE(ReadFileBytes(folder + "/recibidos/ROSA-1.dst", kept[0], 1 << 20));
  ASSERT_TRUE(ReadFileBytes(folder + "/recibidos/ROSA-2.dst", kept[1], 1 << 20));
  // Each port's design whole, whichever was queued first.
  if (kept[0] != two.a) std::swap(kept[0], kept[1]);
  EXPECT_EQ(kept[0], two.a);
  EXPECT_EQ(kept[1], two.b);
  ::close(two.senderA);
  ::close(two.senderB);
}

// The forwards to the boxes at the close: the one going out and those waiting, and any handed on
// after the stop, are each held in the order they came and handed over once; no forward starts
// once stopped. The one going out may have reached its box only once its bytes started going.
TEST(ForwardQueue, WhatNeverReachedItsBoxIsHeldAtTheClose) {
  for (const bool bytesWent : {false, true}) {
    CForwardQueue queue;
    queue.Add({0, {1, 1}, "ROSA"});
    queue.Add({1, {2, 2}, "ROSA"});
    queue.Add({2, {3, 3}, "LIRIO"});
    const DesignForward* going = queue.StartNext();
    ASSERT_NE(going, nullptr);
    EXPECT_EQ(going->bytes, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(queue.StartNext(), nullptr) << "one forward at a time";
    if (bytesWent) queue.MarkBytesGoing();
    queue.Stop();
    EXPECT_FALSE(queue.IsGoing());
    queue.EndGoing();  // the cut forward's end, come late, drops nothing held
    queue.Add({3, {4, 4}, "CLAVEL"});
    EXPECT_EQ(queue.StartNext(), nullptr) << "stopped";
    const std::vector<HeldDesign> held = queue.TakeHeld();
    ASSERT_EQ(held.size(), 4u);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> expected = {
        {"ROSA", {1, 1}}, {"ROSA", {2, 2}}, {"LIRIO", {3, 3}}, {"CLAVEL", {4, 4}}};
    for (size_t i = 0; i < held.size(); ++i) {
      EXPECT_EQ(held[i].name, expected[i].first) << i;
      EXPECT_EQ(held[i].bytes, expected[i].second) << i;
      EXPECT_EQ(held[i].bMayHaveArrived, bytesWent && i == 0) << i;
      EXPECT_TRUE(held[i].refused.empty()) << i;
    }
    EXPECT_TRUE(queue.TakeHeld().empty()) << "each is held once";
  }
  // A forward that reached its box before the close is not held.
  CForwardQueue ended;
  ended.Add({0, {5}, "ROSA"});
  ASSERT_NE(ended.StartNext(), nullptr);
  ended.MarkBytesGoing();
  ended.EndGoing();
  EXPECT_TRUE(ended.TakeHeld().empty());
  // Nothing on its way: nothing held.
  EXPECT_TRUE(CForwardQueue().TakeHeld().empty());
}

// A forward that failed is held at once with why it failed, in the order the designs came, and the
// next one goes on; its box may have it only once its bytes started going. A failure reported for
// a forward the close already stopped holds it no second time, and gives it no reason.
TEST(ForwardQueue, AFailedForwardIsHeldOnceWithWhyItFailed) {
  const struct {
    const char* what;
    bool bytesWent;
    bool stoppedFirst;
    std::string failure;  // what the design is held with
  } cases[] = {
      {"refused before any byte went", false, false, "Connection refused"},
      {"its box hung up without its receipt", true, false, kTextClosedUnconfirmed},
      {"stopped before its bytes went, then failed", false, true, ""},
      {"stopped while its bytes went, then failed", true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CForwardQueue queue;
    queue.Add({0, {1, 1}, "ROSA"});
    queue.Add({1, {2, 2}, "LIRIO"});
    queue.Add({2, {3, 3}, "CLAVEL"});
    ASSERT_NE(queue.StartNext(), nullptr);
    if (c.bytesWent) queue.MarkBytesGoing();
    if (c.stoppedFirst) queue.Stop();
    queue.FailGoing(c.stoppedFirst ? "Conexión cerrada" : c.failure);
    EXPECT_FALSE(queue.IsGoing());
    const DesignForward* next = queue.StartNext();
    if (c.stoppedFirst) {
      EXPECT_EQ(next, nullptr);
    } else {
      ASSERT_NE(next, nullptr) << "a failure never holds up the next forward";
      EXPECT_EQ(next->name, "LIRIO");
    }
    const std::vector<HeldDesign> held = queue.TakeHeld();
    ASSERT_EQ(held.size(), 3u);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> expected = {
        {"ROSA", {1, 1}}, {"LIRIO", {2, 2}}, {"CLAVEL", {3, 3}}};
    for (size_t i = 0; i < held.size(); ++i) {
      EXPECT_EQ(held[i].name, expected[i].first) << i;
      EXPECT_EQ(held[i].bytes, expected[i].second) << i;
      EXPECT_EQ(held[i].bMayHaveArrived, c.bytesWent && i == 0) << i;
      EXPECT_EQ(held[i].failure, i == 0 ? c.failure : "") << i;
    }
    EXPECT_TRUE(queue.TakeHeld().empty()) << "each is held once";
  }
}
