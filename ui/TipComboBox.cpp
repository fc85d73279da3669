#include "ui/TipComboBox.h"

#include <wx/settings.h>

namespace tolv {

CTipComboBox::CTipComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxComboBox(parent, id, value, pos, size, 0, nullptr, style) {
  Bind(wxEVT_TEXT, &CTipComboBox::OnChanged, this);
  Bind(wxEVT_COMBOBOX, &CTipComboBox::OnChanged, this);
  Bind(wxEVT_SIZE, &CTipComboBox::OnSize, this);
}

bool CTipComboBox::UpdateTip() {
  wxString text = GetValue();
  // The text area is the control less its drop-down button.
  int button = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 2;
  int available = GetClientSize().x - button;
  if (!text.empty() && TextOverflows(GetTextExtent(text).x, available, 6)) {
    SetToolTip(text);
    return true;
  }
  UnsetToolTip();
  return false;
}

void CTipComboBox::OnChanged(wxCommandEvent& event) {
  UpdateTip();
  event.Skip();
}

void CTipComboBox::OnSize(wxSizeEvent& event) {
  UpdateTip();
  event.Skip();
}

CTipListBox::CTipListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListBox(parent, id, pos, size) {
  Bind(wxEVT_MOTION, &CTipListBox::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CTipListBox::OnLeave, this);
}

bool CTipListBox::UpdateTipAt(const wxPoint& point) {
  int item = HitTest(point);
  if (item != wxNOT_FOUND) {
    wxString text = GetString(static_cast<unsigned>(item));
    if (TextOverflows(GetTextExtent(text).x, GetClientSize().x, 3)) {
      if (!GetToolTip() || GetToolTipText() != text) SetToolTip(text);
      return true;
    }
  }
  UnsetToolTip();
  return false;
}

void CTipListBox::OnMotion(wxMouseEvent& event) {
  UpdateTipAt(event.GetPosition());
  event.Skip();
}

void CTipListBox::OnLeave(wxMouseEvent& event) {
  UnsetToolTip();
  event.Skip();
}

}  // namespace tolv
