/*
 * Builds PTT1 thread charts byte by byte with small helpers and checks ParseThreadChart,
 * BuildThreadChart and CThreadRowList's chart loading and saving against them. A chart is a fixed
 * header holding a counted title, followed by records. Each record is a fixed prefix, three
 * counted texts (material, name, code), twelve zero bytes and an RGB triple. The parser tests
 * cover code padding, the numbered row style, range checks on text counts, and how a chart cut
 * short keeps its whole rows. The fixture tests go through real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/ThreadChart.h"
#include "colours/ThreadRowList.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends each int as a single byte, so every value given is expected to lie within 0..255.
void Put(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}
// Writes a text as a two-byte little-endian count that includes the trailing zero, then the bytes,
// then that zero. The high count byte is always 0 here, so texts must stay below 255 bytes:
// "Stock" gives 6, 0, the five letters and 0.
void PutCounted(Bytes& out, const std::string& ansi) {
  Put(out, {static_cast<int>(ansi.size() + 1), 0});
  out.insert(out.end(), ansi.begin(), ansi.end());
  out.push_back(0);
}
// Nine fixed bytes, the counted title and four tail bytes; for "Stock" that is 9 + 8 + 4 = 21.
Bytes Header(const std::string& title) {
  Bytes out{'P', 'T', 'T', '1', 1, 0, 0, 0, 0};
  PutCounted(out, title);
  Put(out, {0x5E, 0x01, 0x00, 0x00});
  return out;
}
// Besides its three texts a record takes 29 bytes: 5 leading, three 3-byte count-and-zero
// wrappers, 12 zeros and 3 colour bytes.
void PutRecord(Bytes& out, const std::string& material, const std::string& name,
               const std::string& code, int r, int g, int b) {
  Put(out, {1, 0, 0, 0, 0});
  PutCounted(out, material);
  PutCounted(out, name);
  PutCounted(out, code);
  out.insert(out.end(), 12, 0);
  Put(out, {r, g, b});
}

// Reports a refused chart as a test failure but still returns whatever rows were read. The label
// "test.tdb" only names the chart in error messages.
std::vector<CThreadItem> Parse(const Bytes& bytes, ChartRowStyle style = ChartRowStyle::Catalog) {
  std::vector<CThreadItem> rows;
  ChartReadResult r = ParseThreadChart(bytes, style, "test.tdb", rows);
  EXPECT_TRUE(r.ok) << r.error;
  return rows;
}

TEST(ThreadChart, WritesTheChartByteForByte) {
  std::vector<CThreadItem> rows = {
      {MakeRgb(10, 20, 30), "Rojo", "1800", 1, "Madeira", "RAYON", 0, 3, 0, "-", 0},
      {MakeRgb(255, 0, 128), "Ni\xC3\xB1o", "12345", 0, "Coats", "POLY", 0, 0, 0, "-", 0},
  };
  Bytes expected = Header("Stock");
  PutRecord(expected, "RAYON", "Rojo", "1800", 10, 20, 30);
  PutRecord(expected, "POLY", "Ni\xF1o", "12345", 255, 0, 128);  // Windows-1252 on disk

  Bytes written = BuildThreadChart("Stock", rows);
  EXPECT_EQ(written, expected);
  // The first record's texts are RAYON, Rojo and 1800 (5 + 4 + 4). The second's are POLY, the name
  // with a one-byte ñ, and 12345 (4 + 4 + 5).
  EXPECT_EQ(written.size(), 21u + (29 + 5 + 4 + 4) + (29 + 4 + 4 + 5));  // 29 + the texts each

  // Read back: padded codes, marks cleared, maker taken from the material.
  std::vector<CThreadItem> back = Parse(written);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], CThreadItem(MakeRgb(10, 20, 30), "Rojo", "01800", 0, "RAYON", "RAYON", 0, 0,
                                 0, "-", 0));
  EXPECT_EQ(back[1].m_strName, "Ni\xC3\xB1o");
  EXPECT_EQ(back[1].m_strCode, "12345");
  // And written again it is the same file.
  back[0].m_strCode = "1800";
  EXPECT_EQ(BuildThreadChart("Stock", back), expected);
}

TEST(ThreadChart, PadsShortCodesToFiveCharacters) {
  // A thread without a code (empty, or the basic colours' four blanks) keeps its lack of one.
  struct Case {
    std::string stored, read;
  } cases[] = {{"", ""},          {"7", "00007"},      {"42", "00042"},   {"123", "00123"},
               {"1234", "01234"}, {"    ", "    "},   {" 7", "000 7"},   {"12345", "12345"},
               {"123456", "123456"}};
  // Codes of one to four characters are padded on the left with '0' to five, and " 7" shows an
  // inner blank is padded like any character. Among these cases only the empty code and exactly
  // four blanks stay as stored, and five or more characters pass unchanged.
  for (const Case& c : cases) {
    Bytes chart = Header("T");
    PutRecord(chart, "M", "N", c.stored, 1, 2, 3);
    std::vector<CThreadItem> rows = Parse(chart);
    ASSERT_EQ(rows.size(), 1u) << c.stored;
    EXPECT_EQ(rows[0].m_strCode, c.read) << "stored \"" << c.stored << "\"";
  }
}

TEST(ThreadChart, HeaderOnlyChartHasNoRows) {
  std::vector<CThreadItem> rows;
  EXPECT_TRUE(ParseThreadChart(Header("Merlow"), ChartRowStyle::Catalog, "x", rows).ok);
  EXPECT_TRUE(rows.empty());
}

TEST(ThreadChart, NumberedReaderCountsRowsAndNotesThemND) {
  Bytes chart = Header("T");
  for (int i = 0; i < 3; ++i) PutRecord(chart, "M", "N" + std::to_string(i), "1", i, i, i);
  // The Numbered style numbers rows from 0 in read order and notes each "ND". The Catalog default
  // gives position 0 and note "-", as the last row shows.
  std::vector<CThreadItem> rows = Parse(chart, ChartRowStyle::Numbered);
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[static_cast<size_t>(i)].m_nPosition, i);
    EXPECT_EQ(rows[static_cast<size_t>(i)].m_strNote, "ND");
  }
  EXPECT_EQ(Parse(chart)[2].m_nPosition, 0);
  EXPECT_EQ(Parse(chart)[2].m_strNote, "-");
}

TEST(ThreadChart, AnOutOfRangeMaterialOrCodeCountEndsTheChart) {
  for (int badCount : {0, 51, 0xC8}) {
    for (bool inCode : {false, true}) {
      Bytes chart = Header("T");
      PutRecord(chart, "M", "kept", "1", 1, 1, 1);
      Bytes bad;
      Put(bad, {1, 0, 0, 0, 0});
      if (inCode) {
        PutCounted(bad, "M");
        PutCounted(bad, "name");
      }
      // The bad count lands either on the material, or on the code after a valid material and
      // name. The 60 filler bytes could hold a 51-byte text, so 51 is refused for its value and
      // not for running past the file. Either way the row before stays and the read is still ok.
      Put(bad, {badCount, 0});
      bad.insert(bad.end(), 60, 'x');
      chart.insert(chart.end(), bad.begin(), bad.end());
      std::vector<CThreadItem> rows = Parse(chart);
      ASSERT_EQ(rows.size(), 1u) << badCount << " in code " << inCode;
      EXPECT_EQ(rows[0].m_strName, "kept");
    }
  }
}

TEST(ThreadChart, LongNamesAreReadAndOverlongFieldsAreCutOnWrite) {
  Bytes chart = Header("T");
  PutRecord(chart, "M", std::string(120, 'n'), "1", 1, 1, 1);
  EXPECT_EQ(Parse(chart).at(0).m_strName, std::string(120, 'n'));

  // A 300-character name, a 60-character code and an 80-character material, under a 400-character
  // title, all come back cut to kChartFieldMaxChars.
  std::vector<CThreadItem> rows = {
      {0, std::string(300, 'n'), std::string(60, '9'), 0, "", std::string(80, 'm'), 0, 0, 0, "", 0}};
  std::vector<CThreadItem> back = Parse(BuildThreadChart(std::string(400, 't'), rows));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].m_strName, std::string(kChartFieldMaxChars, 'n'));
  EXPECT_EQ(back[0].m_strCode, std::string(kChartFieldMaxChars, '9'));
  EXPECT_EQ(back[0].m_strMaterial, std::string(kChartFieldMaxChars, 'm'));
}

TEST(ThreadChart, DamagedChartsKeepTheWholeRowsAndSayWhy) {
  Bytes good = Header("Stock");
  PutRecord(good, "RAYON", "Blanco", "1001", 255, 255, 255);
  PutRecord(good, "RAYON", "Negro", "1000", 0, 0, 0);
  // Header 21 + record base 29 + RAYON 5 + Blanco 6 + 1001 4 = 65, the first byte of the second
  // record.
  const size_t secondRecord = Header("Stock").size() + 29 + 5 + 6 + 4;

  struct Case {
    const char* what;
    Bytes bytes;
    const char* says;
    size_t rowsKept;  // SIZE_MAX: not a chart, nothing taken
  };
  constexpr size_t kNotAChart = SIZE_MAX;
  std::vector<Case> cases;
  cases.push_back({"empty file", {}, "PTT1", kNotAChart});
  Bytes magic = good;
  magic[3] = '2';
  cases.push_back({"bad magic", magic, "PTT1", kNotAChart});
  cases.push_back({"cut in the header", Bytes(good.begin(), good.begin() + 10), "cabecera",
                   kNotAChart});
  Bytes title = Header("Stock");
  // Byte 9 is the low byte of the title count; 200 asks for far more than the 21-byte header
  // holds.
  title[9] = 200;  // a title that runs past the file
  cases.push_back({"title past the end", title, "cabecera", kNotAChart});
  // The tail starts at offset 17 (9 + 2 + 5 + 1), so an 18-byte file ends one byte into it.
  cases.push_back({"cut in the header tail", Bytes(good.begin(), good.begin() + 18), "cabecera",
                   kNotAChart});
  cases.push_back({"cut inside the first record", Bytes(good.begin(), good.begin() + 30),
                   "hilo 1", 0});
  // In turn these cuts fall inside the second record's leading bytes, material count, material,
  // name, code, zero run and colour.
  for (size_t cut : {secondRecord + 3, secondRecord + 6, secondRecord + 9, secondRecord + 20,
                     secondRecord + 25, secondRecord + 33, good.size() - 1}) {
    cases.push_back({"cut inside the second record", Bytes(good.begin(), good.begin() + cut),
                     "hilo 2", 1});
  }
  Bytes longName = good;
  // Offset 5 skips the record's leading bytes and 8 skips the counted RAYON, landing on the name
  // count's low byte.
  longName[secondRecord + 5 + 8] = 250;  // the second record's name count, past the file
  cases.push_back({"name longer than the file", longName, "hilo 2", 1});

  for (const Case& c : cases) {
    // The list starts with one row to show whether the parser appends to it. A refused file leaves
    // it at one row, while a damaged one adds only the records read whole.
    std::vector<CThreadItem> rows = {CThreadItem{}};
    ChartReadResult r = ParseThreadChart(c.bytes, ChartRowStyle::Catalog, "Stock.tdb", rows);
    EXPECT_NE(r.error.find("Stock.tdb"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
    if (c.rowsKept == kNotAChart) {
      EXPECT_FALSE(r.ok) << c.what;
      EXPECT_FALSE(r.damaged) << c.what;
      EXPECT_EQ(rows.size(), 1u) << c.what;
      continue;
    }
    EXPECT_TRUE(r.ok) << c.what;
    EXPECT_TRUE(r.damaged) << c.what;
    ASSERT_EQ(rows.size(), 1u + c.rowsKept) << c.what;
    if (c.rowsKept) {
      EXPECT_EQ(rows[1].m_strName, "Blanco") << c.what;
    }
  }
  // A whole chart is neither damaged nor told about.
  std::vector<CThreadItem> rows;
  ChartReadResult whole = ParseThreadChart(good, ChartRowStyle::Catalog, "Stock.tdb", rows);
  EXPECT_TRUE(whole.ok && !whole.damaged && whole.error.empty());
  EXPECT_EQ(rows.size(), 2u);
}

class ChartFiles : public ::testing::Test {
 protected:
  testing::TempRoot root;
  std::string folder = root / "Hilos";
  void SetUp() override { ASSERT_TRUE(MakeDirectories(folder)); }
  void Write(const std::string& name, const Bytes& bytes) {
    ASSERT_TRUE(WriteFileAtomic(folder + "/" + name, bytes));
  }
};

TEST_F(ChartFiles, ReadingAChartTwiceAppendsItTwice) {
  Bytes chart = Header("T");
  PutRecord(chart, "M", "A", "1", 1, 1, 1);
  PutRecord(chart, "M", "B", "2", 2, 2, 2);
  Write("Madeira 40.tdb", chart);
  CThreadRowList list;
  EXPECT_TRUE(list.LoadChart("C:\\Hilos\\", "Madeira 40.tdb"));
  EXPECT_TRUE(list.LoadChart(folder, "MADEIRA 40.TDB"));  // found whatever its case
  // Each load appends rather than replaces, so the second read's rows sit at 2 and 3.
  ASSERT_EQ(list.GetCount(), 4u);
  EXPECT_EQ(list.GetAt(2).m_strName, "A");
  EXPECT_EQ(list.GetAt(3).m_strName, "B");
}

TEST_F(ChartFiles, MissingAndDamagedChartsLeaveTheListAsItWas) {
  Write("bad.tdb", Bytes{'P', 'T', 'T', '1', 1});
  CThreadRowList list;
  list.AddThread(1, "kept", "1", 0, "", "", 0, 0, 0, "-", 0);
  // An absent file sets missing; one that exists but is refused does not. Neither changes the
  // list.
  ChartReadResult missing = list.LoadChart(folder, "none.tdb");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.missing);
  ChartReadResult damaged = list.LoadNumberedChart(folder, "bad.tdb");
  EXPECT_FALSE(damaged.ok);
  EXPECT_FALSE(damaged.missing);
  EXPECT_EQ(list.GetCount(), 1u);
}

TEST_F(ChartFiles, CommandLineModeReadsOnlyTheStock) {
  Bytes chart = Header("T");
  PutRecord(chart, "M", "A", "1", 1, 1, 1);
  Write("Stock.tdb", chart);
  Write("prime.tdb", chart);
  CThreadRowList catalog, stock, numbered;
  // With the third argument true only Stock.tdb is read. Any other name loads nothing and reports
  // ok even when the file does not exist. LoadNumberedChart reads the same file regardless.
  EXPECT_TRUE(catalog.LoadChart(folder, "prime.tdb", true));
  EXPECT_TRUE(catalog.LoadChart(folder, "missing.tdb", true));
  EXPECT_TRUE(stock.LoadChart(folder, "Stock.tdb", true));
  EXPECT_TRUE(numbered.LoadNumberedChart(folder, "prime.tdb"));
  EXPECT_EQ(catalog.GetCount(), 0u);
  EXPECT_EQ(stock.GetCount(), 1u);
  EXPECT_EQ(numbered.GetCount(), 1u);
}

TEST_F(ChartFiles, SaveReplacesTheOldChartWhole) {
  CThreadRowList list;
  list.FillBasicColors();
  ASSERT_TRUE(list.SaveChart(folder, "Stock.tdb", "Stock"));
  Bytes first;
  ASSERT_TRUE(ReadFileBytes(folder + "/Stock.tdb", first));
  EXPECT_EQ(first, BuildThreadChart("Stock", list.Rows()));
  list.RemoveAll();
  ASSERT_TRUE(list.SaveChart(folder, "Stock.tdb", "Stock"));
  Bytes second;
  ASSERT_TRUE(ReadFileBytes(folder + "/Stock.tdb", second));
  // After RemoveAll the new file is only the header, so nothing of the longer old file remains
  // past its end.
  EXPECT_EQ(second, Header("Stock"));
  EXPECT_EQ(ListDirectory(folder), std::vector<std::string>{"Stock.tdb"});  // no temporary left
}

}  // namespace
}  // namespace tolv
