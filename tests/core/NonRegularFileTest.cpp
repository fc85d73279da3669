// A folder, a named pipe or a device where a file is expected: every reader refuses it at once
// and says what is there, instead of waiting on a pipe forever or calling a folder missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "colours/ThreadChart.h"
#include "designs/Dib.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"
#include "workorders/NotesRecords.h"

namespace tolv {
namespace {

using namespace std::chrono_literals;

enum class Kind { Pipe, Folder };

void MakeNonRegular(const std::string& path, Kind kind) {
  if (kind == Kind::Pipe) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
  else ASSERT_TRUE(MakeDirectories(path)) << path;
}

// Runs the read on its own thread. A read stuck opening the pipe is freed by opening the pipe's
// writing end (then closing it, which gives the reader an end of file), and the case fails.
std::string ReadWithDeadline(const std::string& pipe, const std::function<std::string()>& read) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(10s) != std::future_status::ready) {
    ADD_FAILURE() << "the read of " << pipe << " waited on the pipe";
    int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  return done.get();
}

struct Reader {
  const char* what;
  const char* victim;  // the file put in place by a pipe or a folder
  // The reason the caller is given; empty when the reader said nothing.
  std::function<std::string(const std::string& dir)> read;
};

std::string OpenDesign(const std::string& dir, bool wantOpened) {
  auto buffers = std::make_unique<CDesignBuffers>();
  CEmbroideryDesign design;
  bool opened = design.OpenFile(dir + "/x.dst", *buffers);
  EXPECT_EQ(opened, wantOpened) << design.LastError();
  EXPECT_EQ(buffers->m_bHasNotes, 0);
  return opened ? design.CompanionError() : design.LastError();
}

const Reader kReaders[] = {
    {"design", "x.dst", [](const std::string& dir) { return OpenDesign(dir, false); }},
    {"notes beside a design", "x.Nst", [](const std::string& dir) { return OpenDesign(dir, true); }},
    {"codes beside a design", "x.cc0", [](const std::string& dir) { return OpenDesign(dir, true); }},
    {"colours beside a design", "x.edr",
     [](const std::string& dir) {
       CEmbroideryDesign design;
       CDesignBuffers buffers;
       EXPECT_FALSE(design.ReadEdrFile(dir + "/x.dst", buffers));
       return design.CompanionError();
     }},
    {"thread chart", "Stock.tdb",
     [](const std::string& dir) {
       std::vector<CThreadItem> rows;
       ChartReadResult r = ReadThreadChart(dir + "/Stock.tdb", ChartRowStyle::Catalog, rows);
       EXPECT_FALSE(r.ok);
       EXPECT_FALSE(r.missing) << "taken for a missing chart";
       return r.error;
     }},
    {"bitmap", "hoop.bmp",
     [](const std::string& dir) {
       CDib dib;
       EXPECT_FALSE(dib.Read(dir + "/hoop.bmp"));
       return dib.LastError();
     }},
    {"first bytes of a file", "x.NST",
     [](const std::string& dir) {
       std::vector<uint8_t> bytes;
       FileResult r = ReadFileHead(dir + "/x.NST", bytes, 64);
       EXPECT_FALSE(r.ok);
       return r.error;
     }},
    {"whole-file read", "job.dst",
     [](const std::string& dir) {
       std::vector<uint8_t> bytes;
       FileResult r = ReadFileBytes(dir + "/job.dst", bytes);
       EXPECT_FALSE(r.ok);
       EXPECT_FALSE(r.missing);
       return r.error;
     }},
};

TEST(NonRegularFile, EveryReaderRefusesItPromptlyAndSaysWhatIsThere) {
  for (Kind kind : {Kind::Pipe, Kind::Folder}) {
    for (const Reader& reader : kReaders) {
      SCOPED_TRACE(std::string(reader.what) + (kind == Kind::Pipe ? " as a pipe" : " as a folder"));
      testing::TempRoot root;
      const std::string victim = root / reader.victim;
      if (std::string(reader.victim) != "x.dst")
        testing::WriteBytes(root / "x.dst", testing::SampleBytes("star/Star.DST"));
      MakeNonRegular(victim, kind);
      std::string reason = ReadWithDeadline(victim, [&] { return reader.read(root.Path()); });
      EXPECT_NE(reason.find(kind == Kind::Pipe ? "named pipe" : "folder"), std::string::npos)
          << reason;
      EXPECT_NE(reason.find(reader.victim), std::string::npos) << reason;
    }
  }
}

TEST(NonRegularFile, TheNotesPaneShowsNoRecordsOfAPipeAndDoesNotWaitOnIt) {
  testing::TempRoot root;
  const std::string pipe = root / "x.NST";
  MakeNonRegular(pipe, Kind::Pipe);
  std::string lines = ReadWithDeadline(pipe, [&] {
    return std::to_string(ReadNotesRecords(pipe).size());
  });
  EXPECT_EQ(lines, "0");
}

TEST(NonRegularFile, AHeadReadStopsAtItsLimit) {
  testing::TempRoot root;
  testing::WriteBytes(root / "x.NST", std::vector<uint8_t>(100, 'a'));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileHead(root / "x.NST", bytes, 64));
  EXPECT_EQ(bytes.size(), 64u);
  ASSERT_TRUE(ReadFileHead(root / "x.NST", bytes, 1000));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(ReadFileBytes(root / "x.NST", bytes, 64));  // a whole read refuses it instead
}

TEST(NonRegularFile, AMissingFileIsToldApartFromOneThatIsNoFile) {
  testing::TempRoot root;
  FileResult missing = CheckReadableFile(root / "none.dst");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.missing);
  FileResult inMissingFolder = CheckReadableFile(root / "none/x.dst");
  EXPECT_TRUE(inMissingFolder.missing);
  FileResult device = CheckReadableFile("/dev/null");
  EXPECT_FALSE(device.ok);
  EXPECT_FALSE(device.missing);
  EXPECT_NE(device.error.find("device"), std::string::npos) << device.error;
  testing::WriteBytes(root / "ok.dst", {1, 2, 3});
  EXPECT_TRUE(CheckReadableFile(root / "ok.dst"));
}

TEST(NonRegularFile, AMissingCompanionIsNoProblem) {
  testing::TempRoot root;
  testing::WriteBytes(root / "x.dst", testing::SampleBytes("star/Star.DST"));
  EXPECT_EQ(OpenDesign(root.Path(), true), "");
}

}  // namespace
}  // namespace tolv
