#pragma once
// The list of the folder views (the job queues of the machines pane and the design folder of the
// explorer): one row per file, with its texts, a thumbnail from the list's image list and a
// stable id of the owner's choosing. A click on a column header sorts by it (a second click turns
// the order round); rows alternate their background so long rows stay readable.
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

namespace tolv {

class CFileListCtrl : public wxListCtrl {
 public:
  // How a column sorts: as text (whatever the case), by its leading number, or by a date: the
  // row's own date key when it has one, else the text read as "dd  Mmm  yyyy".
  enum KeyKind : int { kText = 0, kNumber = 1, kDate = 2 };

  struct Column {
    wxString header;
    int width = 80;
    KeyKind key = kText;
    wxListColumnFormat align = wxLIST_FORMAT_CENTRE;
  };
  struct Row {
    size_t id = 0;  // the owner's; kept as the item's data through every sort
    std::vector<wxString> cells;
    int image = -1;
    long long dateKey = 0;
  };

  static constexpr wxColour::ChannelType kEvenRow[3] = {0xFD, 0xF1, 0xF9};
  static constexpr wxColour::ChannelType kOddRow[3] = {0xC4, 0xEE, 0xFE};

  CFileListCtrl() = default;
  CFileListCtrl(wxWindow* parent, wxWindowID id, long style = wxLC_REPORT);
  bool Create(wxWindow* parent, wxWindowID id, long style = wxLC_REPORT);

  void SetColumns(const std::vector<Column>& columns);
  int ColumnCount() const { return static_cast<int>(m_columns.size()); }
  // Replaces every row; the sort chosen by the user stays.
  void SetRows(std::vector<Row> rows);
  size_t RowCount() const { return m_rows.size(); }
  // New texts for one row (by its id), as its design is read; the sort is kept up to date.
  void SetRowCells(size_t id, std::vector<wxString> cells);
  // The row shown at a position, or null.
  const Row* RowAt(long item) const;
  // Where a row of that id is shown now; -1 when there is none.
  long ItemOfRow(size_t id) const;
  // The first selected position; -1 when none.
  long FirstSelected() const;

  // 0 report, 1 icons, 2 small icons, 3 list; another mode changes nothing and answers false.
  bool SetViewMode(int mode);
  int ViewMode() const { return m_viewMode; }

  // A new image list of `size` x `size` thumbnails (the old one goes), normal and small. The rows
  // go too: they point into the old list; SetRows brings the new ones.
  void ResetImages(int size);
  int ThumbnailSize() const { return m_thumbnailSize; }
  wxImageList* Images() { return m_images.get(); }
  int AddImage(const wxBitmap& bitmap);
  // Replaces one image and redraws the rows that show it (soon, once for many replacements).
  void ReplaceImage(int index, const wxBitmap& bitmap);

  void SortByColumn(int column, bool ascending);
  int SortColumn() const { return m_sortColumn; }
  bool SortAscending() const { return m_sortAscending; }
  // Whether a redraw waits for the refresh timer's tick.
  bool RefreshPending() const { return m_refreshPending; }

  // The sort order of two rows by a column (<0, 0, >0), as a header click sorts them.
  int CompareRows(const Row& a, const Row& b, int column) const;

 private:
  void OnColumnClick(wxListEvent& event);
  void ApplySort();
  void Populate();
  void PaintRowColours();
  void ScheduleRefresh();
  void ScheduleResort();
  const Row* RowById(size_t id) const;

  std::vector<Column> m_columns;
  std::vector<Row> m_rows;  // in the owner's order; the list shows them sorted
  std::unique_ptr<wxImageList> m_images;
  int m_thumbnailSize = 32;
  int m_viewMode = 0;
  int m_sortColumn = -1;
  bool m_sortAscending = true;
  bool m_refreshPending = false;
  wxTimer m_refreshTimer;
  static constexpr int kRefreshMs = 40;
  bool m_resortPending = false;
};

}  // namespace tolv
