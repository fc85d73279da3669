/*
 * Tests CThreadStock, which keeps the user's thread stock in Stock.tdb, together with moving a
 * catalog row into the stock and the sound player those moves use. LoadAtStart, Reload and Save
 * are checked against a missing file, a damaged file and a stock path that is a folder. A damaged
 * read never replaces rows the user holds, and the next save first keeps the old file as
 * Stock.tdb.bak. Edits made through List() set the modified flag. RebuildStockPalette fills an
 * empty stock with 30 basic colours and takes at most 400 colours into the palette. A last test
 * checks CThreadRowList's selection getters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/BasicColors.h"
#include "colours/ThreadStock.h"
#include "platform/FileAccess.h"
#include "platform/Resources.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

class StockFile : public ::testing::Test {
 protected:
  testing::TempRoot root;
  // The tests expect CThreadStock to keep its file in the Hilos folder under this root, as the
  // StockFilePath check confirms.
  std::string hilos = root / "Tolvarine/Hilos";
  std::string stockPath = hilos + "/Stock.tdb";

  void SetUp() override { ASSERT_TRUE(MakeDirectories(hilos)); }

  // Adds a row with a fixed maker and material and the remaining counters zeroed, so read-back
  // checks can compare the material.
  static void AddThread(CThreadStock& stock, const std::string& name, const std::string& code,
                        COLORREF color) {
    stock.List().AddThread(color, name, code, 0, "Madeira", "RAYON", 0, 0, 0, "-", 0);
  }
  std::vector<uint8_t> FileBytes() const {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(stockPath, bytes));
    return bytes;
  }
};

TEST_F(StockFile, RoundTripThroughStockTdb) {
  CThreadStock stock;
  AddThread(stock, "Rojo", "1800", MakeRgb(200, 10, 10));
  AddThread(stock, "Azul", "7", MakeRgb(0, 0, 250));
  AddThread(stock, "Verde", "123456", MakeRgb(0, 200, 0));
  ASSERT_TRUE(stock.Save());
  EXPECT_EQ(stockPath, stock.StockFilePath());
  EXPECT_EQ(FileBytes(), BuildThreadChart("Stock", stock.List().Rows()));

  CThreadStock again;
  ASSERT_TRUE(again.LoadAtStart());
  ASSERT_EQ(again.List().GetCount(), 3u);
  // Codes as read back: "1800" and "7" padded to five characters, "123456" left as stored.
  const char* codes[] = {"01800", "00007", "123456"};
  for (size_t i = 0; i < 3; ++i) {
    const CThreadItem& a = stock.List().GetAt(i);
    const CThreadItem& b = again.List().GetAt(i);
    EXPECT_EQ(b.m_strName, a.m_strName);
    EXPECT_EQ(b.m_strCode, codes[i]);
    EXPECT_EQ(b.m_crColor, a.m_crColor);
    EXPECT_EQ(b.m_bInStock, 0);
    EXPECT_EQ(b.m_strMaker, "RAYON");  // a chart keeps only the material
    EXPECT_EQ(b.m_strMaterial, "RAYON");
  }
  EXPECT_FALSE(again.IsModified());

  // A second start-up read (a pane made again) neither doubles the rows nor drops an edit.
  again.List().SetColor(0, MakeRgb(1, 2, 3));
  ASSERT_TRUE(again.LoadAtStart());
  EXPECT_EQ(again.List().GetCount(), 3u);
  EXPECT_EQ(again.List().GetAt(0).m_crColor, MakeRgb(1, 2, 3));
  // The modified flag set by SetColor also survives the second start-up read.
  EXPECT_TRUE(again.IsModified());
}

TEST_F(StockFile, MissingStockStartsWithTheBasicColours) {
  CThreadStock stock;
  // With no Stock.tdb, LoadAtStart reports ok and leaves the list empty; the basic colours only
  // arrive with RebuildStockPalette.
  ChartReadResult r = stock.LoadAtStart();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(stock.List().IsEmpty());
  EXPECT_TRUE(stock.RebuildStockPalette());
  ASSERT_EQ(stock.List().GetCount(), 30u);
  // Row 27 shows what a basic colour row looks like: four blanks for its code and "N/A" for its
  // maker.
  const CThreadItem& row = stock.List().GetAt(27);
  EXPECT_EQ(row.m_strName, "AMARILLO CLARO");
  EXPECT_EQ(row.m_crColor, MakeRgb(252, 252, 0));
  EXPECT_EQ(row.m_nTableOffset, 81);
  EXPECT_EQ(row.m_strCode, "    ");
  EXPECT_EQ(row.m_strMaker, "N/A");
  EXPECT_FALSE(stock.IsModified());  // nothing the user must save
  EXPECT_EQ(stock.Palette().size(), 30u);
}

TEST_F(StockFile, DamagedStockIsReportedAndNeverReplacesTheStock) {
  // A valid header prefix whose title count of 6 asks for six bytes while only two follow, so the
  // file is refused outright.
  std::vector<uint8_t> damaged = {'P', 'T', 'T', '1', 1, 0, 0, 0, 0, 6, 0, 'S', 't'};
  ASSERT_TRUE(WriteFileAtomic(stockPath, damaged));
  CThreadStock stock;
  ChartReadResult r = stock.LoadAtStart();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Stock.tdb"), std::string::npos) << r.error;
  EXPECT_TRUE(stock.List().IsEmpty());

  AddThread(stock, "Mine", "1", 1);
  // Reload fails on the damaged file and leaves the user's own row in place.
  EXPECT_FALSE(stock.Reload());
  ASSERT_EQ(stock.List().GetCount(), 1u);
  EXPECT_EQ(stock.List().GetAt(0).m_strName, "Mine");
  EXPECT_TRUE(stock.IsModified());

  // The first save keeps the damaged file aside.
  ASSERT_TRUE(stock.Save());
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(stockPath + ".bak", kept));
  // The backup holds the damaged bytes exactly as they were on disk.
  EXPECT_EQ(kept, damaged);
  EXPECT_FALSE(stock.IsModified());
}

TEST_F(StockFile, BasicColoursKeepTheirLackOfCodeThroughASaveAndAReload) {
  CThreadStock stock;
  ASSERT_TRUE(stock.RebuildStockPalette());
  AddThread(stock, "Rojo", "7", MakeRgb(200, 10, 10));  // a real code is still padded
  ASSERT_TRUE(stock.Save());
  CThreadStock again;
  ASSERT_TRUE(again.LoadAtStart());
  // The 30 basic colours plus the added row. The blank codes compare equal to those saved, so they
  // were not padded.
  ASSERT_EQ(again.List().GetCount(), 31u);
  for (size_t i = 0; i < 30; ++i)
    EXPECT_EQ(again.List().GetAt(i).m_strCode, stock.List().GetAt(i).m_strCode) << "row " << i;
  EXPECT_EQ(again.List().GetAt(30).m_strCode, "00007");
}

TEST_F(StockFile, AStockThatIsAFolderIsReportedAtStartLikeADamagedOne) {
  // A directory at the stock's own path makes the file unreadable without it counting as missing.
  ASSERT_TRUE(MakeDirectories(stockPath));
  CThreadStock stock;
  ChartReadResult r = stock.LoadAtStart();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.missing);
  EXPECT_NE(r.error.find("folder"), std::string::npos) << r.error;
  // The save cannot put a file there, and says so instead of losing the folder.
  stock.RebuildStockPalette();
  // Save fails with an error naming Stock.tdb, and the directory is still there afterwards.
  FileResult saved = stock.Save();
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.error.find("Stock.tdb"), std::string::npos) << saved.error;
  EXPECT_TRUE(DirectoryExists(stockPath));
}

TEST_F(StockFile, StockCutShortKeepsItsWholeRowsAndIsSavedOnlyAfterABackup) {
  CThreadStock writer;
  AddThread(writer, "Rojo", "1800", MakeRgb(200, 10, 10));
  AddThread(writer, "Azul", "1801", MakeRgb(0, 0, 250));
  AddThread(writer, "Verde", "1802", MakeRgb(0, 200, 0));
  std::vector<uint8_t> cut = BuildThreadChart("Stock", writer.List().Rows());
  cut.resize(cut.size() - 2);  // the last record loses its green and blue
  ASSERT_TRUE(WriteFileAtomic(stockPath, cut));

  CThreadStock stock;
  ChartReadResult r = stock.LoadAtStart();
  // The two whole records are taken, and the read is ok but marked damaged. Since the list is not
  // empty, RebuildStockPalette keeps it at two rows instead of refilling the basic colours.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.damaged);
  EXPECT_NE(r.error.find("Stock.tdb"), std::string::npos) << r.error;
  ASSERT_EQ(stock.List().GetCount(), 2u);  // not the 30 basic colours
  EXPECT_EQ(stock.List().GetAt(1).m_strName, "Azul");
  EXPECT_TRUE(stock.RebuildStockPalette());
  EXPECT_EQ(stock.List().GetCount(), 2u);

  // Going back to the damaged file would lose rows: the stock stays and the user is told.
  AddThread(stock, "Nuevo", "9", 9);
  // Reload refuses to go back to a file that was damaged at load, so all three rows stay, the new
  // one included.
  ChartReadResult again = stock.Reload();
  EXPECT_FALSE(again.ok);
  EXPECT_FALSE(again.error.empty());
  EXPECT_EQ(stock.List().GetCount(), 3u);

  // The damaged file is put aside before the stock is written over it.
  ASSERT_TRUE(stock.Save());
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(stockPath + ".bak", kept));
  EXPECT_EQ(kept, cut);
  // A fresh stock reading the saved file finds it whole, with all three rows.
  CThreadStock reread;
  ChartReadResult whole = reread.LoadAtStart();
  EXPECT_TRUE(whole.ok && !whole.damaged) << whole.error;
  EXPECT_EQ(reread.List().GetCount(), 3u);
}

TEST_F(StockFile, ReloadReplacesTheRowsOnlyFromAWholeFile) {
  CThreadStock stock;
  AddThread(stock, "Saved", "1", 1);
  ASSERT_TRUE(stock.Save());
  AddThread(stock, "Unsaved", "2", 2);
  EXPECT_TRUE(stock.IsModified());
  // Reloading a whole file replaces the list, dropping the unsaved row, and clears the modified
  // flag.
  ASSERT_TRUE(stock.Reload());
  ASSERT_EQ(stock.List().GetCount(), 1u);  // no duplicates
  EXPECT_EQ(stock.List().GetAt(0).m_strName, "Saved");
  EXPECT_FALSE(stock.IsModified());

  ASSERT_TRUE(DeleteFile(stockPath));
  // With the file deleted, Reload fails with a message that the stock has not changed, and the row
  // stays.
  ChartReadResult gone = stock.Reload();
  EXPECT_FALSE(gone.ok);
  EXPECT_NE(gone.error.find("no ha cambiado"), std::string::npos) << gone.error;
  EXPECT_EQ(stock.List().GetCount(), 1u);
}

TEST_F(StockFile, EveryEditMarksTheStockUnsaved) {
  CThreadStock stock;
  AddThread(stock, "A", "1", 1);
  ASSERT_TRUE(stock.Save());
  using Edit = void (*)(CThreadStock&);
  // Each edit reaches the stock through List(). The loop reloads the one-row file first, so every
  // edit starts from an unmodified stock with row 0 present.
  Edit edits[] = {
      [](CThreadStock& s) { s.List().SetColor(0, 5); },
      [](CThreadStock& s) { s.List().SetCodeAndName(0, "9", "B"); },
      [](CThreadStock& s) { s.List().RemoveAt(0); },
      [](CThreadStock& s) { s.List().RemoveAll(); },
      [](CThreadStock& s) { AddThread(s, "C", "3", 3); },
  };
  for (Edit edit : edits) {
    ASSERT_TRUE(stock.Reload());
    ASSERT_FALSE(stock.IsModified());
    edit(stock);
    EXPECT_TRUE(stock.IsModified());
  }
  ASSERT_TRUE(stock.Reload());
  stock.List().SetCurSel(0);  // selecting is no change
  EXPECT_FALSE(stock.IsModified());
}

TEST_F(StockFile, SaveAsCatalogLeavesTheStockUnsaved) {
  CThreadStock stock;
  AddThread(stock, "A", "1", 1);
  std::string catalog = root / "mine.tdb";
  ASSERT_TRUE(stock.SaveAsCatalog(catalog));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(catalog, bytes));
  EXPECT_EQ(bytes, BuildThreadChart("Merlow", stock.List().Rows()));
  EXPECT_TRUE(stock.IsModified());
  EXPECT_FALSE(FileExists(stockPath));
}

TEST(ThreadStock, DeletingTheLastRowRefillsTheBasicColours) {
  CThreadStock stock;
  stock.List().AddThread(1, "only", "1", 0, "", "", 0, 0, 0, "-", 0);
  // Removing the only row empties the list, so the rebuild refills the 30 basic colours; the flag
  // set by the removal stays on.
  stock.List().RemoveAt(0);
  EXPECT_TRUE(stock.RebuildStockPalette());
  EXPECT_EQ(stock.List().GetCount(), 30u);
  EXPECT_TRUE(stock.IsModified());  // the deletion itself is still unsaved
}

TEST(ThreadStock, PaletteHoldsTheFirst400Colours) {
  CThreadStock stock;
  // Row i gets red i % 256 and green i / 256, so colours stay distinct: row 399 is (143, 1, 7).
  for (int i = 0; i < 450; ++i)
    stock.List().AddThread(MakeRgb(i % 256, i / 256, 7), "t", "1", 0, "", "", 0, 0, 0, "-", 0);
  ASSERT_TRUE(stock.RebuildStockPalette());
  EXPECT_EQ(stock.List().GetCount(), 450u);
  ASSERT_EQ(stock.Palette().size(), 400u);
  EXPECT_EQ(stock.Palette()[399], MakeRgb(399 % 256, 1, 7));
  // Removing row 0 shifts every row up, so the rebuilt palette starts with old row 1, (1, 0, 7).
  stock.List().RemoveAt(0);
  ASSERT_TRUE(stock.RebuildStockPalette());
  EXPECT_EQ(stock.Palette()[0], MakeRgb(1, 0, 7));
}

class StockTransferTest : public ::testing::Test {
 protected:
  testing::RecordingSoundOutput speaker;
  CSoundPlayer sound{speaker};
  CThreadStock stock;
  CThreadRowList catalog;
  // Sound is switched on so each transfer's sound is recorded. The catalog and the stock each
  // start with one row, the stock's named Old.
  void SetUp() override {
    sound.SetEnabled(true);
    catalog.m_strBrand = "Marathon";
    catalog.AddThread(MakeRgb(1, 2, 3), "Rosa", "2045", 0, "x", "POLY", 0, 0, 0, "-", 0);
    stock.List().AddThread(MakeRgb(9, 9, 9), "Old", "1", 0, "", "", 0, 0, 0, "-", 0);
  }
};

TEST_F(StockTransferTest, ARowGoesIntoTheStockOnce) {
  catalog.SetCurSel(0);
  // The copy keeps the catalog row's colour, name, code and material but takes its maker from the
  // catalog's m_strBrand. The catalog row is marked as in stock, and a second transfer of the same
  // row is refused with its own sound.
  EXPECT_EQ(PutSelectedThreadIntoStock(catalog, stock, sound), StockTransfer::Added);
  ASSERT_EQ(stock.List().GetCount(), 2u);
  EXPECT_EQ(stock.List().GetAt(1), CThreadItem(MakeRgb(1, 2, 3), "Rosa", "2045", 0, "Marathon",
                                               "POLY", 0, 0, 0, "-", 0));
  EXPECT_EQ(catalog.GetAt(0).m_bInStock, 1);
  EXPECT_EQ(PutSelectedThreadIntoStock(catalog, stock, sound), StockTransfer::Refused);
  EXPECT_EQ(stock.List().GetCount(), 2u);
  EXPECT_EQ(speaker.played, (std::vector<int>{kSoundThreadToStock, kSoundThreadRefused}));
  EXPECT_TRUE(stock.IsModified());
}

TEST_F(StockTransferTest, NothingSelectedIsRefused) {
  EXPECT_EQ(PutSelectedThreadIntoStock(catalog, stock, sound), StockTransfer::Refused);
  EXPECT_EQ(speaker.played, std::vector<int>{kSoundThreadRefused});
  EXPECT_EQ(stock.List().GetCount(), 1u);
}

TEST_F(StockTransferTest, TheStockListIsNoCatalogAndStaysSilent) {
  stock.List().SetCurSel(0);
  // Passing the stock's own list as the source returns NotACatalog and plays nothing.
  EXPECT_EQ(PutSelectedThreadIntoStock(stock.List(), stock, sound), StockTransfer::NotACatalog);
  EXPECT_EQ(stock.List().GetCount(), 1u);
  EXPECT_TRUE(speaker.played.empty());
}

TEST_F(StockTransferTest, AThreadAddedToAClearedStockIsItsOnlyRow) {
  // After RemoveAll the transfer adds to an empty list, and nothing refills the basic colours
  // first.
  stock.List().RemoveAll();
  catalog.SetCurSel(0);
  PutSelectedThreadIntoStock(catalog, stock, sound);
  EXPECT_EQ(stock.List().GetCount(), 1u);
}

TEST(Sound, PlaysOnlyWhileTheOptionIsOn) {
  testing::RecordingSoundOutput speaker;
  CSoundPlayer sound(speaker);
  // The player starts disabled, so this sound is skipped while the forced one below plays anyway.
  sound.PlaySoundResource(kSoundThreadToStock);
  EXPECT_TRUE(speaker.played.empty());
  sound.PlaySoundResource(kSoundParallelDone, /*force=*/true);
  sound.SetEnabled(true);
  sound.PlaySoundResource(kSoundThreadRefused);
  EXPECT_EQ(speaker.played, (std::vector<int>{kSoundParallelDone, kSoundThreadRefused}));
}

TEST(Sound, EveryResourceInUseIsAWaveFile) {
  for (int id : {kSoundThreadToStock, kSoundThreadRefused, kSoundJobSaved, kSoundJobSavedAgain,
                 kSoundParallelDone}) {
    std::string path = SoundResourcePath(id);
    ASSERT_FALSE(path.empty()) << id;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes)) << path;
    // More than the 44 bytes of a canonical WAV header, with RIFF at offset 0 and WAVE at offset
    // 8.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
  }
  EXPECT_TRUE(SoundResourcePath(9999).empty());
}

TEST(Sound, TheSystemOutputNeverFailsWithoutADevice) {
  // Playing a known id and an unknown one must return without throwing, even where no sound device
  // exists.
  auto output = MakeSystemSoundOutput();
  output->PlayResource(kSoundThreadToStock);
  output->PlayResource(9999);
}

}  // namespace
// With nothing selected, name and code are a single blank, colour and flag are zero, and maker and
// material are "N/A". SetSelInStock and SelectNearestColor on an empty list leave the selection at
// -1.
TEST(ThreadRowList, GettersWithoutASelectionAndSelectionThroughEdits) {
  CThreadRowList rows;
  EXPECT_EQ(rows.GetSelName(), " ");
  EXPECT_EQ(rows.GetSelCode(), " ");
  EXPECT_EQ(rows.GetSelColor(), 0u);
  EXPECT_EQ(rows.GetSelInStock(), 0);
  EXPECT_EQ(rows.GetSelMaker(), "N/A");
  EXPECT_EQ(rows.GetSelMaterial(), "N/A");
  rows.SetSelInStock(1);  // nothing selected: nothing to mark
  rows.SelectNearestColor(MakeRgb(1, 2, 3));
  EXPECT_EQ(rows.GetCurSel(), -1);

  rows.FillBasicColors();
  rows.SetCurSel(29);
  rows.RemoveAt(3);  // a row above the selection: the selection follows its row
  EXPECT_EQ(rows.GetSelName(), "CARNE");
  // The selected row, now at 28, is the one removed, so the selection clears; an out-of-range
  // index also leaves it at -1.
  rows.RemoveAt(28);
  EXPECT_EQ(rows.GetCurSel(), -1);
  EXPECT_EQ(rows.GetSelMaker(), "N/A");
  rows.SetCurSel(500);
  EXPECT_EQ(rows.GetCurSel(), -1);
}

}  // namespace tolv
