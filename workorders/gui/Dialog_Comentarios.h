#pragma once
// The notes pane of the work-order dialog: the first 20 lines of the notes companion of the work
// order's design, drawn on a white panel each time it paints. It never writes the file.
#include <wx/panel.h>

#include <functional>
#include <string>

namespace tolv {

class CDialog_Comentarios : public wxPanel {
 public:
  static constexpr int kPaneId = 249;
  static constexpr int kHiddenStatic = 1066;

  // `designPath` names the design whose notes are shown (empty: none); asked at every paint, so
  // the pane follows the work order.
  CDialog_Comentarios(wxWindow* parent, std::function<std::string()> designPath, wxWindowID id = kPaneId);

  // What OnPaint does, on any device context; false when there were no notes to draw.
  bool DrawNotes(wxDC& dc) const;

 private:
  std::function<std::string()> m_designPath;
};

}  // namespace tolv
