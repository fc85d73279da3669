// The work-order pane's design: reading it, its measures, its thread colours, its drawing in
// the hoop area, its bitmap companions and picking its colours from the screen.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "colours/ThreadStock.h"
#include "colours/gui/ThreadListBox.h"
#include "designs/gui/DibDraw.h"
#include "designs/gui/DesignDrawing.h"
#include "ui/BitmapComboBox.h"
#include "workorders/WorkOrderColours.h"
#include "workorders/gui/WorkOrderBar.h"

namespace tolv {
namespace {

wxColour ToWx(COLORREF c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

void CWorkOrderBar::ReadDesign() {
  m_bHasDesign = false;
  m_strDesignProblem.clear();
  const std::string& path = m_in.m_strJobPath;
  if (path.empty() || path == " ") {
    m_strDesignProblem = "No hay un diseño elegido";
  } else if (!m_design.OpenFile(path, m_ctx.buffers)) {
    m_strDesignProblem = m_design.LastError().empty() ? "no se pudo leer" : m_design.LastError();
    m_strDesignProblem = "No se pudo abrir el diseño \"" + path + "\": " + m_strDesignProblem;
  } else {
    m_bHasDesign = true;
  }
  if (!m_bHasDesign) {
    // Whatever the failed read left in the design is never drawn, counted, filed or sent.
    if (m_ctx.status) m_ctx.status(m_strDesignProblem);
    m_hoopArea->SetToolTip(wxString::FromUTF8(m_strDesignProblem.c_str()));
    return;
  }
  m_design.CalcExtents();
  ShowMeasures();
  KeepRoomForLargePicture();
}

// The design's picture is shown large while a colour is picked, for the pointer to pick from. Its
// room is kept in the pane from the start, so picking only draws into it and moves nothing; an
// order with no picture to show keeps no room and never shows it.
void CWorkOrderBar::KeepRoomForLargePicture() {
  if (m_in.m_bEditing || !m_bHasDesign) return;
  const DesignPicture read = ReadDesignPicture(m_in.m_strJobPath);
  if (!read.problem.empty() || read.image.IsEmpty()) return;
  wxSizerItem* room = GetSizer()->GetItem(m_largePicture, true);
  if (!room) return;
  room->SetFlag(room->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
  m_bLargePictureRoom = true;
  InvalidateBestSize();
  Layout();
}

void CWorkOrderBar::ShowMeasures() {
  DesignMeasures d;
  d.minX = m_design.m_nMinX;
  d.maxX = m_design.m_nMaxX;
  d.minY = m_design.m_nMinY;
  d.maxY = m_design.m_nMaxY;
  d.endX = m_design.m_nEndX;
  d.endY = m_design.m_nEndY;
  d.stitches = m_design.GetStitchCount();
  d.colorChanges = m_design.GetColorChangeCount();
  m_measures = MeasureBoxTexts(d);
  const std::pair<int, const std::string*> boxes[] = {
      {kDxBox, &m_measures.dx},         {kDyBox, &m_measures.dy},
      {kHeightBox, &m_measures.height}, {kWidthBox, &m_measures.width},
      {kStitchesBox, &m_measures.stitches}, {kColorsBox, &m_measures.colors}};
  for (const auto& [id, text] : boxes) MeasureBox(id)->ChangeValue(wxString::FromUTF8(text->c_str()));
  MeasureBox(kDxBox)->SetForegroundColour(ToWx(m_measures.dxColor));
  MeasureBox(kDyBox)->SetForegroundColour(ToWx(m_measures.dyColor));
  MeasureBox(kDxBox)->Refresh();
  MeasureBox(kDyBox)->Refresh();
}

void CWorkOrderBar::FillColorList() {
  if (!m_bHasDesign) return;  // a job without its design shows no colours of another
  m_colorList->Rows().ReplaceAll(BuildColourRows(m_design, m_ctx.stock));
}

void CWorkOrderBar::PaintPicture(wxWindow* picture, wxDC& dc) {
  // An edited job's pictures belong to its design's folder, which the job file no longer names.
  if (m_in.m_bEditing || !m_bHasDesign) return;
  const DesignPicture read = ReadDesignPicture(m_in.m_strJobPath);
  if (!read.problem.empty()) {
    // A file that is no bitmap is not drawn, and the user hears of it once, after the paint: a
    // message box must not open inside one.
    if (m_picturesTold.FirstTime(read.path)) CallAfter([this, problem = read.problem] { Tell(problem); });
    return;
  }
  if (read.image.IsEmpty()) return;
  const wxSize size = picture->GetClientSize();
  DrawDib(read.image, dc, 0, 0, size.x, size.y);
}

bool CWorkOrderBar::CanReadScreenColours() {
  // Wayland keeps other windows' pixels from a program; X11 lets it read them.
  return wxGetDisplayInfo().type == wxDisplayX11;
}

COLORREF CWorkOrderBar::ReadScreenPixel() const {
  const wxPoint at = wxGetMousePosition();
  wxBitmap pixel(1, 1);
  {
    wxMemoryDC memory(pixel);
    wxScreenDC screen;
    memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
  }
  const wxImage image = pixel.ConvertToImage();
  return MakeRgb(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

bool CWorkOrderBar::ShiftHeld() const { return m_shiftHeld ? m_shiftHeld() : wxGetKeyState(WXK_SHIFT); }

void CWorkOrderBar::FollowShiftKey() {
  if (ShiftHeld() != m_bShiftDrawn) m_hoopArea->Refresh();
}

bool CWorkOrderBar::IsListOpen() const { return m_hoopCombo->IsPopupShown(); }

void CWorkOrderBar::OnPickTimer(wxTimerEvent&) {
  const bool shift = ShiftHeld();
  FollowShiftKey();
  // Where the display keeps its pixels from the program, nothing is picked: the colour under the
  // cursor counts as the one picked last.
  const COLORREF pixel = shift && m_bPickingEnabled ? ReadScreenPixel() : m_clrPicked;
  PickDecision decision = DecidePickStep(shift, m_bPicking != 0, pixel, m_clrPicked);
  if (decision.endPicking) {
    m_bPicking = 0;
    m_largePicture->Hide();
    Refresh();
  }
  if (decision.pick) PickColour(pixel);
  // The next look comes sooner while SHIFT is held; no tick ever waits inside itself.
  m_pickTimer.StartOnce(decision.nextTickMs);
}

void CWorkOrderBar::PickColour(COLORREF pixel) {
  m_clrPicked = pixel;
  m_bPicking = 1;
  if (m_bLargePictureRoom) {
    m_largePicture->Show();
    m_largePicture->Refresh();
  }
  CThreadRowList& rows = m_colorList->Rows();
  const int row = rows.GetCurSel();
  if (row >= 0 && static_cast<size_t>(row) < rows.GetCount()) {
    rows.SetColor(row, pixel);
    rows.SetCodeAndName(row, m_ctx.stock.GetNearestThreadCode(pixel), m_ctx.stock.GetNearestThreadName(pixel));
  }
  m_colorList->Refresh();
  m_hoopArea->Refresh();
}

}  // namespace tolv
