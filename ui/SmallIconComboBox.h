#pragma once
// A combo box of 16 by 16 icons, 18 pixels a row (the avatar lists). Its owners mostly keep only
// the selected index; the icons it holds are its own.
#include <wx/bitmap.h>
#include <wx/odcombo.h>

#include <memory>
#include <vector>

namespace tolv {

class CSmallIconComboBox : public wxOwnerDrawnComboBox {
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kIconSize = 16;

  CSmallIconComboBox(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
  ~CSmallIconComboBox() override;

  // Adds an icon (scaled to 16 by 16 when it is another size) with its resource id.
  int AddIcon(const wxBitmap& icon, int resourceId);
  int ResourceIdOf(int item) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  void DoDeleteOneItem(unsigned int n) override;
  void DoClear() override;

 private:
  struct IconRecord {
    wxBitmap icon;
    int resourceId = 0;
  };
  const IconRecord* RecordOf(int item) const;
};

}  // namespace tolv
