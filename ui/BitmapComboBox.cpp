#include "ui/BitmapComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

namespace tolv {

CBitmapComboBox::CBitmapComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_READONLY) {}

int CBitmapComboBox::AddBitmap(const wxBitmap* bitmap, const wxString& text) {
  return InsertBitmap(static_cast<int>(GetCount()), bitmap, text);
}

int CBitmapComboBox::InsertBitmap(int index, const wxBitmap* bitmap, const wxString& text) {
  if (index < 0 || index > static_cast<int>(GetCount())) return wxNOT_FOUND;
  int at = Insert(text, static_cast<unsigned>(index));
  if (at == wxNOT_FOUND) return wxNOT_FOUND;
  SetClientData(static_cast<unsigned>(at), const_cast<wxBitmap*>(bitmap));
  if (bitmap && bitmap->IsOk()) {
    m_widest = std::max(m_widest, bitmap->GetWidth());
    m_tallest = std::max(m_tallest, bitmap->GetHeight());
  }
  SetMinClientSize(wxSize(-1, ItemHeight()));
  return at;
}

const wxBitmap* CBitmapComboBox::BitmapOf(int item) const {
  if (item < 0 || item >= static_cast<int>(GetCount())) return nullptr;
  auto* bitmap = static_cast<const wxBitmap*>(GetClientData(static_cast<unsigned>(item)));
  return bitmap && bitmap->IsOk() ? bitmap : nullptr;
}

CBitmapComboBox::ItemLayout CBitmapComboBox::LayOut(const wxRect& item, const wxSize& picture,
                                                     bool hasText) const {
  ItemLayout layout;
  layout.hasText = hasText;
  if (hasText) {
    int centre = item.y + item.height / 2;
    layout.picture = wxPoint(item.x + 2, centre - m_tallest / 2);
    layout.text = item;
    layout.text.x += m_widest + 4;
    layout.text.width = std::max(0, item.width - (m_widest + 4));
  } else {
    layout.picture = wxPoint(item.x + (item.width - picture.x) / 2, item.y + (item.height - picture.y) / 2);
  }
  return layout;
}

void CBitmapComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (!IsEnabled()) return;  // a disabled list draws on what is there
  bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  wxColour fill = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
  dc.SetPen(wxPen(fill));
  dc.SetBrush(wxBrush(fill));
  dc.DrawRectangle(rect);
  (void)item;
}

void CBitmapComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  const wxBitmap* bitmap = BitmapOf(item);
  bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
  wxColour text = !IsEnabled() ? wxColour(192, 192, 192)
                               : wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                      : wxSYS_COLOUR_WINDOWTEXT);
  wxString label = GetString(static_cast<unsigned>(item));
  // An item whose picture could not be read still shows its text in its place.
  ItemLayout layout = LayOut(rect, bitmap ? bitmap->GetSize() : wxSize(), !label.empty());
  if (bitmap) dc.DrawBitmap(*bitmap, layout.picture, true);
  if (layout.hasText) {
    dc.SetTextForeground(text);
    wxCoord h = dc.GetCharHeight();
    dc.DrawText(label, layout.text.x, layout.text.y + (layout.text.height - h) / 2);
  }
}

wxCoord CBitmapComboBox::OnMeasureItem(size_t) const { return ItemHeight(); }

wxCoord CBitmapComboBox::OnMeasureItemWidth(size_t item) const {
  // Wide enough for the picture column and the item's text beside it.
  const wxString label = item < GetCount() ? GetString(static_cast<unsigned>(item)) : wxString();
  return m_widest + (label.empty() ? 2 : 4 + GetTextExtent(label).x + 8);
}

}  // namespace tolv
