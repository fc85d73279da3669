#pragma once
// The shop's thread stock (inventory): the rows of "Stock.tdb", the colours every design colour is
// matched against, and the palette of its first 400 colours. The stock is kept safe: a chart that
// fails to load never replaces it, a save replaces the file only once the new one is whole, and
// every unsaved change is tracked so the user can be asked before it is thrown away.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/ThreadRowList.h"
#include "platform/Sound.h"

namespace tolv {

inline constexpr const char* kStockFileName = "Stock.tdb";
inline constexpr const char* kStockBrand = "Inventory";
inline constexpr size_t kStockPaletteSize = 400;

class CThreadStock {
 public:
  CThreadStock();
  ~CThreadStock();
  CThreadStock(const CThreadStock&) = delete;
  CThreadStock& operator=(const CThreadStock&) = delete;

  // The stock list: its rows in order, brand "Inventory".
  CThreadRowList& List() { return m_list; }
  const CThreadRowList& List() const { return m_list; }

  // The thread charts folder, a stored path ("C:\Tolvarine\Hilos\" unless set).
  void SetThreadsDir(std::string storedFolder) { m_threadsDir = std::move(storedFolder); }
  const std::string& ThreadsDir() const { return m_threadsDir; }
  std::string StockFilePath() const;

  // Reads "Stock.tdb" into the stock at start-up; a stock that already has rows is left alone. A
  // missing file is no error; a file that is no chart leaves the stock as it was and says why; a
  // file cut short inside a record gives the rows before the cut and says it is damaged.
  ChartReadResult LoadAtStart();
  // Replaces the rows with those of "Stock.tdb" only when the whole file reads well.
  ChartReadResult Reload();
  // Writes every row to "Stock.tdb" under the title "Stock". A stock file that could not be read
  // whole is first kept as "Stock.tdb.bak", so a damaged inventory can still be recovered by hand.
  FileResult Save();
  // Writes every row as a catalog chart with the title "Merlow". The stock stays unsaved.
  FileResult SaveAsCatalog(const std::string& path) const;

  // True when the rows differ from the last stock file read or written.
  bool IsModified() const { return m_modified; }

  // Refills an empty stock with the 30 basic colours (not a change the user must save) and copies
  // the first 400 colours into the palette. False when the stock is still empty.
  bool RebuildStockPalette();
  const std::vector<COLORREF>& Palette() const { return m_palette; }

  // Nearest-thread lookups. The name and code of the thread found by the last MatchStockThread or
  // FindStockThreadByCode; untouched while the stock is empty.
  std::string m_strNearestThreadName;
  std::string m_strNearestThreadCode;
  // The colour of the nearest stock thread (the colour itself with an empty stock).
  COLORREF MatchStockThread(COLORREF color);
  // " " with an empty stock.
  std::string GetNearestThreadName(COLORREF color) const;
  std::string GetNearestThreadCode(COLORREF color) const;
  // The colour of the stock thread `code` names (FindThreadByCode), whose name and code it stores.
  // Empty, with the stored name and code untouched, when no stock thread has that code.
  std::optional<COLORREF> FindStockThreadByCode(std::string_view code);

 private:
  ChartReadResult ReadStockFile(bool replaceRows);
  void StoreFound(size_t index);

  CThreadRowList m_list;
  std::string m_threadsDir = "C:\\Tolvarine\\Hilos\\";
  std::vector<COLORREF> m_palette;
  int m_listenerToken = 0;
  bool m_modified = false;
  bool m_quiet = false;           // changes made by the stock itself, not by the user
  bool m_fileUnreadable = false;  // the stock file exists but could not be read
};

// What a request to put a catalog thread into the stock came to.
enum class StockTransfer { Added, Refused, NotACatalog };

// Puts the selected row of `catalog` into the stock with the catalog's brand as maker, marks the
// row and plays 213; a row already in the stock, or no row, is refused with 505. The stock list
// itself is no catalog. The stock's palette is rebuilt after an addition.
StockTransfer PutSelectedThreadIntoStock(CThreadRowList& catalog, CThreadStock& stock,
                                         CSoundPlayer& sound);

}  // namespace tolv
