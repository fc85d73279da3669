/*
 * Draws a design's notes onto a panel. At each paint it asks for the current design path, reads
 * that design's notes file and draws each line one character at a time inside a white box.
 * DrawNotes does all of the paint handler's work and can be given any device context.
 */
#include "workorders/gui/Dialog_Comentarios.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include "platform/Cp1252.h"
#include "workorders/NotesRecords.h"

namespace tolv {

CDialog_Comentarios::CDialog_Comentarios(wxWindow* parent, std::function<std::string()> designPath,
                                         wxWindowID id)
    : wxPanel(parent, id), m_designPath(std::move(designPath)) {
  SetName("CDialog_Comentarios");
  (new wxStaticText(this, kHiddenStatic, wxEmptyString))->Hide();
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawNotes(dc);
  });
}

bool CDialog_Comentarios::DrawNotes(wxDC& dc) const {
  const std::string design = m_designPath ? m_designPath() : std::string();
  const std::vector<std::string> lines = ReadNotesRecords(NotesPathFor(design));
  // Without notes nothing is drawn at all, not even the box, and the result is false.
  if (lines.empty()) return false;
  wxFont font(wxFontInfo(wxSize(0, 12)).FaceName("Arial").Italic());
  dc.SetFont(font);
  dc.SetTextForeground(*wxBLACK);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, 500, 350);
  for (size_t row = 0; row < lines.size(); ++row) {
    const std::string& line = lines[row];
    for (size_t column = 0; column < line.size(); ++column) {
      // Each character keeps its own 7-pixel cell: a blank leaves a gap, nothing moves left.
      const unsigned char byte = static_cast<unsigned char>(line[column]);
      // Spaces, control bytes and DEL draw nothing, but their column still counts.
      if (byte <= ' ' || byte == 0x7F) continue;
      // Each byte is a CP1252 character, converted on its own to UTF-8 for wx.
      const wxString text = wxString::FromUTF8(Cp1252ToUtf8(std::string(1, static_cast<char>(byte))).c_str());
      const int centre = NotesLineCentre(static_cast<int>(row));
      const wxSize extent = dc.GetTextExtent(text);
      // Each character is centred vertically on its row's centre line.
      dc.DrawText(text, NotesCellLeft(static_cast<int>(column)), centre - extent.y / 2);
    }
  }
  return true;
}

}  // namespace tolv
