// The kept copy of a send (the job's bytes before it, beside its mark) is given back only as the
// mark's own file: a link to some other file of the computer, or a file larger than any design,
// never goes over a job. Such a mark is kept aside and told once; the job stays as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/ProcessStamp.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/SendsUnderWay.h"

using namespace tolv;
using namespace tolv::testing;
namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct KeptCopy : ::testing::Test {
  TempRoot root;
  std::string machines = root / "maquinas";
  std::string queue = root / "maquinas/1";
  std::string outside = root / "fuera";
  std::string sends = SendsUnderWayFolder(root / "Tolvarine");
  CDiskJobFiles files;
  std::vector<std::string> asked, told;

  KeptCopy() {
    fs::create_directories(queue);
    fs::create_directories(outside);
  }

  std::string Job(int day, bool done) const {
    JobNameFields j = tolv::testing::QueueJob(1, 2009, 1, day, 9, 30, "ROSA.DST");
    j.done = done;
    return queue + "/" + BuildJobFileName(j);
  }
  std::string pending = Job(8, false), done = Job(5, true);

  // A send of the pending job as the filing makes it, left by a program that ended mid-transfer:
  // its mark's folder.
  std::string DeadSend() {
    Write(pending, "as planned");
    std::string error;
    std::optional<SendUnderWay> mark = BeginSend(sends, done, pending, files, error);
    EXPECT_TRUE(mark) << error;
    if (!mark) return {};
    fs::rename(pending, done);
    Write(done, "as sent");
    RecordDoneFile(*mark, files);
    ProcessStamp ended = ThisProcessStamp();
    ended.started += 1;  // this id given again: the program that made the mark has ended
    const std::string folder = sends + "/" + FormatProcessStamp(ended) + "-0";
    fs::rename(mark->folder, folder);
    return folder;
  }

  int Offer() {
    return OfferInterruptedSends(
        sends, machines, files,
        [this](const std::string& question) {
          asked.push_back(question);
          return true;
        },
        [this](const std::string& text) { told.push_back(text); });
  }
};

// A file made as large as `bytes` without writing them: a sparse file, as ftruncate makes one.
void MakeHuge(const std::string& path, off_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, bytes), 0);
  ::close(fd);
}

}  // namespace

// At a start, on the real disk: the job keeps its done name and the bytes it was sent with, the
// file outside is untouched, nothing is asked, the user is told once why, and the mark is kept
// aside, never read again.
TEST_F(KeptCopy, AKeptCopyThatIsNoFileOfTheMarkIsNeverGivenBack) {
  const std::string secret = outside + "/secreto.dst";
  struct Case {
    const char* what;
    void (*spoil)(const std::string& kept, const std::string& secret);
    const char* told;  // what the user is told of the kept copy
  } cases[] = {
      {"a link to a file outside the data root",
       [](const std::string& kept, const std::string& secret) {
         fs::remove(kept);
         fs::create_symlink(secret, kept);
       },
       "es un enlace a otro archivo"},
      {"a hard link to a file outside the data root",
       [](const std::string& kept, const std::string& secret) {
         fs::remove(kept);
         fs::create_hard_link(secret, kept);
       },
       "tiene más de un nombre: es también otro archivo"},
      {"a sparse file of 300 MB",
       [](const std::string& kept, const std::string&) { MakeHuge(kept, off_t{300} << 20); },
       "es más grande que cualquier diseño que el programa lea"},
      {"a named pipe",
       [](const std::string& kept, const std::string&) {
         fs::remove(kept);
         ASSERT_EQ(::mkfifo(kept.c_str(), 0644), 0);
       },
       "no es un archivo"},
  };
  static_assert(kMaxDesignFileBytes < (size_t{300} << 20));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(sends);
    fs::remove_all(queue);
    fs::create_directories(queue);
    asked.clear();
    told.clear();
    Write(secret, "another shop's design");
    const std::string folder = DeadSend();
    ASSERT_FALSE(folder.empty());
    c.spoil(folder + "/antes.dst", secret);
    const std::optional<FileVersion> before = files.Version(done);
    ASSERT_TRUE(before);

    EXPECT_EQ(Offer(), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ListDirectory(queue), std::vector<std::string>{BaseName(done)});
    EXPECT_EQ(Read(done), "as sent");
    EXPECT_EQ(files.Version(done), before);
    EXPECT_EQ(Read(secret), "another shop's design");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("No se pudo leer la nota de un envío que no terminó", 0), 0u) << told[0];
    EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("Puede ser del trabajo " + BaseName(done) + ":"), std::string::npos) << told[0];
    EXPECT_EQ(ListDirectory(sends), std::vector<std::string>{"apartados"});
    const std::vector<std::string> aside = ListDirectory(MarksKeptAsideFolder(sends));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(told[0].find(MarksKeptAsideFolder(sends) + "/" + aside[0]), std::string::npos) << told[0];
    EXPECT_TRUE(fs::exists(fs::symlink_status(MarksKeptAsideFolder(sends) + "/" + aside[0] + "/antes.dst")));
    // Told once: the next start has nothing to say.
    EXPECT_EQ(Offer(), 0);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(asked.empty());
  }
}

// A mark folder that is itself a link leads to a folder anywhere: nothing is read through it, the
// link is kept aside, and the folder it led to stays as it was.
TEST_F(KeptCopy, AMarkFolderThatIsALinkIsKeptAside) {
  const std::string folder = DeadSend();
  ASSERT_FALSE(folder.empty());
  const std::string elsewhere = outside + "/nota";
  fs::rename(folder, elsewhere);
  fs::create_directory_symlink(elsewhere, folder);
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Read(done), "as sent");
  EXPECT_EQ(Read(elsewhere + "/antes.dst"), "as planned");
  EXPECT_TRUE(fs::exists(elsewhere + "/envio.txt"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("su carpeta es un enlace"), std::string::npos) << told[0];
  const std::vector<std::string> aside = ListDirectory(MarksKeptAsideFolder(sends));
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::is_symlink(MarksKeptAsideFolder(sends) + "/" + aside[0]));
  EXPECT_EQ(Offer(), 0);
  EXPECT_EQ(told.size(), 1u);
}

// A transfer of this run that did not end, answered yes: a kept copy swapped for a link meanwhile
// gives nothing back either, and says so.
TEST_F(KeptCopy, AGiveBackInTheRunReadsNoLinkEither) {
  const std::string secret = outside + "/secreto.dst";
  Write(secret, "another shop's design");
  Write(pending, "as planned");
  std::string error;
  std::optional<SendUnderWay> mark = BeginSend(sends, done, pending, files, error);
  ASSERT_TRUE(mark) << error;
  fs::rename(pending, done);
  Write(done, "as sent");
  RecordDoneFile(*mark, files);
  fs::remove(mark->job.keptCopy);
  fs::create_symlink(secret, mark->job.keptCopy);
  const std::string failure = GiveJobBack(mark->job, files);
  EXPECT_EQ(failure.rfind("No se devolvió nada: la copia del trabajo de antes del envío es un enlace", 0), 0u)
      << failure;
  EXPECT_EQ(ListDirectory(queue), std::vector<std::string>{BaseName(done)});
  EXPECT_EQ(Read(done), "as sent");
  EndSend(*mark);
}
