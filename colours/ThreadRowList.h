#pragma once
// The rows of one thread list with its selection: what the owner-drawn thread lists show and what
// the panes' commands change. Views subscribe to hear of changes.
#include <functional>
#include <string>
#include <vector>

#include "colours/ThreadChart.h"
#include "colours/ThreadItem.h"

namespace tolv {

// Destroyed: the list is going away; its listeners must forget it.
enum class RowChange { Rows, Selection, Destroyed };

class CThreadRowList {
 public:
  using Listener = std::function<void(RowChange)>;

  CThreadRowList() = default;
  ~CThreadRowList();
  CThreadRowList(const CThreadRowList&) = delete;
  CThreadRowList& operator=(const CThreadRowList&) = delete;

  // The maker a double-click gives the threads it puts into the stock; "Inventory" marks the stock.
  std::string m_strBrand = "Madeira";

  size_t GetCount() const { return m_rows.size(); }
  bool IsEmpty() const { return m_rows.empty(); }
  const CThreadItem& GetAt(size_t index) const { return m_rows.at(index); }
  const std::vector<CThreadItem>& Rows() const { return m_rows; }

  void AddThread(COLORREF color, std::string name, std::string code, int inStock,
                 std::string maker, std::string material, int tableOffset, int position,
                 int chenille, std::string note, int reserved);
  void Append(CThreadItem item);
  void AppendRows(std::vector<CThreadItem> items);
  void ReplaceAll(std::vector<CThreadItem> items);
  void RemoveAt(size_t index);
  void RemoveAll();
  void SetColor(size_t index, COLORREF color);
  void SetCodeAndName(size_t index, std::string code, std::string name);
  void SetInStock(size_t index, int inStock);
  // Colour, code and name at once, as a thread picked for a work-order colour.
  void SetThread(size_t index, COLORREF color, std::string code, std::string name);
  // Every row's in-stock mark from `marks` (one per row); one change, and only when one differs.
  void SetInStockMarks(const std::vector<int>& marks);

  // -1 when no row is selected.
  int GetCurSel() const { return m_selection; }
  void SetCurSel(int index);
  const CThreadItem* Selected() const;

  std::string GetSelName() const;
  std::string GetSelCode() const;
  COLORREF GetSelColor() const;
  int GetSelInStock() const;
  std::string GetSelMaker() const;
  std::string GetSelMaterial() const;
  void SetSelInStock(int inStock);

  // Appends the 30 basic colours (code of four blanks, maker and material "N/A").
  void FillBasicColors();

  // Appends the chart "folder/file" (catalog rows: position 0, note "-"). While the program runs
  // for a single design from its command line the catalogs are not needed: only "Stock.tdb" is
  // read then, and any other chart reports success and adds nothing.
  ChartReadResult LoadChart(const std::string& folder, const std::string& file,
                            bool commandLineMode = false);
  // Appends the chart with running positions and the note "ND" (the work-order lists).
  ChartReadResult LoadNumberedChart(const std::string& folder, const std::string& file);
  // Writes every row as a chart, replacing the file only once the new one is whole.
  FileResult SaveChart(const std::string& folder, const std::string& file,
                       const std::string& title) const;

  // Selects the first row with the smallest colour distance; nothing on an empty list.
  void SelectNearestColor(COLORREF color);

  int Subscribe(Listener listener);
  void Unsubscribe(int token);

 private:
  void Notify(RowChange change);

  std::vector<CThreadItem> m_rows;
  int m_selection = -1;
  std::vector<std::pair<int, Listener>> m_listeners;
  int m_nextToken = 1;
};

// "folder" (a stored or local path, with or without a trailing separator) joined with "file",
// finding both whatever their case.
std::string ChartPath(const std::string& folder, const std::string& file);

}  // namespace tolv
