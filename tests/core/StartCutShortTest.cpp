// A start cut short (killed, or the power went) while it made the program folder, a shipped folder
// or the year's data root: each is made whole under a passing name and put in its place, so the
// next start finds it whole or absent, and removes the passing copies of ended starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppFolders.h"
#include "app/EmbroideryManagerCore.h"
#include "app/StartLeftovers.h"
#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "support/OtherProcesses.h"
#include "support/TempRoot.h"
#include "workorders/RecordTables.h"

namespace fs = std::filesystem;

namespace {

using tolv::testing::EndedProcess;
using tolv::testing::RunningProcess;

constexpr int kYear = 2026;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small set of shipped files: two folders and a file beside them.
std::string ShippedFiles(const tolv::testing::TempRoot& root) {
  const std::string res = root / "res";
  fs::create_directories(res + "/bastidores");
  fs::create_directories(res + "/imagenes");
  std::ofstream(res + "/bastidores/ninguno.bmp") << "BM ninguno";
  std::ofstream(res + "/bastidores/tajima12cm.bmp") << "BM tajima";
  std::ofstream(res + "/imagenes/circular.WMF") << "WMF";
  std::ofstream(res + "/tajima9cm.bmp") << "BM 9";
  return res;
}

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

}  // namespace

// What a first start cut short leaves with these rules: the program folder and the data root
// half made under their passing names, none in their places. The next start removes both and
// makes each whole, as a first start does.
TEST(StartCutShort, AFirstStartCutShortIsAFirstStartAgain) {
  tolv::testing::TempRoot root;
  const std::string res = ShippedFiles(root);
  const long cut = EndedProcess();
  Write(tolv::CopyPassingName(root / "Tolvarine", cut) + "/bastidores/ninguno.bmp", "BM ninguno");
  Write(tolv::WritePassingName(tolv::CopyPassingName(root / "Tolvarine", cut) + "/bastidores/tajima12cm.bmp", cut, 0),
        "BM ta");
  fs::create_directories(tolv::CopyPassingName(root / "Mis Bordados 2026", cut) + "/Clientes/Boutique");
  fs::create_directories(tolv::CopyPassingName(root / "Mis Bordados 2026", cut) + "/Maquinas");

  ::setenv("TOLVARINE_RES", res.c_str(), 1);
  tolv::CEmbroideryManagerCore core;
  core.StartUp(std::make_unique<tolv::CMemorySettingsStore>(), {}, kYear);
  ::unsetenv("TOLVARINE_RES");
  EXPECT_TRUE(core.m_bDataRootCreated);
  EXPECT_EQ(ReadAll(root / "Tolvarine/bastidores/tajima12cm.bmp"), "BM tajima");
  EXPECT_EQ(ReadAll(root / "Tolvarine/imagenes/circular.WMF"), "WMF");
  EXPECT_EQ(ReadAll(root / "Tolvarine/tajima9cm.bmp"), "BM 9");
  EXPECT_EQ(ReadAll(root / "Mis Bordados 2026/Maquinas/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  tolv::RecordTables tables(core.m_strDataRoot);
  EXPECT_FALSE(core.EndsForWantOfMachines(tables.LoadMachineFolders()));
  core.ShutDown();
  // Only the folders in their places are left, with nothing passing in them.
  for (const std::string& name : tolv::ListDirectory(root.Path()))
    EXPECT_EQ(name.find(".part"), std::string::npos) << name;
  for (const auto& entry : fs::recursive_directory_iterator(root / "Tolvarine"))
    EXPECT_FALSE(tolv::ParsePassingName(entry.path().filename().string())) << entry.path();
  for (const auto& entry : fs::recursive_directory_iterator(root / "Mis Bordados 2026"))
    EXPECT_FALSE(tolv::ParsePassingName(entry.path().filename().string())) << entry.path();
}

// A later start that was cut while it copied a shipped folder the program folder lacked left its
// passing copy (and a shipped file being written anew, its passing file): the next start removes
// them and copies the folder whole.
TEST(StartCutShort, ALaterStartCutShortLeavesTheShippedFolderToBeCopiedWhole) {
  tolv::testing::TempRoot root;
  const std::string res = ShippedFiles(root);
  tolv::Problems problems;
  ASSERT_TRUE(tolv::SeedProgramFolder(res, problems));
  fs::remove_all(root / "Tolvarine/bastidores");
  const long cut = EndedProcess();
  Write(tolv::CopyPassingName(root / "Tolvarine/bastidores", cut) + "/ninguno.bmp", "BM ninguno");
  Write(tolv::WritePassingName(root / "Tolvarine/imagenes/circular.WMF", cut, 3), "WM");
  EXPECT_EQ(tolv::RemoveCutStartLeftovers(res), 2);
  EXPECT_FALSE(tolv::SeedProgramFolder(res, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(tolv::ListDirectory(root / "Tolvarine"), (std::vector<std::string>{"bastidores", "imagenes", "tajima9cm.bmp"}));
  EXPECT_EQ(tolv::ListDirectory(root / "Tolvarine/bastidores"), (std::vector<std::string>{"ninguno.bmp", "tajima12cm.bmp"}));
  EXPECT_EQ(tolv::ListDirectory(root / "Tolvarine/imagenes"), (std::vector<std::string>{"circular.WMF"}));
}

// Only the program's own passing names, of processes that have ended, made where the program
// makes them, go; a start under way keeps its copies, and the shop's files stay whatever their
// names.
TEST(StartCutShort, OnlyTheCopiesOfEndedStartsAreRemoved) {
  tolv::testing::TempRoot root;
  const std::string res = ShippedFiles(root);
  tolv::Problems problems;
  ASSERT_TRUE(tolv::SeedProgramFolder(res, problems));
  const long ended = EndedProcess();
  RunningProcess running;
  const std::string program = root / "Tolvarine";
  struct Case {
    std::string path;
    bool folder;
    bool removed;
  };
  const std::vector<Case> cases = {
      {tolv::CopyPassingName(root / "Tolvarine", ended), true, true},
      {tolv::CopyPassingName(root / "Mis Bordados 2026", ended), true, true},
      {tolv::CopyPassingName(root / "mis bordados 2025", ended), true, true},
      {tolv::CopyPassingName(program + "/bastidores", ended), true, true},
      {tolv::CopyPassingName(program + "/sounds", ended), true, false},  // no folder shipped here
      {tolv::WritePassingName(program + "/imagenes/circular.WMF", ended, 0), false, true},
      {tolv::WritePassingName(program + "/imagenes/mio.WMF", ended, 0), false, false},  // the shop's
      {tolv::CopyPassingName(root / "Tolvarine", running.Id()), true, false},  // a start under way
      {tolv::CopyPassingName(program + "/bastidores", running.Id()), true, false},
      {tolv::CopyPassingName(root / "Fotos", ended), true, false},
      {tolv::CopyPassingName(root / "Mis Bordados", ended), true, false},
      {tolv::CopyPassingName(root / "Mis Bordados 20x6", ended), true, false},
      {tolv::CopyPassingName(root / "Mis Bordados 2024", ended), false, false},  // a file
      {tolv::WritePassingName(root / "Tolvarine", ended, 0), true, false},  // no folder the start makes so
      {root / ("Tolvarine.part" + std::to_string(ended) + "x"), true, false},
      {tolv::CopyPassingName(program + "/imagenes", ::getpid()), true, false},  // this very process
  };
  for (const Case& c : cases) {
    if (c.folder)
      Write(c.path + "/dentro.txt", "x");
    else
      Write(c.path, "x");
  }
  // A link named like a passing copy leads elsewhere: neither it nor where it leads goes.
  Write(root / "elsewhere/keep.txt", "x");
  fs::create_directory_symlink(root / "elsewhere", tolv::CopyPassingName(root / "Mis Bordados 2023", ended));

  tolv::RemoveCutStartLeftovers(res);
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(c.path), c.removed) << c.path;
  EXPECT_TRUE(fs::is_symlink(tolv::CopyPassingName(root / "Mis Bordados 2023", ended)));
  EXPECT_TRUE(fs::exists(root / "elsewhere/keep.txt"));
  EXPECT_EQ(ReadAll(program + "/bastidores/ninguno.bmp"), "BM ninguno");
}

// A data root that is there was once whole (or is the shop's doing): it is left as it is, and an
// empty one made ahead is seeded, taking its place whole.
TEST(StartCutShort, AnEmptyDataRootMadeAheadIsSeededWhole) {
  tolv::testing::TempRoot root;
  fs::create_directories(root / "Mis Bordados 2026");
  tolv::Problems problems;
  EXPECT_TRUE(tolv::SeedDataRoot(kYear, tolv::CMemorySettingsStore{}, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(ReadAll(root / "Mis Bordados 2026/Maquinas/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_EQ(tolv::ListDirectory(root.Path()), (std::vector<std::string>{"Mis Bordados 2026"}));
  // Linked to a folder elsewhere, it is seeded where the link leads and the link stays.
  tolv::testing::TempRoot linked;
  fs::create_directories(linked / "disco/bordados");
  fs::create_directory_symlink(linked / "disco/bordados", linked / "Mis Bordados 2026");
  EXPECT_TRUE(tolv::SeedDataRoot(kYear, tolv::CMemorySettingsStore{}, problems));
  EXPECT_TRUE(fs::is_symlink(linked / "Mis Bordados 2026"));
  EXPECT_TRUE(fs::exists(linked / "disco/bordados/Maquinas/1/config.txt"));
}
