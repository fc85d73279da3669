#include "ui/SmallIconComboBox.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace tolv {

CSmallIconComboBox::CSmallIconComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_READONLY) {
  SetMinClientSize(wxSize(-1, kRowHeight));
}

CSmallIconComboBox::~CSmallIconComboBox() { DoClear(); }

int CSmallIconComboBox::AddIcon(const wxBitmap& icon, int resourceId) {
  auto record = std::make_unique<IconRecord>();
  record->resourceId = resourceId;
  record->icon = icon;
  if (icon.IsOk() && (icon.GetWidth() != kIconSize || icon.GetHeight() != kIconSize))
    record->icon = wxBitmap(icon.ConvertToImage().Scale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
  return Append(wxString(), record.release());
}

const CSmallIconComboBox::IconRecord* CSmallIconComboBox::RecordOf(int item) const {
  if (item < 0 || item >= static_cast<int>(GetCount())) return nullptr;
  return static_cast<const IconRecord*>(GetClientData(static_cast<unsigned>(item)));
}

int CSmallIconComboBox::ResourceIdOf(int item) const {
  const IconRecord* record = RecordOf(item);
  return record ? record->resourceId : 0;
}

void CSmallIconComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int, int flags) const {
  wxColour fill = (flags & wxODCB_PAINTING_SELECTED) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)
                                                     : *wxWHITE;
  dc.SetPen(wxPen(fill));
  dc.SetBrush(wxBrush(fill));
  dc.DrawRectangle(rect);
}

void CSmallIconComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
  if (const IconRecord* record = RecordOf(item); record && record->icon.IsOk())
    dc.DrawBitmap(record->icon, rect.x + 1, rect.y + 1, true);
}

wxCoord CSmallIconComboBox::OnMeasureItem(size_t) const { return kRowHeight; }

void CSmallIconComboBox::DoDeleteOneItem(unsigned int n) {
  delete static_cast<IconRecord*>(GetClientData(n));
  SetClientData(n, nullptr);
  wxOwnerDrawnComboBox::DoDeleteOneItem(n);
}

void CSmallIconComboBox::DoClear() {
  for (unsigned n = 0; n < GetCount(); ++n) {
    delete static_cast<IconRecord*>(GetClientData(n));
    SetClientData(n, nullptr);
  }
  wxOwnerDrawnComboBox::DoClear();
}

}  // namespace tolv
