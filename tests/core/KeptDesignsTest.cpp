// Received designs the close keeps: in the program folder's own "recibidos" folder, which the
// close's deletion of design files never reaches, each under its name or a free one beside it,
// and named to the user: those that never reached their box apart from those the box may have
// taken. A design still arriving at the close is taken as it stands; a DAT design is kept as its
// DST conversion.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "designs/EmbroideryDesign.h"
#include "designs/MachineFormats.h"
#include "links/ClientSocket.h"
#include "links/DesignReception.h"
#include "links/ForwardQueue.h"
#include "links/KeptDesigns.h"
#include "links/ListeningPorts.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> Bytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes, 1 << 20)) << path;
  return bytes;
}

// A DST design as a sender writes it: a blank header, `stitches` records of one small move, and,
// when `ended`, the end record 00 00 F3.
std::vector<uint8_t> Dst(uint8_t stitches, bool ended = true) {
  std::vector<uint8_t> bytes(512, ' ');
  for (uint8_t i = 0; i < stitches; ++i) bytes.insert(bytes.end(), {0x01, 0x00, 0x03});
  if (ended) bytes.insert(bytes.end(), {0x00, 0x00, 0xF3});
  return bytes;
}

// A design the close holds, on its way to its box when `mayHaveArrived`.
HeldDesign Held(const std::string& name, std::vector<uint8_t> bytes, bool mayHaveArrived = false) {
  HeldDesign design;
  design.name = name;
  design.bytes = std::move(bytes);
  design.bMayHaveArrived = mayHaveArrived;
  return design;
}
HeldDesign Refused(const std::string& name, const std::string& why) {
  HeldDesign design = Held(name, {});
  design.refused = why;
  return design;
}
// A design whose forward failed for `why`, after its bytes went out when `bytesWent`.
HeldDesign Failed(const std::string& name, std::vector<uint8_t> bytes, bool bytesWent, const std::string& why) {
  HeldDesign design = Held(name, std::move(bytes), bytesWent);
  design.failure = why;
  return design;
}

class KeptDesignsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MakeDirectories(program)); }
  void TearDown() override {
    for (int fd : senders) ::close(fd);
  }
  // A sender writes `bytes` to listening port `index` and stays open to the end (a sender that
  // hangs up is no design still arriving); the ports read them all on a clock standing at `now`.
  void SendAndRead(CListeningPorts& ports, int index, const std::vector<uint8_t>& bytes,
                   ReceiveClock::time_point now) {
    const int fd = ::open(ports.LinkPlace(index).c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    senders.push_back(fd);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // A pseudo-terminal hands written bytes over a little later.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (ports.GatheredBytes(index) < bytes.size() && std::chrono::steady_clock::now() < deadline) {
      ports.Poll(now);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(ports.GatheredBytes(index), bytes.size());
  }
  TempRoot root;
  std::string program = root / "Tolvarine";
  std::string kept = JoinPath(program, "recibidos");
  std::vector<int> senders;
};

}  // namespace

// The message for each mix of kinds: the ones that surely never arrived keep the close's old
// sentence, the cut one has its own, and the folder they stay in closes the message.
TEST_F(KeptDesignsTest, TheMessageNamesEachKindAndTheFolder) {
  const std::string folderLine = "\n\nQuedan en " + kept + " hasta que usted los borre.";
  struct Case {
    std::vector<HeldDesign> held;
    std::string text;
  };
  const std::vector<uint8_t> rosa = Dst(1), lirio = Dst(2), cut = Dst(3, false), clavel = Dst(4);
  const std::string incomplete = std::string(" (") + kTextMayBeIncomplete + ")";
  const std::vector<Case> cases = {
      {{}, ""},
      {{Held("ROSA", rosa), Held("LIRIO", lirio)},
       std::string(kTextNotForwarded) + ":\nROSA: guardado en " + kept + "/ROSA.dst\nLIRIO: guardado en " + kept +
           "/LIRIO.dst" + folderLine},
      {{Held("ROSA", rosa, true)},
       std::string(kTextMayHaveArrived) + ":\nROSA: guardado en " + kept + "/ROSA.dst" + folderLine},
      // The cut one came first, yet the ones that surely never arrived are named first.
      {{Held("ROSA", rosa, true), Held("LIRIO", lirio)},
       std::string(kTextNotForwarded) + ":\nLIRIO: guardado en " + kept + "/LIRIO.dst\n\n" + kTextMayHaveArrived +
           ":\nROSA: guardado en " + kept + "/ROSA.dst" + folderLine},
      // One whose bytes are not whole is named with the reason; with nothing kept, no folder line.
      {{Refused("ENORME", kTextBadLength)},
       std::string(kTextNotForwarded) + ":\nENORME: no se guardó: " + kTextBadLength},
      // One whose records never reach their end is said to be maybe incomplete, in its line and its
      // file's name, and the user is asked to check it.
      {{Held("ROSA", rosa), Held("LIRIO", cut)},
       std::string(kTextNotForwarded) + ":\nROSA: guardado en " + kept + "/ROSA.dst\nLIRIO" + incomplete +
           ": guardado en " + kept + "/LIRIO" + incomplete + ".dst" + folderLine + "\n" + kTextCheckIncomplete},
      // A forward that failed before any of its bytes went surely never arrived, and is named with
      // why it failed.
      {{Failed("ROSA", rosa, false, "Connection refused"), Held("LIRIO", lirio)},
       std::string(kTextNotForwarded) + ":\nROSA: guardado en " + kept + "/ROSA.dst (Connection refused)\nLIRIO: " +
           "guardado en " + kept + "/LIRIO.dst" + folderLine},
      // Every kind at once, each under its heading in their order, whatever the order they came in:
      // one whose bytes went and whose box never confirmed them has a heading of its own.
      {{Failed("ROSA", rosa, true, kTextClosedUnconfirmed), Held("LIRIO", lirio, true),
        Failed("CLAVEL", clavel, false, "Connection refused"), Held("NARDO", cut)},
       std::string(kTextNotForwarded) + ":\nCLAVEL: guardado en " + kept + "/CLAVEL.dst (Connection refused)\nNARDO" +
           incomplete + ": guardado en " + kept + "/NARDO" + incomplete + ".dst\n\n" + kTextMayHaveArrived +
           ":\nLIRIO: guardado en " + kept + "/LIRIO.dst\n\n" + kTextSentUnconfirmed + ":\nROSA: guardado en " + kept +
           "/ROSA.dst (" + kTextClosedUnconfirmed + ")" + folderLine + "\n" + kTextCheckIncomplete},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::filesystem::remove_all(kept);  // each case's names are free
    EXPECT_EQ(KeepHeldDesigns(program, cases[i].held), cases[i].text) << "case " << i;
  }
}

// Designs of one label each keep a file of their own, beside a file of that name from before,
// which is never replaced; the close's deletion of the program folder's designs leaves them.
TEST_F(KeptDesignsTest, EachUnderAFreeNameAndNoCloseDeletesThem) {
  ASSERT_TRUE(MakeDirectories(kept));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, "ROSA.dst"), std::string_view("another")));
  const std::string text =
      KeepHeldDesigns(program, {Held("ROSA", Dst(1), true), Held("ROSA", Dst(2)), Held("LIRIO", Dst(3))});
  EXPECT_NE(text.find("ROSA: guardado en " + kept + "/ROSA-1.dst"), std::string::npos) << text;
  EXPECT_NE(text.find("ROSA: guardado en " + kept + "/ROSA-2.dst"), std::string::npos) << text;
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-1.dst")), Dst(1));
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-2.dst")), Dst(2));
  std::string other;
  ASSERT_TRUE(ReadFileText(JoinPath(kept, "ROSA.dst"), other));
  EXPECT_EQ(other, "another");
  // Two closes later they are all still there.
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "temp.dst"), std::string_view("temporary")));
  for (int close = 0; close < 2; ++close) DeleteDesignFilesIn(program);
  EXPECT_FALSE(FileExists(JoinPath(program, "temp.dst")));
  for (const char* name : {"ROSA.dst", "ROSA-1.dst", "ROSA-2.dst", "LIRIO.dst"})
    EXPECT_TRUE(FileExists(JoinPath(kept, name))) << name;
}

// The kept folder is found whatever its case; a program folder that is gone is not made again,
// and the design is named with the reason.
TEST_F(KeptDesignsTest, TheFolderWhateverItsCaseAndNoneWithoutTheProgramFolder) {
  ASSERT_TRUE(MakeDirectories(JoinPath(program, "Recibidos")));
  EXPECT_EQ(KeptDesignsFolder(program), JoinPath(program, "Recibidos"));
  std::string path, error;
  ASSERT_TRUE(KeepReceivedDesign(program, "ROSA", ".dst", std::vector<uint8_t>{7}, path, error)) << error;
  EXPECT_EQ(path, JoinPath(program, "Recibidos/ROSA.dst"));

  const std::string gone = root / "gone";
  EXPECT_FALSE(KeepReceivedDesign(gone, "ROSA", ".dst", std::vector<uint8_t>{7}, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DirectoryExists(gone));
  const std::string text = KeepHeldDesigns(gone, {Held("ROSA", Dst(1))});
  EXPECT_EQ(text.rfind(std::string(kTextNotForwarded) + ":\nROSA: no se guardó: ", 0), 0u) << text;
}

// At the close the ports hand over every design not handed on: the complete ones waiting their
// turn first, then one whose bytes arrived less than 2 s before (its silence not over), as it
// stands; the ports then hold nothing more.
TEST_F(KeptDesignsTest, TheListeningPortsHandOverWhatWaitsAndWhatIsStillArriving) {
  CListeningPorts ports(program);
  std::vector<std::string> messages;
  ports.message = [&](const std::string& text) { messages.push_back(text); };
  ASSERT_TRUE(ports.OpenListeningPort(10));
  ASSERT_TRUE(ports.OpenListeningPort(11));
  auto design = [](const std::string& label, size_t stitches, uint8_t fill) {
    std::vector<uint8_t> bytes(512, ' ');
    const std::string head = "LA:" + label + "\r";
    std::copy(head.begin(), head.end(), bytes.begin());
    bytes.insert(bytes.end(), stitches, fill);
    return bytes;
  };
  const std::vector<uint8_t> complete = design("ROSA", 300, 0x11);
  const std::vector<uint8_t> arriving = design("LIRIO", 700, 0x22);
  const auto t = ReceiveClock::now();
  SendAndRead(ports, 0, complete, t);
  if (HasFatalFailure()) return;
  ports.Poll(t + 2100ms);
  ASSERT_EQ(ports.QueuedDesigns(), 1u);
  SendAndRead(ports, 1, arriving, t + 2100ms);
  if (HasFatalFailure()) return;
  const std::vector<HeldDesign> held = ports.TakeUnhandedDesigns(t + 2500ms);
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].name, "ROSA");
  EXPECT_TRUE(held[0].bytes == complete);
  EXPECT_EQ(held[1].name, "LIRIO");
  EXPECT_TRUE(held[1].bytes == arriving) << held[1].bytes.size();
  for (const HeldDesign& h : held) {
    EXPECT_FALSE(h.bMayHaveArrived);
    EXPECT_TRUE(h.refused.empty());
  }
  EXPECT_EQ(ports.QueuedDesigns(), 0u);
  EXPECT_EQ(ports.GatheredBytes(1), 0u);
  EXPECT_TRUE(ports.TakeUnhandedDesigns(t + 2600ms).empty()) << "each is handed over once";
  EXPECT_TRUE(messages.empty());
}

// Whether a received design is whole: its records, read as its format's reader reads them, reach
// their end mark, whatever follows it; bytes too short for a header are never whole.
TEST(ReceivedDesignWhole, OnlyADesignWhoseRecordsReachTheirEnd) {
  std::vector<uint8_t> withEof = Dst(2);
  withEof.push_back(0x1A);
  std::vector<uint8_t> cutInARecord = Dst(2, false);
  cutInARecord.insert(cutInARecord.end(), {0x00, 0x00});
  std::vector<uint8_t> endInTheHeader = Dst(2, false);
  endInTheHeader[509] = 0xF3;  // a header byte is no record
  // DAT: the end is F8 00 00 or any flag byte with bit 7 clear; 00 00 00 records are skipped.
  std::vector<uint8_t> datWithEof = SentDat("ROSA", 40);
  datWithEof.insert(datWithEof.end(), 64, 0x1A);
  std::vector<uint8_t> datEndedByAFlag = SentDat("ROSA", 40, false);
  datEndedByAFlag.insert(datEndedByAFlag.end(), {0x00, 0x00, 0x00, 0x10, 0x00, 0x00});
  std::vector<uint8_t> datOnlySkipped = SentDat("ROSA", 40, false);
  datOnlySkipped.insert(datOnlySkipped.end(), {0x00, 0x00, 0x00});
  std::vector<uint8_t> datCutInARecord = SentDat("ROSA", 40, false);
  datCutInARecord.insert(datCutInARecord.end(), {0x80, 0x01});
  std::vector<uint8_t> datUnreadable = SentDat("ROSA", 40, false);
  std::fill(datUnreadable.begin() + 129, datUnreadable.begin() + 129 + 3, 0x00);
  datUnreadable[129 + 3] = 0x10;  // ends before its first stitch: no design at all
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool whole;
  } cases[] = {
      {"ended", Dst(2), true},
      {"ended, then an end-of-file byte", withEof, true},
      {"no end record", Dst(2, false), false},
      {"cut inside a record", cutInARecord, false},
      {"the end only in the header", endInTheHeader, false},
      {"the header alone", std::vector<uint8_t>(512, ' '), false},
      {"nothing", {}, false},
      {"a DAT design ended", SentDat("ROSA", 40), true},
      {"a DAT design ended, then end-of-file bytes", datWithEof, true},
      {"a DAT design ended by a flag byte with bit 7 clear", datEndedByAFlag, true},
      {"a DAT design cut after its records", SentDat("ROSA", 40, false), false},
      {"a DAT design cut after an empty record", datOnlySkipped, false},
      {"a DAT design cut inside a record", datCutInARecord, false},
      {"a DAT design with no stitch before its end", datUnreadable, false},
  };
  for (const Case& c : cases) {
    if (std::string_view(c.what).find("DAT") != std::string_view::npos) {
      EXPECT_TRUE(IsDatDesign(c.bytes)) << c.what;
    }
    EXPECT_EQ(IsWholeReceivedDesign(c.bytes), c.whole) << c.what;
  }
}

// A kept design takes the colours its file in the program folder has, under its kept name; a
// design whose label's file now holds another design's bytes takes none.
TEST_F(KeptDesignsTest, AKeptDesignTakesItsColoursAlong) {
  const std::vector<uint8_t> colours(1020, 0x44), older(1020, 0x55);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "ROSA.dst"), Dst(1)));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "ROSA.edr"), colours));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "LIRIO.dst"), Dst(5)));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "LIRIO.edr"), older));
  // A link in a colour file's place leads anywhere: it is not taken.
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "CLAVEL.dst"), Dst(3)));
  ASSERT_TRUE(WriteFileAtomic(root / "secreto.txt", std::string_view("not a colour file")));
  std::filesystem::create_symlink(root / "secreto.txt", JoinPath(program, "CLAVEL.edr"));
  ASSERT_TRUE(MakeDirectories(kept));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, "ROSA.dst"), std::string_view("another")));

  const std::string text = KeepHeldDesigns(
      program, {Held("ROSA", Dst(1), true), Held("LIRIO", Dst(2)), Held("CLAVEL", Dst(3))});
  EXPECT_EQ(Bytes(JoinPath(kept, "CLAVEL.dst")), Dst(3));
  EXPECT_FALSE(FileExists(JoinPath(kept, "CLAVEL.edr")));
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-1.dst")), Dst(1));
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-1.edr")), colours) << text;
  EXPECT_FALSE(FileExists(JoinPath(kept, "ROSA.edr")));
  EXPECT_EQ(Bytes(JoinPath(kept, "LIRIO.dst")), Dst(2));
  EXPECT_FALSE(FileExists(JoinPath(kept, "LIRIO.edr"))) << "the colours of the design saved over it";
  EXPECT_EQ(text.find("colores"), std::string::npos) << text;

  // The close that follows deletes the program folder's designs with their colours; the kept ones
  // stay with theirs.
  DeleteDesignFilesIn(program);
  for (const char* name : {"ROSA.dst", "ROSA.edr", "LIRIO.dst", "LIRIO.edr"})
    EXPECT_FALSE(FileExists(JoinPath(program, name))) << name;
  EXPECT_TRUE(FileExists(JoinPath(kept, "ROSA-1.edr")));
}

// A name in the kept folder is free only when no design and no colour file has it, in any case: a
// colour file left behind when the user deleted a kept design would otherwise lend its colours to
// the next design of that label, whose own colours could then not be kept.
TEST_F(KeptDesignsTest, ANameIsFreeOnlyWithoutADesignOrColoursOfThatName) {
  const std::vector<uint8_t> colours(1020, 0x44), leftBehind(1020, 0x66);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "ROSA.dst"), Dst(1)));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(program, "ROSA.edr"), colours));
  ASSERT_TRUE(MakeDirectories(kept));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, "ROSA.edr"), leftBehind));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, "lirio.EDR"), leftBehind));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, "CLAVEL.DST"), Dst(9)));

  const std::string text = KeepHeldDesigns(
      program, {Held("ROSA", Dst(1)), Held("LIRIO", Dst(2)), Held("CLAVEL", Dst(3))});
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-1.dst")), Dst(1)) << text;
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA-1.edr")), colours) << "the design's own colours go with it";
  EXPECT_EQ(Bytes(JoinPath(kept, "LIRIO-1.dst")), Dst(2)) << text;
  EXPECT_FALSE(FileExists(JoinPath(kept, "LIRIO-1.edr")));
  EXPECT_EQ(Bytes(JoinPath(kept, "CLAVEL-1.dst")), Dst(3)) << text;
  for (const char* taken : {"ROSA.dst", "LIRIO.dst", "CLAVEL.dst"}) EXPECT_FALSE(FileExists(JoinPath(kept, taken)));
  // What was there is as it was.
  EXPECT_EQ(Bytes(JoinPath(kept, "ROSA.edr")), leftBehind);
  EXPECT_EQ(Bytes(JoinPath(kept, "lirio.EDR")), leftBehind);
  EXPECT_EQ(Bytes(JoinPath(kept, "CLAVEL.DST")), Dst(9));
  EXPECT_EQ(text.find("colores"), std::string::npos) << text;
}

// The free-name rule holds for both kinds a design is kept as: a name is taken by a design file of
// either kind or a colour file of its stem, in any case. Each case finds what the ones before it kept.
TEST_F(KeptDesignsTest, ANameIsTakenByAFileOfItsStemOfEitherKind) {
  ASSERT_TRUE(MakeDirectories(kept));
  for (const char* there : {"ROSA.DAT", "lirio.dst", "CLAVEL.Edr"})
    ASSERT_TRUE(WriteFileAtomic(JoinPath(kept, there), std::string_view("there")));
  const struct {
    const char* name;
    const char* extension;
    const char* keptAs;
  } cases[] = {
      {"ROSA", ".dst", "ROSA-1.dst"},
      {"LIRIO", ".dat", "LIRIO-1.dat"},
      {"CLAVEL", ".dat", "CLAVEL-1.dat"},
      {"NARDO", ".dat", "NARDO.dat"},
      {"ROSA", ".dat", "ROSA-2.dat"},
      {"nardo", ".dst", "nardo-1.dst"},
  };
  for (const auto& c : cases) {
    std::string path, error;
    ASSERT_TRUE(KeepReceivedDesign(program, c.name, c.extension, Dst(1), path, error)) << error;
    EXPECT_EQ(path, JoinPath(kept, c.keptAs)) << c.name << c.extension;
  }
}

// Every received DAT design the close keeps is kept as the DST conversion its forward sends, be it
// still arriving, waiting its turn or on its way to its box: kept as it came under a DST name it
// would open as another design. Each is judged by the bytes that came in, a cut one named as maybe
// incomplete in its line and its file's name. Bytes that do not read as a DAT design at all have
// no conversion: they stay as they came, in a DAT file named as maybe incomplete.
TEST_F(KeptDesignsTest, AReceivedDatIsKeptAsItsConversionJudgedByTheBytesThatCameIn) {
  enum class At { kGoingOut, kForwardWaiting, kWaiting, kArriving };
  std::vector<uint8_t> unreadable = SentDat("BORROSO", 40, false);
  std::fill(unreadable.begin() + 129, unreadable.begin() + 129 + 3, 0x00);
  unreadable[129 + 3] = 0x10;  // ends before its first stitch
  struct Case {
    std::vector<uint8_t> bytes;
    At at;
    std::string keptAs;
  };
  // In the order the close holds them: its forwards, then what waits at the ports, then what is
  // still arriving there.
  const std::vector<Case> cases = {
      {SentDat("SALE", 40), At::kGoingOut, "SALE.dst"},
      {SentDat("SALIO", 50, false), At::kForwardWaiting, "SALIO (puede estar incompleto).dst"},
      {SentDat("ESPERA", 60), At::kWaiting, "ESPERA.dst"},
      {SentDat("CORTE", 70, false), At::kWaiting, "CORTE (puede estar incompleto).dst"},
      {SentDat("LLEGA", 80), At::kArriving, "LLEGA.dst"},
      {SentDat("PARTE", 90, false), At::kArriving, "PARTE (puede estar incompleto).dst"},
      {unreadable, At::kArriving, "BORROSO (puede estar incompleto).dat"},
  };
  CForwardQueue forwards;
  CListeningPorts ports(program);
  const auto t = ReceiveClock::now();
  int port = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(IsDatDesign(c.bytes)) << c.keptAs;
    if (c.at == At::kWaiting || c.at == At::kArriving) {
      ASSERT_TRUE(ports.OpenListeningPort(10 + port));
      // Those waiting are complete 2 s after their last byte; those arriving came after them.
      SendAndRead(ports, port++, c.bytes, c.at == At::kWaiting ? t : t + 2100ms);
      if (HasFatalFailure()) return;
      if (c.at == At::kWaiting) ports.Poll(t + 2100ms);
      continue;
    }
    // Taken in, converted for its box and queued for it, as a forward is.
    ReceivedDesign received;
    std::string message;
    ASSERT_TRUE(SaveReceivedDesign(c.bytes, 0, program, received, message)) << message;
    forwards.Add(ForwardOf(std::move(received)));
    if (c.at == At::kGoingOut) {
      ASSERT_NE(forwards.StartNext(), nullptr);
      forwards.MarkBytesGoing();
    }
  }
  std::vector<HeldDesign> held = forwards.TakeHeld();
  for (HeldDesign& design : ports.TakeUnhandedDesigns(t + 2500ms)) held.push_back(std::move(design));
  ASSERT_EQ(held.size(), cases.size());
  const std::string text = KeepHeldDesigns(program, held);

  std::string surely, going;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keptAs);
    const std::string path = JoinPath(kept, c.keptAs);
    CEmbroideryDesign dat;
    if (c.keptAs.ends_with(".dat")) {
      ASSERT_FALSE(ReadDat(dat, c.bytes));
      EXPECT_EQ(Bytes(path), c.bytes);
    } else {
      ASSERT_TRUE(ReadDat(dat, c.bytes));
      EXPECT_EQ(Bytes(path), dat.WriteDst());
    }
    (c.at == At::kGoingOut ? going : surely) +=
        "\n" + c.keptAs.substr(0, c.keptAs.size() - 4) + ": guardado en " + path;
  }
  EXPECT_EQ(text, std::string(kTextNotForwarded) + ":" + surely + "\n\n" + kTextMayHaveArrived + ":" + going +
                      "\n\nQuedan en " + kept + " hasta que usted los borre.\n" + kTextCheckIncomplete);
}
