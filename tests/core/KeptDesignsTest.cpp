// Received designs the close keeps: in the program folder's own "recibidos" folder, which the
// close's deletion of design files never reaches, each under its name or a free one beside it,
// and named to the user: those that never reached their box apart from the one the box may have
// taken. A design still arriving at the close is taken as it stands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "links/DesignReception.h"
#include "links/KeptDesigns.h"
#include "links/ListeningPorts.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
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

class KeptDesignsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MakeDirectories(program)); }
  TempRoot root;
  std::string program = root / "Tolvarine";
  std::string kept = JoinPath(program, "recibidos");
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
  const std::vector<uint8_t> rosa = Dst(1), lirio = Dst(2), cut = Dst(3, false);
  const std::string incomplete = std::string(" (") + kTextMayBeIncomplete + ")";
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"ROSA", rosa, false, {}}, {"LIRIO", lirio, false, {}}},
       std::string(kTextNotForwarded) + ":\nROSA: guardado en " + kept + "/ROSA.dst\nLIRIO: guardado en " + kept +
           "/LIRIO.dst" + folderLine},
      {{{"ROSA", rosa, true, {}}},
       std::string(kTextMayHaveArrived) + ":\nROSA: guardado en " + kept + "/ROSA.dst" + folderLine},
      // The cut one came first, yet the ones that surely never arrived are named first.
      {{{"ROSA", rosa, true, {}}, {"LIRIO", lirio, false, {}}},
       std::string(kTextNotForwarded) + ":\nLIRIO: guardado en " + kept + "/LIRIO.dst\n\n" + kTextMayHaveArrived +
           ":\nROSA: guardado en " + kept + "/ROSA.dst" + folderLine},
      // One whose bytes are not whole is named with the reason; with nothing kept, no folder line.
      {{{"ENORME", {}, false, kTextBadLength}},
       std::string(kTextNotForwarded) + ":\nENORME: no se guardó: " + kTextBadLength},
      // One whose records never reach their end is said to be maybe incomplete, in its line and its
      // file's name, and the user is asked to check it.
      {{{"ROSA", rosa, false, {}}, {"LIRIO", cut, false, {}}},
       std::string(kTextNotForwarded) + ":\nROSA: guardado en " + kept + "/ROSA.dst\nLIRIO" + incomplete +
           ": guardado en " + kept + "/LIRIO" + incomplete + ".dst" + folderLine + "\n" + kTextCheckIncomplete},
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
      KeepHeldDesigns(program, {{"ROSA", Dst(1), true, {}}, {"ROSA", Dst(2), false, {}}, {"LIRIO", Dst(3), false, {}}});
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
  ASSERT_TRUE(KeepReceivedDesign(program, "ROSA", std::vector<uint8_t>{7}, path, error)) << error;
  EXPECT_EQ(path, JoinPath(program, "Recibidos/ROSA.dst"));

  const std::string gone = root / "gone";
  EXPECT_FALSE(KeepReceivedDesign(gone, "ROSA", std::vector<uint8_t>{7}, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DirectoryExists(gone));
  const std::string text = KeepHeldDesigns(gone, {{"ROSA", Dst(1), false, {}}});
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
  // The senders stay open to the end: a sender that hangs up is no design still arriving.
  std::vector<int> senders;
  auto sendAndRead = [&](int index, const std::vector<uint8_t>& bytes, ReceiveClock::time_point now) {
    const int fd = ::open(ports.LinkPlace(index).c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    senders.push_back(fd);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // A pseudo-terminal hands written bytes over a little later: poll on a clock standing still.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (ports.GatheredBytes(index) < bytes.size() && std::chrono::steady_clock::now() < deadline) {
      ports.Poll(now);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(ports.GatheredBytes(index), bytes.size());
  };
  const auto t = ReceiveClock::now();
  sendAndRead(0, complete, t);
  ports.Poll(t + 2100ms);
  ASSERT_EQ(ports.QueuedDesigns(), 1u);
  sendAndRead(1, arriving, t + 2100ms);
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
  for (int fd : senders) ::close(fd);
}

// Whether a received design is known whole: its records reach the end record, whatever follows it;
// a DAT design, or bytes too short for a header, cannot be told whole.
TEST(ReceivedDesignWhole, OnlyADesignWhoseRecordsReachTheirEnd) {
  std::vector<uint8_t> withEof = Dst(2);
  withEof.push_back(0x1A);
  std::vector<uint8_t> cutInARecord = Dst(2, false);
  cutInARecord.insert(cutInARecord.end(), {0x00, 0x00});
  std::vector<uint8_t> endInTheHeader = Dst(2, false);
  endInTheHeader[509] = 0xF3;  // a header byte is no record
  std::vector<uint8_t> dat(600, 0x80);
  dat[0] = dat[10] = dat[179] = 0;
  dat[180] = 0x80;
  dat.insert(dat.end(), {0x00, 0x00, 0xF3});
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
      {"a DAT design", dat, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWholeReceivedDesign(c.bytes), c.whole) << c.what;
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
      program, {{"ROSA", Dst(1), true, {}}, {"LIRIO", Dst(2), false, {}}, {"CLAVEL", Dst(3), false, {}}});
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
