/*
 * Tests that turn an embroidery design into the bytes sent to a machine, and that pick a route for
 * them. The buffer is a 512-byte header, then one 3-byte triplet per record, then the end mark 00
 * 00 F3; the tests check it against the golden helpers. The serial tests build a SerialFixture
 * whose pseudo-terminal stands for the machine's end of the cable, send through TransmitDesign or
 * TransmitCurrentDesign, read back every byte, and wait for the TransferRecorder to report how the
 * transfer ended. The network tests swap in a NetworkRecorder that keeps the buffer it is given
 * and answers as its flags say.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "links/SendBuffer.h"
#include "links/SendDispatcher.h"
#include "links/SerialTransmission.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/SerialDevices.h"
#include "support/GoldenDst.h"
#include "support/PtyPair.h"
#include "support/TempRoot.h"
#include "support/TransferRecorder.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

// Port number as the user sees it; the settings hold it zero-based, so the fixture stores 5 (see
// kPort - 1), just as index 14 later stands for COM15.
constexpr int kPort = 6;

// Keeps every message, every status line and the last send path, so tests can check both what the
// user was told and in what order.
class FeedbackRecorder : public ISendFeedback {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetStatusText(const std::string& text) override { status.push_back(text); }
  void SetSendFile(const std::string& path) override { sendFile = path; }
  std::vector<std::string> messages, status;
  std::string sendFile;
};

class NetworkRecorder : public INetworkRoute {
 public:
  bool IsConnected() const override { return connected; }
  bool IsSending() const override { return sending; }
  // Takes the buffer by value and stores it whole, so a test can compare it byte for byte; the
  // return value is whatever `accept` holds.
  bool SendDesign(std::vector<uint8_t> buffer) override {
    sent = std::move(buffer);
    return accept;
  }
  // Defaults describe a ready route: connected, idle, and accepting; tests flip one flag at a time
  // to reach each refusal.
  bool connected = true, sending = false, accept = true;
  std::vector<uint8_t> sent;
};

// Every kind of record: stitches in all directions and at the longest move, a jump, a bare colour
// change, a colour change that moves, a stop, and two closing records.
const std::vector<GoldenRecord> kRecords = {
    {0, 0, 0x80},    {10, 5, 0x80},   {-121, 121, 0x80}, {121, -121, 0x80}, {40, -41, 0x81},
    {-2, 13, 0x80},  {0, 0, 0xC0},    {7, -3, 0xC0},     {5, 5, 0xC1},      {-14, 14, 0x82},
    {1, -1, 0x80},   {60, 0, 0x01},   {33, 3, 0x80},     {0, 0, 0x80}};

// Members are built in declaration order, so `recorder` exists before `serial` takes its address,
// and is destroyed after it; moving `recorder` below `serial` would hand it a pointer to an object
// not yet built.
struct SerialFixture {
  TempRoot root;
  PtyPair pty{kPort};
  TransferRecorder recorder;
  CSerialTransmission serial{&recorder};
  FeedbackRecorder feedback;
  CEmbroideryDesign design;
  SendRoutes routes;

  // Picks the machine type by its index in kSerialMachineItems and gives the design a path, which
  // the status line and the Swf header text are built from.
  explicit SerialFixture(int machine) {
    serial.Settings().nPortIndex = kPort - 1;
    serial.Settings().OnMachineChanged(machine);
    routes.kind = RouteKind::Serial;
    routes.pSerial = &serial;
    design.m_strPath = "/designs/Rosa grande.dst";
  }
  // Waits up to 10 s for the expected count, then keeps reading until the line has been quiet for
  // 50 ms, so any extra byte ends up in the result and makes an equality check fail.
  std::vector<uint8_t> ReceiveAll(size_t expected) {
    auto bytes = pty.ReadExactly(expected, 10s);
    auto more = pty.ReadUntilQuiet(50ms);  // nothing beyond
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
  }
};

// Position of `name` in the machine list, or -1 when it is not there.
int MachineIndex(const std::string& name) {
  for (size_t i = 0; i < kSerialMachineItems.size(); ++i)
    if (name == kSerialMachineItems[i]) return static_cast<int>(i);
  return -1;
}

// Takes `a` by value so it can append to it and return it without touching the caller's vector.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(SendBuffer, FollowsTheRecordRules) {
  CEmbroideryDesign design;
  MakeDesign(design, kRecords);
  const std::vector<uint8_t> buffer = BuildSendBuffer(design);
  auto golden = GoldenBuffer(kRecords);
  EXPECT_EQ(buffer, golden);
  // The buffer reserves room beyond what it uses: with 14 records the capacity must reach 3 * 14 +
  // 1536 - 6 = 1572 bytes.
  EXPECT_GE(buffer.capacity(), 3 * kRecords.size() + 1536 - 6);
  // The colour change that moves (record 7) is a normal triplet with bit 6, not 00 00 C3.
  const size_t at = 512 + 3 * 7;
  // Record 7 starts at 512 + 3 * 7 = 533; in its third byte only bit 6 may be set under mask 0xC0,
  // and its first byte carries the move, so it is not written as 00 00 C3.
  EXPECT_EQ(buffer[at + 2] & 0xC0, 0x40);
  EXPECT_NE(buffer[at], 0);
}

TEST(SendBuffer, TwoRecordsBothGoOut) {
  CEmbroideryDesign design;
  MakeDesign(design, {{3, 3, 0x80}, {0, 0, 0x80}});
  const std::vector<uint8_t> buffer = BuildSendBuffer(design);
  std::vector<uint8_t> expected(512, 0);
  // Two records give 512 + 3 + 3 + 3 = 521 bytes, header and end mark included.
  expected = Concat(Concat(expected, GoldenTriplet(3, 3, false, false)), GoldenTriplet(0, 0, false, false));
  expected.insert(expected.end(), {0, 0, 0xF3});
  EXPECT_EQ(buffer, expected);
}

TEST(SendBuffer, LongMoveGoesAsLeadingJumps) {
  CEmbroideryDesign design;
  MakeDesign(design, {{200, -30, 0x80}});
  const std::vector<uint8_t> buffer = BuildSendBuffer(design);
  // A move of (200, -30) is beyond one triplet, so it goes out as two halves of (100, -15), the
  // first flagged as a jump and the second as the stitch itself.
  auto expected = Concat(GoldenTriplet(100, -15, true, false), GoldenTriplet(100, -15, false, false));
  expected.insert(expected.begin(), 512, 0);
  expected.insert(expected.end(), {0, 0, 0xF3});
  EXPECT_EQ(buffer, expected);
}

TEST(SendBuffer, AppendSendByteWritesAtTheLength) {
  CEmbroideryDesign design;
  MakeDesign(design, {{1, 1, 0x80}, {0, 0, 0x80}});
  std::vector<uint8_t> buffer = BuildSendBuffer(design);
  AppendSendByte(buffer, 0xAB);
  // From the 521 bytes of a two-record buffer, the appended byte lands at index 521 and the size
  // becomes 522.
  EXPECT_EQ(buffer.size(), 522u);
  EXPECT_EQ(buffer.at(521), 0xAB);
}

TEST(SendBuffer, DisplayName) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\Mis Bordados 2024\\Maquinas\\1\\NOP_2024_05_01_10_30_3_Ana_flor.dst", "flor.dst"},
      {"/root/Mis Bordados 2024/maquinas/2/RDY_a_b_Rosa.DST", "Rosa.DST"},
      {"C:\\Bordados\\Rosa_grande.dst", "Rosa_grande.dst"},
      {"/home/u/designs/a very long design name.dst", "a very long desi"},
      {"Star.DST", "Star.DST"},
  };
  // The folder is dropped; so is the prefix up to the last underscore in the NOP_ and RDY_ job
  // names, but not in an ordinary name such as Rosa_grande.dst; names longer than 16 characters
  // are cut to 16, as "a very long desi" shows.
  for (const auto& c : cases) EXPECT_EQ(SendDisplayName(c.path), c.name) << c.path;
}

TEST(SendBuffer, SerialForms) {
  EXPECT_EQ(SerialFormFor("Tajima"), SerialForm::Buffer);
  EXPECT_EQ(SerialFormFor("Happy"), SerialForm::Buffer);
  EXPECT_EQ(SerialFormFor("Barudan"), SerialForm::BarudanFile);
  EXPECT_EQ(SerialFormFor("Barudan_DS"), SerialForm::BarudanFile);
  EXPECT_EQ(SerialFormFor("Swf"), SerialForm::SwfHeader);
  // The match is on the whole name: "Tajima_TMBE" gets no form even though it begins with
  // "Tajima".
  for (const char* none : {"Brother", "Beija", "Ultramatic", "", "Tajima_TMBE"})
    EXPECT_EQ(SerialFormFor(none), SerialForm::None) << none;
}

// The bytes that reach the far end of the cable, machine type by machine type.
TEST(SerialSend, TajimaAndHappyGetTheBufferAndTheTrailer) {
  for (const char* machine : {"Tajima", "Happy"}) {
    SCOPED_TRACE(machine);
    SerialFixture f(MachineIndex(machine));
    MakeDesign(f.design, kRecords);
    SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
    ASSERT_TRUE(result.bStarted) << result.message;
    auto expected = GoldenBuffer(kRecords);
    // Tajima and Happy get the buffer unchanged, followed by 180 zero bytes.
    expected.insert(expected.end(), 180, 0);
    EXPECT_EQ(f.ReceiveAll(expected.size()), expected);
    EXPECT_EQ(f.recorder.WaitForEnd(5s), TransferEnd::Completed);
    // The status shows the display name, while the full path goes to SetSendFile.
    EXPECT_EQ(f.feedback.status.back(), "Enviando el bordado Rosa grande.dst");
    EXPECT_EQ(f.feedback.sendFile, "/designs/Rosa grande.dst");
    EXPECT_TRUE(f.feedback.messages.empty());
  }
}

TEST(SerialSend, BarudanGetsTheJobFileAfterItsLeadByte) {
  for (const char* machine : {"Barudan", "Barudan_DS"}) {
    SCOPED_TRACE(machine);
    SerialFixture f(MachineIndex(machine));
    MakeDesign(f.design, kRecords);
    // The job file the work-order pane wrote: a header and its own records.
    std::vector<uint8_t> jobFile(512, ' ');
    // A 512-byte job header padded with spaces, with its own records after it; the header never
    // reaches the machine.
    std::memcpy(jobFile.data(), "LA:JOB", 6);
    auto records = GoldenBuffer(kRecords);
    jobFile.insert(jobFile.end(), records.begin() + 512, records.end());
    ASSERT_TRUE(MakeDirectories(ProcessTempFolder()));
    ASSERT_TRUE(WriteFileAtomic(TempDesignPath(), jobFile));

    ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
    // Barudan gets 179 zeros and the lead byte 0x83 (180 bytes in place of the 512-byte header),
    // then the job file's records, then the same 180-zero trailer.
    std::vector<uint8_t> expected(179, 0);
    expected.push_back(0x83);
    expected.insert(expected.end(), jobFile.begin() + 512, jobFile.end());
    expected.insert(expected.end(), 180, 0);
    EXPECT_EQ(f.ReceiveAll(expected.size()), expected);
  }
}

TEST(SerialSend, BarudanWithoutItsJobFileIsRefused) {
  SerialFixture f(MachineIndex("Barudan"));
  MakeDesign(f.design, kRecords);
  // No job file was written at TempDesignPath, so the send is refused before the port is opened
  // and nothing reaches the line.
  SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
  EXPECT_FALSE(result.bStarted);
  EXPECT_EQ(result.refusal, SendRefusal::NoJobFile);
  EXPECT_FALSE(f.serial.IsSending());
  EXPECT_TRUE(f.pty.ReadUntilQuiet(50ms).empty());
}

// The same job gives every machine type the same stitches, its last one included: the Barudan
// forms take the job file the work order writes, the others the transmission buffer.
TEST(SerialSend, EveryMachineTypeGetsTheLastStitch) {
  std::vector<GoldenRecord> records = kRecords;
  records.push_back({17, -9, 0x80});  // a last stitch no other record looks like
  const std::vector<uint8_t> last = GoldenTriplet(17, -9, false, false);
  const std::vector<uint8_t> endMark = {0, 0, 0xF3};
  for (const char* machine : {"Tajima", "Happy", "Swf", "Barudan", "Barudan_DS"}) {
    SCOPED_TRACE(machine);
    SerialFixture f(MachineIndex(machine));
    MakeDesign(f.design, records);
    CEmbroideryDesign job;
    MakeDesign(job, records);
    CDesignBuffers buffers;
    ASSERT_TRUE(MakeDirectories(ProcessTempFolder()));
    ASSERT_TRUE(WriteFileAtomic(TempDesignPath(), job.WriteDstForJob(CJobHeader{}, buffers)));
    ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
    // Swf gets no trailer; a name beginning with "Barudan" gets the 180-byte lead in place of the
    // header.
    const size_t trailer = std::string(machine) == "Swf" ? 0 : 180;
    const size_t lead = std::string(machine).rfind("Barudan", 0) == 0 ? 180 : 512;
    // A colour change that moves is one record in the buffer and two in the job file.
    auto received = f.ReceiveAll(lead + 3 * records.size() + 3 + trailer);
    ASSERT_GE(received.size(), lead + 3 * records.size() + 3 + trailer);
    // The end is measured from the back of what arrived, since the start differs by machine form;
    // the last stitch must sit just before the end mark.
    const size_t endAt = received.size() - trailer - 3;
    EXPECT_TRUE(std::equal(endMark.begin(), endMark.end(), received.begin() + endAt));
    EXPECT_TRUE(std::equal(last.begin(), last.end(), received.begin() + endAt - 3));
    EXPECT_EQ(f.recorder.WaitForEnd(5s), TransferEnd::Completed);
  }
}

TEST(SerialSend, SwfGetsTheTextHeaderAndNoTrailer) {
  SerialFixture f(MachineIndex("Swf"));
  MakeDesign(f.design, kRecords);
  ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
  auto expected = GoldenBuffer(kRecords);
  // The expected header is all spaces, with the DST header text written over it for the display
  // name, not the full path.
  std::fill_n(expected.begin(), 512, ' ');
  CEmbroideryDesign probe;
  MakeDesign(probe, kRecords);
  probe.WriteDstHeaderText(expected.data(), "Rosa grande.dst");
  auto received = f.ReceiveAll(expected.size());
  EXPECT_EQ(received, expected);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0], 'L');
  EXPECT_EQ(std::string(received.begin(), received.begin() + 19), "LA:Rosa grande.dst ");
  // No trailer for Swf, so the last byte on the line is the end mark's 0xF3.
  EXPECT_EQ(received.back(), 0xF3);
}

TEST(SerialSend, MachinesWithNoSerialFormAreRefusedAndNothingGoesOut) {
  for (const char* machine : {"Brother", "Beija", "Ultramatic", ""}) {
    SCOPED_TRACE(machine);
    SerialFixture f(MachineIndex(machine));
    MakeDesign(f.design, kRecords);
    SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
    // Refused with exactly one message, and the port never starts sending.
    EXPECT_FALSE(result.bStarted);
    EXPECT_EQ(result.refusal, SendRefusal::NoSerialForm);
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_FALSE(f.serial.IsSending());
    EXPECT_TRUE(f.pty.ReadUntilQuiet(50ms).empty());
  }
}

TEST(SerialSend, LargestDesignIsAcceptedAndOneMoreRecordIsRefused) {
  // 166666 records are accepted and 166667 refused, so the size limit lies between 500513 and
  // 500516 bytes of buffer.
  std::vector<GoldenRecord> records(166666, GoldenRecord{1, -1, 0x80});
  {
    SerialFixture f(MachineIndex("Tajima"));
    MakeDesign(f.design, records);
    SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
    ASSERT_TRUE(result.bStarted) << result.message;
    auto expected = GoldenBuffer(records);
    expected.insert(expected.end(), 180, 0);
    // 512 + 3 * 166666 + 3 + 180 = 500693 bytes on the line.
    EXPECT_EQ(expected.size(), 512u + 3 * 166666 + 3 + 180);
    EXPECT_EQ(f.ReceiveAll(expected.size()), expected);
    EXPECT_EQ(f.recorder.WaitForEnd(5s), TransferEnd::Completed);
  }
  records.push_back({1, -1, 0x80});
  SerialFixture f(MachineIndex("Tajima"));
  MakeDesign(f.design, records);
  SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
  EXPECT_FALSE(result.bStarted);
  EXPECT_EQ(result.refusal, SendRefusal::TooLarge);
  EXPECT_EQ(f.feedback.messages, std::vector<std::string>{"Archivo muy grande"});
  EXPECT_TRUE(f.pty.ReadUntilQuiet(50ms).empty());
}

TEST(SerialSend, TwoRecordDesignSendsHeaderBothRecordsEndMarkAndTrailer) {
  SerialFixture f(MachineIndex("Tajima"));
  MakeDesign(f.design, {{5, 5, 0x80}, {0, 0, 0x80}});
  ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
  std::vector<uint8_t> expected(512, 0);
  expected = Concat(Concat(expected, GoldenTriplet(5, 5, false, false)), GoldenTriplet(0, 0, false, false));
  expected.insert(expected.end(), {0, 0, 0xF3});
  expected.insert(expected.end(), 180, 0);
  EXPECT_EQ(f.ReceiveAll(expected.size()), expected);
}

TEST(SerialSend, PortThatDoesNotExistIsRefusedWithTheReason) {
  SerialFixture f(MachineIndex("Tajima"));
  f.serial.Settings().nPortIndex = 14;
  // Index 14 names device 15; the path points nowhere, so opening the port fails and the refusal
  // message starts with COM15.
  SetSerialDevicePath(15, "/dev/tolvarine-no-port");
  MakeDesign(f.design, kRecords);
  SendResult result = TransmitDesign(f.design, f.routes, f.feedback);
  // The device path is reset before the first ASSERT, which could otherwise return and leave it
  // set for later tests.
  SetSerialDevicePath(15, "");
  EXPECT_FALSE(result.bStarted);
  EXPECT_EQ(result.refusal, SendRefusal::NoLink);
  ASSERT_EQ(f.feedback.messages.size(), 1u);
  EXPECT_EQ(f.feedback.messages[0].rfind("No hay Enlace\nCOM15", 0), 0u) << f.feedback.messages[0];
}

TEST(SerialSend, SecondSendWhileSendingIsRefusedAsBusy) {
  SerialFixture f(MachineIndex("Tajima"));
  // 100000 records and no reader on the other end keep the first transfer under way while the
  // second send is tried.
  std::vector<GoldenRecord> records(100000, GoldenRecord{1, 1, 0x80});
  MakeDesign(f.design, records);
  ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
  CEmbroideryDesign other;
  MakeDesign(other, kRecords);
  SendResult again = TransmitCurrentDesign(other, f.design, f.routes, f.feedback);
  EXPECT_EQ(again.refusal, SendRefusal::Busy);
  EXPECT_EQ(f.feedback.messages.back(), "Transmisión en proceso, No es posible enviar en este momento");
  EXPECT_TRUE(f.serial.IsSending());
  // Stopping records exactly one end, Stopped, and no other.
  f.serial.StopTransmission();
  EXPECT_EQ(f.recorder.Ends(), std::vector<TransferEnd>{TransferEnd::Stopped});
}

TEST(SerialSend, FarEndClosedMidTransferFailsClearly) {
  SerialFixture f(MachineIndex("Tajima"));
  std::vector<GoldenRecord> records(150000, GoldenRecord{2, 2, 0x80});
  MakeDesign(f.design, records);
  ASSERT_TRUE(TransmitDesign(f.design, f.routes, f.feedback).bStarted);
  // A slice is read first so the transfer is surely running when the far end closes.
  f.pty.ReadExactly(2000, 2s);
  f.pty.CloseMaster();
  EXPECT_EQ(f.recorder.WaitForEnd(5s), TransferEnd::LineLost);
  // A lost line must come with a detail text, not just its end kind.
  EXPECT_FALSE(f.recorder.Detail().empty());
  EXPECT_FALSE(f.serial.IsSending());
}

TEST(SerialSend, SampleDesignFromAWorkOrderArrivesWhole) {
  SerialFixture f(MachineIndex("Tajima"));
  CEmbroideryDesign workOrder;
  CDesignBuffers buffers;
  ASSERT_TRUE(workOrder.OpenFile(SamplePath("star/Star.DST"), buffers)) << workOrder.LastError();
  std::vector<GoldenRecord> records;
  // Expected records are rebuilt from the loaded moves and flags, so the golden buffer matches the
  // sample file exactly.
  for (unsigned i = 0; i < workOrder.m_nStitches; ++i)
    records.push_back({workOrder.m_pMoves[i].dx, workOrder.m_pMoves[i].dy, workOrder.m_pFlags[i]});
  // The work-order design is passed as the first argument and the fixture's design as the send
  // design; the status then names Star.DST.
  SendResult result = TransmitCurrentDesign(workOrder, f.design, f.routes, f.feedback);
  ASSERT_TRUE(result.bStarted) << result.message;
  auto expected = GoldenBuffer(records);
  expected.insert(expected.end(), 180, 0);
  EXPECT_EQ(f.ReceiveAll(expected.size()), expected);
  EXPECT_EQ(f.recorder.WaitForEnd(5s), TransferEnd::Completed);
  EXPECT_EQ(f.feedback.status.back(), "Enviando el bordado Star.DST");
}

// The network route chosen, with a recorder behind it.
struct NetworkFixture {
  FeedbackRecorder feedback;
  NetworkRecorder network;
  SendRoutes routes;
  // Only the network pointer is set; the serial pointer stays unset, as
  // OnlyTheChosenKindsRouteIsUsed relies on.
  NetworkFixture() {
    routes.kind = RouteKind::Network;
    routes.pNetwork = &network;
  }
};

TEST(SendDispatcher, WorkOrderWithoutADesignIsRefused) {
  NetworkFixture f;
  auto& [feedback, network, routes] = f;
  CEmbroideryDesign empty, send;
  // A design with no stitches is refused with the message that asks the user to pick one.
  SendResult result = TransmitCurrentDesign(empty, send, routes, feedback);
  EXPECT_EQ(result.refusal, SendRefusal::NoDesign);
  EXPECT_EQ(feedback.messages, std::vector<std::string>{"Escoja el Bordado a Transmitir\ne intentelo de nuevo"});
}

TEST(SendDispatcher, NetworkRouteGetsTheWholeBuffer) {
  NetworkFixture f;
  auto& [feedback, network, routes] = f;
  CEmbroideryDesign workOrder, send;
  MakeDesign(workOrder, kRecords);
  workOrder.m_strPath = "C:\\Bordados\\flor.dst";
  ASSERT_TRUE(TransmitCurrentDesign(workOrder, send, routes, feedback).bStarted);
  // The network route gets the buffer as it is, with no trailer.
  EXPECT_EQ(network.sent, GoldenBuffer(kRecords));
  // TransmitCurrentDesign loads the work-order design into the send design before sending.
  EXPECT_EQ(send.m_nStitches, workOrder.m_nStitches);

  network.connected = false;
  SendResult offline = TransmitCurrentDesign(workOrder, send, routes, feedback);
  EXPECT_EQ(offline.refusal, SendRefusal::NoLink);
  network.connected = true;
  // `accept` stays false from here on, yet the Busy case below still wins, so the busy check comes
  // before any attempt to send.
  network.accept = false;
  EXPECT_EQ(TransmitCurrentDesign(workOrder, send, routes, feedback).refusal,
            SendRefusal::StartFailed);
  EXPECT_EQ(feedback.status.back(), kTextStartFailed);  // not "Enviando el bordado ..."
  network.sending = true;
  EXPECT_EQ(TransmitCurrentDesign(workOrder, send, routes, feedback).refusal, SendRefusal::Busy);
}

TEST(SendDispatcher, NoRouteChosenIsRefused) {
  FeedbackRecorder feedback;
  CEmbroideryDesign design;
  MakeDesign(design, kRecords);
  // A default SendRoutes has no kind and no route pointers, which gives NoRoute and one message.
  SendResult result = TransmitDesign(design, SendRoutes{}, feedback);
  EXPECT_FALSE(result.bStarted);
  EXPECT_EQ(result.refusal, SendRefusal::NoRoute);
  EXPECT_EQ(feedback.messages.size(), 1u);
}

TEST(SendDispatcher, OnlyTheChosenKindsRouteIsUsed) {
  // A network route stands ready behind every case; only the network kind may reach it.
  const struct {
    RouteKind kind;
    SendRefusal refusal;
  } cases[] = {
      {RouteKind::None, SendRefusal::NoRoute},
      {RouteKind::Serial, SendRefusal::NoRoute},
      {RouteKind::Parallel, SendRefusal::NoRoute},
      {RouteKind::Network, SendRefusal::None},
  };
  // The Serial and Parallel kinds fail with NoRoute because their pointers are unset; the network
  // route must not be used in their place, and `sent` stays empty.
  for (const auto& c : cases) {
    NetworkFixture f;
    f.routes.kind = c.kind;
    CEmbroideryDesign workOrder, send;
    MakeDesign(workOrder, kRecords);
    SendResult result = TransmitCurrentDesign(workOrder, send, f.routes, f.feedback);
    EXPECT_EQ(result.refusal, c.refusal) << static_cast<int>(c.kind);
    EXPECT_EQ(result.bStarted, c.refusal == SendRefusal::None) << static_cast<int>(c.kind);
    EXPECT_EQ(f.network.sent.empty(), !result.bStarted) << static_cast<int>(c.kind);
  }
}
