// The design browser's rules without a window: which files a folder lists, the texts of a row,
// the folder history, and copying designs to another folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "browser/DesignCopy.h"
#include "browser/DesignFolder.h"
#include "browser/FolderHistory.h"
#include "platform/TextCase.h"
#include "support/TempRoot.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

void Touch(const std::string& path, const std::string& text = "x") { std::ofstream(path, std::ios::binary) << text; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(DesignFolder, ListsDesignNamesOnly) {
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {{"A.DST", true},     {"b.pes", true},   {"c.txt", false}, {"x.u01", true}, {"X.U99", true},
               {".hidden.dst", false}, {"logo.jpg", false}, {"a.dst.bak", false}, {"sketch.drw", true},
               {"ds", false},       {"Star.10O", true}, {"menu", false}};
  for (const Case& c : cases) EXPECT_EQ(IsListedDesignName(c.name), c.listed) << c.name;
}

TEST(DesignFolder, FormatMakerByExtension) {
  struct Case {
    const char* ext;
    const char* maker;
  } cases[] = {{"dst", "Tajima"}, {"dat", "Barudan"}, {"exp", "Melco"},    {"10o", "Toyota"},
               {"ksm", "Paff"},   {"u01", "Barudan2"}, {"pec", "Brother"}, {"pes", "Brother"},
               {"hus", "Husqvanar"}, {"DST", "Tajima"}, {"drw", ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatMakerOf(c.ext), c.maker) << c.ext;
}

// Minutes and real seconds: ten stitches a second at 600 a minute.
TEST(DesignFolder, SewingTimeReadsAsMinutesAndSeconds) {
  struct Case {
    unsigned stitches;
    const char* text;
  } cases[] = {{0, "00:00 "}, {599, "00:59 "}, {600, "01:00 "}, {12345, "20:34 "}, {10, "00:01 "},
               {60000, "100:00 "}};
  for (const Case& c : cases) EXPECT_EQ(SewingTimeText(c.stitches), c.text) << c.stitches;
}

TEST(DesignFolder, DateShowsDayMonthAbbreviationAndYear) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 12;
  EXPECT_EQ(FileDateText(std::mktime(&t)), "05  Mar  2024");
  t.tm_mon = 11;
  t.tm_mday = 31;
  EXPECT_EQ(FileDateText(std::mktime(&t)), "31  Dic  2024");
  EXPECT_EQ(FileDateText(0), "");
}

TEST(DesignFolder, ListingKeepsTheRealCaseOfEachPath) {
  tolv::testing::TempRoot root;
  fs::create_directories(root / "Mis Diseños");
  const std::string folder = root / "Mis Diseños";
  Touch(folder + "/A.DST");
  Touch(folder + "/b.pes");
  Touch(folder + "/c.txt");
  fs::create_directories(folder + "/sub.dst");  // a folder named like a design is no design
  FolderListing listing = ListDesignFolder(folder);
  ASSERT_TRUE(listing.found);
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_EQ(listing.entries[0].path, folder + "/A.DST");
  EXPECT_EQ(listing.entries[1].path, folder + "/b.pes");
  EXPECT_TRUE(fs::exists(listing.entries[1].path));  // opened as written

  std::vector<std::string> row = DesignRowTexts(listing.entries[1], folder, nullptr);
  EXPECT_EQ(row[kColName], "  B");
  EXPECT_EQ(row[kColFormat], "Brother");
  EXPECT_EQ(row[kColExtension], "pes");
  EXPECT_EQ(row[kColS], "No");
  EXPECT_EQ(row[kColFolder], UpperCaseAnsi(folder + "/"));
  EXPECT_TRUE(row[kColStitches].empty());  // not read yet

  EXPECT_FALSE(ListDesignFolder(root / "missing").found);
}

TEST(DesignFolder, RowOfAReadDesignAndOfABrokenOne) {
  DesignFileEntry entry{"rose.dst", "/d/rose.dst", 0};
  DesignFacts facts{12345, 2, 1000, 500, "Rosa roja"};
  std::vector<std::string> row = DesignRowTexts(entry, "/d", &facts);
  EXPECT_EQ(row[kColStitches], "12345");
  EXPECT_EQ(row[kColDescription], "ROSA ROJA");
  EXPECT_EQ(row[kColColor], "  3");
  EXPECT_EQ(row[kColWidth], "10.00");
  EXPECT_EQ(row[kColHeight], "5.00");
  EXPECT_EQ(row[kColTime], "20:34 ");
  facts.stitches = 12;
  EXPECT_EQ(DesignRowTexts(entry, "/d", &facts)[kColStitches], "0012");

  std::vector<std::string> broken = DesignRowTexts(entry, "/d", nullptr, "cabecera corta");
  EXPECT_EQ(broken[kColName], "  ROSE");
  EXPECT_NE(broken[kColDescription].find("CABECERA CORTA"), std::string::npos);
  EXPECT_TRUE(broken[kColStitches].empty());
}

TEST(DesignFolder, SummaryKeepsTheNameAndFormatAsWritten) {
  DesignFacts facts{100, 0, 1000, 500, "x"};
  EXPECT_EQ(SummaryOf("/d/ROSE.DST", facts).name, "ROSE.DST");
  EXPECT_EQ(SummaryOf("/d/ROSE.DST", facts).format, "DST");
  EXPECT_EQ(SummaryOf("/d/rose.pes", facts).format, "pes");
  EXPECT_EQ(SummaryOf("/d/rose.pes", facts).width, "10.00");
  EXPECT_EQ(SummaryOf("/d/rose.pes", facts).colours, "1");
}

TEST(ShellExplorerRules, ListShowAndSend) {
  struct Case {
    const char* name;
    bool listed, shown, sent;
  } cases[] = {{"rose.dst", true, true, true},   {"logo.jpg", true, true, false},
               {"notes.txt", false, false, false}, {"a.dst.bak", true, false, false},
               {"ROSE.PES", true, true, true},
               // Barudan's U designs, as the folder view and the reader take them; not every ".u".
               {"Star.u01", true, true, true},    {"FLOR.U12", true, true, true},
               {"enlace.url", true, true, true},  {"a.user", false, false, false},
               {"menu.u01.txt", false, false, false}, {"menu", false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsShellListed(c.name), c.listed) << c.name;
    EXPECT_EQ(IsShellShown(c.name), c.shown) << c.name;
    EXPECT_EQ(IsShellSent(c.name), c.sent) << c.name;
  }
}

TEST(FolderHistory, AddsNewFoldersAtTheTopWhateverTheCase) {
  std::vector<std::string> history{"C:\\DISENOS\\FLORES"};
  EXPECT_FALSE(AddShownFolder(history, "C:\\DISENOS"));  // an entry begins with it
  EXPECT_FALSE(AddShownFolder(history, "c:\\disenos\\flores"));
  EXPECT_TRUE(AddShownFolder(history, "/home/ana/Otros"));
  EXPECT_EQ(history.front(), "/home/ana/Otros");  // the real path, not its capitals
  EXPECT_FALSE(AddShownFolder(history, " "));
  EXPECT_FALSE(AddShownFolder(history, ""));
}

TEST(FolderHistory, SettlesAt101Entries) {
  std::vector<std::string> history;
  for (int i = 0; i < 101; ++i) AddShownFolder(history, "/f" + std::to_string(1000 + i));
  ASSERT_EQ(history.size(), 101u);
  const std::string last = history.back();
  EXPECT_TRUE(AddShownFolder(history, "/g"));
  EXPECT_EQ(history.size(), 101u);
  EXPECT_EQ(history.front(), "/g");
  EXPECT_NE(history.back(), last);  // the one at position 101 fell out
}

TEST(FolderHistory, RebuiltFromTheFolderListSorted) {
  EXPECT_EQ(HistoryFromFolderList({"/b", " ", "/A", "", "/c"}), (std::vector<std::string>{"/A", "/b", "/c"}));
}

class DesignCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_root / "from");
    fs::create_directories(m_root / "to");
    Touch(m_root / "from/A.DST", "new");
    Touch(m_root / "from/b.pes", "pes");
  }
  CopyPrompts Prompts(bool answer) {
    return {[this, answer](const std::string& q) {
              asked.push_back(q);
              return answer;
            },
            [this](const std::string& m) { told.push_back(m); }};
  }
  tolv::testing::TempRoot m_root;
  std::vector<std::string> asked, told;
};

TEST_F(DesignCopyTest, CopiesAndAsksOnlyWhenTheTargetExists) {
  Touch(m_root / "to/A.DST", "old");
  CopyReport report = CopyDesignFiles({{m_root / "from/A.DST", "  A"}, {m_root / "from/b.pes", "  B"}},
                                      m_root / "to", Prompts(false));
  EXPECT_EQ(report.copied, 1);
  EXPECT_EQ(report.skipped, 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "El archivo   A ya existe en directorio de destino, Quiere reemplazarlo");
  EXPECT_EQ(ReadAll(m_root / "to/A.DST"), "old");
  EXPECT_EQ(ReadAll(m_root / "to/b.pes"), "pes");

  CopyDesignFiles({{m_root / "from/A.DST", "  A"}}, m_root / "to", Prompts(true));
  EXPECT_EQ(ReadAll(m_root / "to/A.DST"), "new");
  EXPECT_TRUE(told.empty());
}

// A failure that is not a file in the way says the file could not be copied, and why; the next
// file is still tried.
TEST_F(DesignCopyTest, AFailedCopySaysWhyAndGoesOn) {
  CopyReport report = CopyDesignFiles({{m_root / "from/gone.dst", "  GONE"}, {m_root / "from/b.pes", "  B"}},
                                      m_root / "to", Prompts(true));
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("El archivo   GONE no pudo ser copiado", 0), 0u) << told[0];
  EXPECT_GT(told[0].size(), std::string("El archivo   GONE no pudo ser copiado").size());
  EXPECT_EQ(report.failed, 1);
  EXPECT_EQ(report.copied, 1);

  told.clear();
  CopyDesignFiles({{m_root / "from/b.pes", "  B"}}, m_root / "nowhere", Prompts(true));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("no pudo ser copiado"), std::string::npos);
}
