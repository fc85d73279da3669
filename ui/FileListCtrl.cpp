#include "ui/FileListCtrl.h"

#include <algorithm>

#include "platform/TextCase.h"
#include "ui/ListCtrlSorter.h"

namespace tolv {

CFileListCtrl::CFileListCtrl(wxWindow* parent, wxWindowID id, long style) { Create(parent, id, style); }

bool CFileListCtrl::Create(wxWindow* parent, wxWindowID id, long style) {
  if (!wxListCtrl::Create(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_HRULES | wxLC_VRULES))
    return false;
  Bind(wxEVT_LIST_COL_CLICK, &CFileListCtrl::OnColumnClick, this);
  // The timer owns its events: one that no handler took would travel on to the application.
  m_refreshTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    m_refreshPending = false;
    Refresh(false);
  });
  return true;
}

void CFileListCtrl::SetColumns(const std::vector<Column>& columns) {
  DeleteAllItems();
  DeleteAllColumns();
  m_columns = columns;
  // Columns are made in the report view only; an icon view gets them back when it turns to one.
  const long view = GetWindowStyleFlag() & wxLC_MASK_TYPE;
  if (view != wxLC_REPORT) SetSingleStyle(wxLC_REPORT);
  for (size_t c = 0; c < columns.size(); ++c)
    InsertColumn(static_cast<long>(c), columns[c].header, columns[c].align, columns[c].width);
  if (view != wxLC_REPORT) SetSingleStyle(view);
}

const CFileListCtrl::Row* CFileListCtrl::RowById(size_t id) const {
  // Rows are made with ids in order; look there first.
  if (id < m_rows.size() && m_rows[id].id == id) return &m_rows[id];
  for (const Row& r : m_rows)
    if (r.id == id) return &r;
  return nullptr;
}

void CFileListCtrl::SetRows(std::vector<Row> rows) {
  m_rows = std::move(rows);
  Populate();
}

void CFileListCtrl::Populate() {
  Freeze();
  DeleteAllItems();
  // Only the report view has columns past the first: the icon views keep the name alone.
  const size_t columns = InReportView() ? m_columns.size() : 1;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const Row& row = m_rows[i];
    long item = InsertItem(static_cast<long>(i), row.cells.empty() ? wxString() : row.cells[0], row.image);
    for (size_t c = 1; c < row.cells.size() && c < columns; ++c)
      SetItem(item, static_cast<long>(c), row.cells[c]);
    SetItemData(item, static_cast<long>(row.id));
  }
  ApplySort();
  Thaw();
}

void CFileListCtrl::SetRowCells(size_t id, std::vector<wxString> cells) {
  auto* row = const_cast<Row*>(RowById(id));
  if (!row) return;
  std::vector<wxString> old = std::move(row->cells);
  row->cells = std::move(cells);
  // Only the texts that changed are set: each set makes the list lay itself out again, which
  // for a thousand icons is what would hold the window up.
  const size_t columns = InReportView() ? m_columns.size() : 1;
  long item = -1;
  for (size_t c = 0; c < row->cells.size() && c < columns; ++c) {
    if (c < old.size() && old[c] == row->cells[c]) continue;
    if (item < 0 && (item = ItemOfRow(id)) < 0) return;
    SetItem(item, static_cast<long>(c), row->cells[c], c == 0 ? row->image : -1);
  }
  if (m_sortColumn >= 0) ScheduleResort();
}

void CFileListCtrl::ScheduleResort() {
  if (m_resortPending) return;
  m_resortPending = true;
  // Rows fill one by one; the list is sorted again once for all that came meanwhile.
  CallAfter([this] {
    m_resortPending = false;
    ApplySort();
  });
}

const CFileListCtrl::Row* CFileListCtrl::RowAt(long item) const {
  if (item < 0 || item >= GetItemCount()) return nullptr;
  return RowById(static_cast<size_t>(GetItemData(item)));
}

long CFileListCtrl::ItemOfRow(size_t id) const {
  return const_cast<CFileListCtrl*>(this)->FindItem(-1, static_cast<wxUIntPtr>(id));
}

long CFileListCtrl::FirstSelected() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

bool CFileListCtrl::SetViewMode(int mode) {
  static const long kStyles[] = {wxLC_REPORT, wxLC_ICON, wxLC_SMALL_ICON, wxLC_LIST};
  if (mode < 0 || mode > 3) return false;
  m_viewMode = mode;
  if (!HasFlag(kStyles[mode])) {
    SetSingleStyle(kStyles[mode]);
    // The report view's further columns come back with the rows.
    Populate();
  }
  // Changing the mode drops the items' backgrounds on some ports; paint them again.
  PaintRowColours();
  return true;
}

void CFileListCtrl::ResetImages(int size) {
  // The rows shown point into the old list by position: they go with it. A paint before the new
  // rows come (the status line is redrawn at once while a queue fills) would otherwise draw
  // positions the new list does not have yet, which the toolkit takes for invalid bitmaps.
  DeleteAllItems();
  m_rows.clear();
  m_thumbnailSize = std::max(size, 1);
  SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
  SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  m_images = std::make_unique<wxImageList>(m_thumbnailSize, m_thumbnailSize, false, 0);
  SetImageList(m_images.get(), wxIMAGE_LIST_NORMAL);
  SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
}

int CFileListCtrl::AddImage(const wxBitmap& bitmap) { return m_images ? m_images->Add(bitmap) : -1; }

void CFileListCtrl::ReplaceImage(int index, const wxBitmap& bitmap) {
  if (!m_images || index < 0 || index >= m_images->GetImageCount()) return;
  m_images->Replace(index, bitmap);
  ScheduleRefresh();
}

void CFileListCtrl::ScheduleRefresh() {
  if (m_refreshPending) return;
  m_refreshPending = true;
  // Thumbnails arrive one by one; the list is redrawn a few dozen times a second at most, once for
  // all that came meanwhile, so drawing never falls behind the workers.
  m_refreshTimer.StartOnce(kRefreshMs);
}

int CFileListCtrl::CompareRows(const Row& a, const Row& b, int column) const {
  const wxString empty;
  const wxString& ta = column < static_cast<int>(a.cells.size()) ? a.cells[column] : empty;
  const wxString& tb = column < static_cast<int>(b.cells.size()) ? b.cells[column] : empty;
  KeyKind kind = column < ColumnCount() ? m_columns[column].key : kText;
  auto order = [](long long x, long long y) { return x < y ? -1 : x > y ? 1 : 0; };
  switch (kind) {
    case kNumber:
      return order(CListCtrlSorter::NumberKey(ta), CListCtrlSorter::NumberKey(tb));
    case kDate: {
      long long ka = a.dateKey ? a.dateKey : CListCtrlSorter::DateKey(ta);
      long long kb = b.dateKey ? b.dateKey : CListCtrlSorter::DateKey(tb);
      return order(ka, kb);
    }
    case kText:
      break;
  }
  return CompareIgnoringCaseAnsi(ta.utf8_string(), tb.utf8_string());
}

void CFileListCtrl::SortByColumn(int column, bool ascending) {
  if (column < 0 || column >= ColumnCount()) return;
  m_sortColumn = column;
  m_sortAscending = ascending;
  ApplySort();
}

void CFileListCtrl::ApplySort() {
  if (m_sortColumn >= 0) {
    struct Context {
      const CFileListCtrl* self;
    } context{this};
    SortItems(
        [](wxIntPtr a, wxIntPtr b, wxIntPtr data) -> int {
          auto* self = reinterpret_cast<Context*>(data)->self;
          const Row* ra = self->RowById(static_cast<size_t>(a));
          const Row* rb = self->RowById(static_cast<size_t>(b));
          if (!ra || !rb) return 0;
          int order = self->CompareRows(*ra, *rb, self->m_sortColumn);
          if (order != 0) return self->m_sortAscending ? order : -order;
          // Equal keys keep the owner's order either way, so a sort never shuffles them.
          return ra->id < rb->id ? -1 : ra->id > rb->id ? 1 : 0;
        },
        reinterpret_cast<wxIntPtr>(&context));
    ShowSortIndicator(m_sortColumn, m_sortAscending);
  }
  PaintRowColours();
}

void CFileListCtrl::PaintRowColours() {
  const wxColour even(kEvenRow[0], kEvenRow[1], kEvenRow[2]);
  const wxColour odd(kOddRow[0], kOddRow[1], kOddRow[2]);
  for (long item = 0; item < GetItemCount(); ++item) SetItemBackgroundColour(item, item % 2 ? odd : even);
}

void CFileListCtrl::OnColumnClick(wxListEvent& event) {
  int column = event.GetColumn();
  // A column not sorted yet starts descending; each further click turns the order round.
  bool ascending = column == m_sortColumn ? !m_sortAscending : false;
  SortByColumn(column, ascending);
}

}  // namespace tolv
