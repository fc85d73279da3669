#include "ui/EditableListCtrl.h"

#include <wx/utils.h>

#include <algorithm>

namespace tolv {
namespace {

// Whether `w` is `owner` or lies inside it (its drop-down included).
bool IsWithin(wxWindow* w, const wxWindow* owner) {
  for (; w; w = w->GetParent())
    if (w == owner) return true;
  return false;
}

}  // namespace

// ---- CInPlaceEdit ----

CInPlaceEdit::CInPlaceEdit(CEditableListCtrl* list)
    : CInPlaceEditor(list, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                     wxTE_PROCESS_ENTER | wxBORDER_SIMPLE) {
  Bind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
  Bind(wxEVT_KILL_FOCUS, &CInPlaceEdit::OnKillFocus, this);
}

void CInPlaceEdit::Open(long row, int column, const wxRect& cell, const wxString& text,
                        const wxString& validChars) {
  Begin(row, column, text);
  m_validChars = validChars;
  SetFont(List()->GetFont());
  SetSize(cell);
  ChangeValue(text);
  SelectAll();
  Show();
  SetFocus();
}

bool CInPlaceEdit::IsKeyAllowed(const wxString& validChars, int unicodeKey, bool controlDown) {
  if (validChars.empty() || unicodeKey == WXK_NONE) return true;
  if (unicodeKey == WXK_BACK) return true;
  // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control codes 3, 22 and 24, or as the letter with Ctrl.
  if (unicodeKey == 3 || unicodeKey == 22 || unicodeKey == 24) return true;
  if (controlDown && wxString("cvxCVX").Find(wxUniChar(unicodeKey)) != wxNOT_FOUND) return true;
  return validChars.Find(wxUniChar(unicodeKey)) != wxNOT_FOUND;
}

void CInPlaceEdit::OnChar(wxKeyEvent& event) {
  if (!IsKeyAllowed(m_validChars, event.GetUnicodeKey(), event.ControlDown())) {
    wxBell();
    return;
  }
  event.Skip();
}

void CInPlaceEdit::OnKillFocus(wxFocusEvent& event) {
  Finish(false);
  event.Skip();
}

// ---- CInPlaceCombo ----

CInPlaceCombo::CInPlaceCombo(CEditableListCtrl* list)
    : CInPlaceEditor(list, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY) {
  Bind(wxEVT_COMBOBOX_CLOSEUP, &CInPlaceCombo::OnCloseUp, this);
  Bind(wxEVT_KILL_FOCUS, &CInPlaceCombo::OnKillFocus, this);
}

void CInPlaceCombo::Open(long row, int column, const wxRect& cell, const wxString& text,
                         const wxArrayString& choices, int rowHeight) {
  Begin(row, column, text);
  SetFont(List()->GetFont());
  Set(choices);
  m_dropDownHeight = rowHeight * CEditableListCtrl::DropDownRows(choices.size());
  SetPopupMaxHeight(m_dropDownHeight);
  SetSize(cell.x, cell.y, cell.width, -1);
  int at = FindString(text, true);
  if (at != wxNOT_FOUND) SetSelection(at);
  else SetValue(text);
  Show();
  SetFocus();
}

void CInPlaceCombo::Closing() {
  if (IsPopupShown()) Dismiss();
}

void CInPlaceCombo::OnCloseUp(wxCommandEvent& event) {
  // The choice has been made once the drop-down closes; let the selection settle first.
  CallAfter([this] {
    Finish(false);
    List()->SetFocus();
  });
  event.Skip();
}

void CInPlaceCombo::OnKillFocus(wxFocusEvent& event) {
  // Focus moving into the combo's own drop-down is not the end of the edit.
  if (!IsPopupShown() && !IsWithin(event.GetWindow(), this)) Finish(false);
  event.Skip();
}

// ---- CEditableListCtrl ----

CEditableListCtrl::CEditableListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxListCtrl(parent, id, pos, size, (style | wxLC_REPORT) & ~wxLC_EDIT_LABELS) {
  // Clicks and scrolling land on the list's inner windows as well as on the list itself.
  auto wire = [this](wxWindow* w) {
    w->Bind(wxEVT_LEFT_DOWN, &CEditableListCtrl::OnLeftDown, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                      wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                      wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
      w->Bind(type, &CEditableListCtrl::OnScroll, this);
  };
  wire(this);
  for (wxWindow* child : GetChildren()) wire(child);
  Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &CEditableListCtrl::OnBeginLabelEdit, this);
}

void CEditableListCtrl::MarkComboColumn(int column, bool on) {
  if (on) m_comboColumns.insert(column);
  else m_comboColumns.erase(column);
}

void CEditableListCtrl::SetReadOnlyColumn(int column, bool on) {
  if (on) m_readOnlyColumns.insert(column);
  else m_readOnlyColumns.erase(column);
}

int CEditableListCtrl::RowHeight() const {
  wxRect r;
  if (GetItemCount() > 0 && GetItemRect(0, r)) return r.height;
  return GetCharHeight() + 4;
}

bool CEditableListCtrl::CellAt(const wxPoint& point, long& row, int& column) const {
  if (!InReportView()) return false;
  long first = std::max(0L, GetTopItem());
  long last = std::min<long>(GetItemCount(), first + GetCountPerPage() + 2);
  for (long r = first; r < last; ++r) {
    wxRect bounds;
    if (!GetItemRect(r, bounds) || !bounds.Contains(point)) continue;
    int x = bounds.x;
    for (int c = 0; c < GetColumnCount(); ++c) {
      int width = GetColumnWidth(c);
      if (point.x >= x && point.x < x + width) {
        row = r;
        column = c;
        return true;
      }
      x += width;
    }
  }
  return false;
}

wxRect CEditableListCtrl::CellRect(long row, int column) {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return {};
  if (GetColumnWidth(column) < 10) return {};
  EnsureVisible(row);
  wxRect cell;
  if (!GetSubItemRect(row, column, cell)) return {};
  int right = std::min(cell.GetRight(), GetClientSize().x - 1);
  cell.width = std::max(0, right - cell.x + 1);
  return cell;
}

bool CEditableListCtrl::EditCell(long row, int column) {
  if (!m_editingAllowed || IsReadOnlyColumn(column)) return false;
  wxRect cell = CellRect(row, column);
  if (cell.IsEmpty()) return false;
  EndEditing();
  wxString text = GetItemText(row, column);
  if (IsComboColumn(column)) {
    wxArrayString choices = m_choices ? m_choices(column) : wxArrayString();
    if (!m_combo) m_combo = new CInPlaceCombo(this);
    m_combo->Open(row, column, cell, text, choices, RowHeight());
  } else {
    if (!m_edit) m_edit = new CInPlaceEdit(this);
    m_edit->Open(row, column, cell, text, m_validChars);
  }
  return true;
}

void CEditableListCtrl::EndEditing() {
  if (m_edit) m_edit->Finish(false);
  if (m_combo) m_combo->Finish(false);
}

void CEditableListCtrl::StoreEditedCell(long row, int column, const wxString& text) {
  if (row < 0 || row >= GetItemCount()) return;
  SetItem(row, column, text);
  if (m_edited) m_edited(row, column, text);
}

void CEditableListCtrl::OnLeftDown(wxMouseEvent& event) {
  auto* source = static_cast<wxWindow*>(event.GetEventObject());
  wxPoint point = ScreenToClient(source->ClientToScreen(event.GetPosition()));
  long row = -1;
  int column = -1;
  event.Skip();  // the list selects and focuses the row first
  if (!CellAt(point, row, column) || event.ShiftDown() || event.ControlDown()) return;
  CallAfter([this, row, column] {
    if (GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == row) EditCell(row, column);
  });
}

void CEditableListCtrl::OnScroll(wxScrollWinEvent& event) {
  EndEditing();
  event.Skip();
}

void CEditableListCtrl::OnBeginLabelEdit(wxListEvent& event) {
  if (IsReadOnlyColumn(event.GetColumn()) || !m_editingAllowed) event.Veto();
  else event.Skip();
}

}  // namespace tolv
