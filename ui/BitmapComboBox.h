#pragma once
// A combo box whose items are a picture with a text beside it, such as the work order's hoop
// list. The pictures belong to the caller, who keeps them alive while the list shows them.
#include <wx/bitmap.h>
#include <wx/odcombo.h>

#include <algorithm>

namespace tolv {

class CBitmapComboBox : public wxOwnerDrawnComboBox {
 public:
  CBitmapComboBox(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

  // Adds an item at the end; returns its index.
  int AddBitmap(const wxBitmap* bitmap, const wxString& text = {});
  // Inserts an item at `index`; returns the index, or wxNOT_FOUND when it could not be inserted
  // (then no picture is kept).
  int InsertBitmap(int index, const wxBitmap* bitmap, const wxString& text = {});

  // Every item is as tall as the tallest picture plus 6; never lower than its text needs, so a
  // list whose pictures are missing still reads.
  int ItemHeight() const { return std::max(m_tallest, GetCharHeight()) + 6; }
  int WidestPicture() const { return m_widest; }
  int TallestPicture() const { return m_tallest; }

  // Where an item's picture and text go: with a text, the picture sits 2 right of the left edge,
  // vertically centred on the tallest picture, and the text starts widest + 4 right of the left
  // edge; without a text the picture is centred.
  struct ItemLayout {
    wxPoint picture;
    wxRect text;
    bool hasText = false;
  };
  ItemLayout LayOut(const wxRect& item, const wxSize& picture, bool hasText) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

 private:
  const wxBitmap* BitmapOf(int item) const;

  int m_widest = 0;
  int m_tallest = 0;
};

}  // namespace tolv
