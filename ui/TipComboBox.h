#pragma once
// A combo box, and a list box, that show an entry's whole text in a tooltip when the entry is
// wider than the control shows (long folder paths in the explorer's path list).
#include <wx/combobox.h>
#include <wx/listbox.h>

namespace tolv {

// Whether a text of `textWidth` pixels overflows `available` pixels less a margin.
inline bool TextOverflows(int textWidth, int available, int margin) { return textWidth > available - margin; }

class CTipComboBox : public wxComboBox {
 public:
  CTipComboBox(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = {},
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
  // Refreshes the tooltip for the text shown now; true when a tip is set.
  bool UpdateTip();

 private:
  void OnChanged(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
};

class CTipListBox : public wxListBox {
 public:
  CTipListBox(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  // Sets the tooltip for the entry under a client point; true when a tip is set.
  bool UpdateTipAt(const wxPoint& point);

 private:
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
};

}  // namespace tolv
