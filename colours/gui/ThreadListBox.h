#pragma once
// The owner-drawn thread lists. Each shows the rows of a CThreadRowList (its own, or one it is
// given, such as the stock's) and follows every change of it.
//   CThreadListBox   the thread panes; a double-click puts the selected thread into the stock
//   CThreadListBox2  the work-order colours and the inventory dialog: numbered rows
//   CChenilleListBox the chenille pane: numbered rows with the design's code as a note
#include <wx/vlbox.h>

#include <functional>
#include <memory>
#include <string>

#include "colours/ThreadRowList.h"
#include "colours/gui/ThreadRowPainter.h"

namespace tolv {

class CThreadStock;
class CSoundPlayer;

class CThreadListBoxBase : public wxVListBox {
 public:
  // `rows` is shown and followed; it must outlive the window. Without it the list keeps its own.
  bool Create(wxWindow* parent, wxWindowID id, CThreadRowList* rows = nullptr,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CThreadListBoxBase() override;

  CThreadRowList& Rows() { return *m_rows; }
  const CThreadRowList& Rows() const { return *m_rows; }

  void AddThread(COLORREF color, const std::string& name, const std::string& code, int inStock,
                 const std::string& maker, const std::string& material, int tableOffset,
                 int position, int chenille, const std::string& note, int reserved);
  std::string GetSelName() const { return m_rows->GetSelName(); }
  std::string GetSelCode() const { return m_rows->GetSelCode(); }
  COLORREF GetSelColor() const { return m_rows->GetSelColor(); }

  virtual ThreadListKind Kind() const = 0;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t) const override { return kThreadRowHeight; }
  // The row drawing paints the whole row.
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  ThreadRowStyle RowStyle() const;

 private:
  void Follow(CThreadRowList* rows);
  void SyncWithRows(RowChange change);
  void OnSelect(wxCommandEvent& event);

  std::unique_ptr<CThreadRowList> m_ownRows;
  CThreadRowList* m_rows = nullptr;
  int m_listenerToken = 0;
};

class CThreadListBox : public CThreadListBoxBase {
 public:
  ThreadListKind Kind() const override { return ThreadListKind::Catalog; }

  // Where a double-click puts the selected thread, and the sounds it plays.
  void SetStockTarget(CThreadStock* stock, CSoundPlayer* sound);

  std::string GetSelMaker() const { return Rows().GetSelMaker(); }
  std::string GetSelMaterial() const { return Rows().GetSelMaterial(); }
  int GetSelInStock() const { return Rows().GetSelInStock(); }
  void SetSelInStock(int value) { Rows().SetSelInStock(value); }
  void FillBasicColors() { Rows().FillBasicColors(); }
  ChartReadResult LoadChart(const std::string& folder, const std::string& file,
                            bool commandLineMode = false) {
    return Rows().LoadChart(folder, file, commandLineMode);
  }
  // Writes the rows as a chart; the caller asks the user first.
  FileResult SaveChart(const std::string& folder, const std::string& file,
                       const std::string& title) const {
    return Rows().SaveChart(folder, file, title);
  }

  // Puts the selected catalog thread into the stock (see PutSelectedThreadIntoStock).
  void PutSelectionIntoStock();

 private:
  void OnDoubleClick(wxCommandEvent& event);

  CThreadStock* m_stock = nullptr;
  CSoundPlayer* m_sound = nullptr;
  wxDECLARE_EVENT_TABLE();
};

// The numbered twins: a double-click opens the threads inventory dialog on the selected colour
// through the opener its owner sets, unless the list sits in that dialog itself.
class CNumberedThreadListBox : public CThreadListBoxBase {
 public:
  using InventoryOpener = std::function<void(COLORREF)>;
  void SetInventoryOpener(InventoryOpener opener) { m_openInventory = std::move(opener); }

 private:
  void OnDoubleClick(wxCommandEvent& event);

  InventoryOpener m_openInventory;
  wxDECLARE_EVENT_TABLE();
};

class CThreadListBox2 : public CNumberedThreadListBox {
 public:
  ThreadListKind Kind() const override { return ThreadListKind::WorkOrder; }
  ChartReadResult LoadChart(const std::string& folder, const std::string& file) {
    return Rows().LoadNumberedChart(folder, file);
  }
  void SelectNearestColor(COLORREF color) { Rows().SelectNearestColor(color); }
};

class CChenilleListBox : public CNumberedThreadListBox {
 public:
  ThreadListKind Kind() const override { return ThreadListKind::Chenille; }
};

}  // namespace tolv
