// The work-order pane's hoop: the make's hoop list with its pictures, the size, shape and outline
// picture each choice gives the order, and the hoop drawn in the fabric colour with its picture
// and the design inside it at its true proportion, or the stitches sent so far while a
// transmission runs.
#include <wx/choice.h>
#include <wx/dc.h>

#include <algorithm>

#include "colours/ThreadStock.h"
#include "designs/gui/DesignDrawing.h"
#include "ui/BitmapComboBox.h"
#include "workorders/HoopGeometry.h"
#include "workorders/HoopPictures.h"
#include "workorders/WmfPlayer.h"
#include "workorders/WorkOrderColours.h"
#include "workorders/gui/DcPageDrawer.h"
#include "workorders/gui/WorkOrderBar.h"
#include "colours/gui/ThreadListBox.h"

namespace tolv {
namespace {

wxColour ToWx(COLORREF c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }

wxBitmap PictureOf(const CDib& dib) {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  if (!dib.DecodeRgb(rgb, width, height) || width <= 0 || height <= 0) return wxBitmap();
  wxImage image(width, height, false);
  std::copy(rgb.begin(), rgb.begin() + std::min<size_t>(rgb.size(), size_t(width) * height * 3),
            image.GetData());
  return wxBitmap(image);
}

wxRect ToWx(const RECT& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

// The picture is drawn in pixels; nothing it draws is measured in inches.
constexpr int kScreenDotsPerInch = 96;

}  // namespace

void CWorkOrderBar::FillHoopList() {
  const std::string maker = GetMachineMake();
  m_hoopCombo->Clear();
  m_hoopPictures.clear();
  const std::vector<HoopRow>& rows = HoopRows(HoopTableForMaker(maker));
  // The pictures come from the same make's table as the labels and sizes; without the pictures
  // folder the labels stand alone.
  const std::vector<HoopListRow>* pictures = m_ctx.hoops ? &m_ctx.hoops->ForMaker(maker) : nullptr;
  if (pictures && pictures->size() != rows.size()) pictures = nullptr;
  m_hoopPictures.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    m_hoopPictures.push_back(pictures ? PictureOf((*pictures)[i].picture) : wxBitmap());
  for (size_t i = 0; i < rows.size(); ++i)
    m_hoopCombo->AddBitmap(&m_hoopPictures[i], wxString::FromUTF8(rows[i].label.c_str()));
  // The pictures make the rows taller than the combo was made for: its row grows with them.
  m_hoopCombo->InvalidateBestSize();
  Layout();
  if (m_nHoop < 0 || m_nHoop >= static_cast<int>(rows.size())) m_nHoop = 0;
  SelectHoop(m_nHoop);
}

void CWorkOrderBar::SelectHoop(int hoop) {
  if (hoop < 0 || hoop >= static_cast<int>(m_hoopCombo->GetCount())) hoop = 0;
  m_hoopCombo->SetSelection(hoop);
  m_nHoop = hoop;
  if (IsCapHoop(hoop)) m_placementCombo->SetSelection(kCapPlacement);
  ApplyHoopPreset(hoop);
  UpdateButtons();
  m_hoopArea->Refresh();
}

void CWorkOrderBar::ApplyHoopPreset(int hoop) {
  const HoopRow* row = HoopRowFor(GetMachineMake(), hoop);
  if (!row) return;  // no such row: size, shape and picture stay as they were
  // A missing or unreadable picture leaves the hoop without one; its outline is still drawn.
  m_hoopPicture = m_ctx.hoops ? m_ctx.hoops->LoadOutline(HoopOutlinePicture(*row)) : std::nullopt;
  if (!row->preset) return;  // "Ninguno" keeps the size and shape the order had
  m_dHoopWidth = row->preset->width;
  m_dHoopHeight = row->preset->height;
  m_nHoopShape = row->preset->shape;
}

void CWorkOrderBar::ShowSendProgress(int stitchesSent) {
  const int stitches = m_bHasDesign ? static_cast<int>(m_design.GetStitchCount()) : 0;
  m_nStitchesSent = std::clamp(stitchesSent, 0, std::max(stitches, 0));
  m_hoopArea->Refresh(false);
}

void CWorkOrderBar::DrawHoopAndDesign(wxDC& dc) {
  m_bShiftDrawn = ShiftHeld();
  m_nShownAlone = -1;
  const wxSize size = m_hoopArea->GetClientSize();
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const RECT area{10, 10, size.x - 10, size.y - 10};
  if (area.IsEmpty()) return;
  dc.SetPen(wxPen(wxColour(110, 74, 36), 2));
  dc.SetBrush(wxBrush(m_clrFabric == kNoFabricColor ? wxColour(235, 235, 235) : ToWx(m_clrFabric)));
  const bool hoopChosen = m_nHoop != 0 && m_dHoopWidth > 0 && m_dHoopHeight > 0;
  RECT outline = area;
  if (hoopChosen) {
    outline = HoopOutline(area, {m_dHoopWidth, m_dHoopHeight, m_nHoopShape, {}});
    const wxRect r = ToWx(outline);
    switch (m_nHoopShape) {
      case HoopShape::kCap: dc.DrawRectangle(r); break;
      case HoopShape::kCircular: dc.DrawEllipse(r); break;
      case HoopShape::kRectangular:
        dc.DrawRoundedRectangle(r, 0.2 * std::min(r.width, r.height));
        break;
    }
  } else {
    const wxRect r = ToWx(area);
    dc.DrawRoundedRectangle(r, 0.1 * std::min(r.width, r.height));
  }
  // The hoop's picture over its outline, a little larger, and under the design; a cap's outline
  // stands alone.
  if (m_hoopPicture && !IsCapHoop(m_nHoop)) {
    CDcPageDrawer drawer(dc, kScreenDotsPerInch, kScreenDotsPerInch);
    PlayPlaceableWmf(*m_hoopPicture, drawer,
                     {outline.left - 2, outline.top - 2, outline.right + 2, outline.bottom + 2});
  }
  // Every drawing takes the rows' colours, so a colour picked for a row shows at once; a list left
  // empty takes the stock's threads first, and while it stays empty the design is not drawn.
  const bool coloured = ReadColorList(m_colorList->Rows(), m_ctx.stock.ThreadsDir(), m_design);
  if (!m_bHasDesign) {
    dc.SetFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    dc.SetTextForeground(*wxRED);
    dc.DrawLabel(wxString::FromUTF8("Sin diseño"), ToWx(area), wxALIGN_CENTER);
    return;
  }
  if (!coloured) return;
  DrawSettings settings;
  settings.buffers = &m_ctx.buffers;
  // SHIFT shows the colour of the list's selected row alone: its block is drawn, the others move.
  settings.shiftDown = m_bShiftDrawn;
  settings.selectedBlock = m_colorList->Rows().GetCurSel();
  if (!hoopChosen) {
    // No hoop yet: the design fills the fabric, so the operator sees what is being ordered.
    const DeviceRect inner{area.left + 10, area.top + 10, area.right - 10, area.bottom - 10};
    if (inner.Width() > 0 && inner.Height() > 0) DrawFitted(dc, m_design, inner, false, settings);
    return;
  }
  const DesignPlacement place =
      PlaceDesignInHoop(outline, m_dHoopWidth, m_dHoopHeight, m_design.m_nMaxX - m_design.m_nMinX,
                        m_design.m_nMaxY - m_design.m_nMinY);
  if (!place.drawable) return;  // a design larger than the hoop is not drawn; the hoop is
  const DeviceRect rect{place.rect.left, place.rect.top, place.rect.right, place.rect.bottom};
  if (m_nStitchesSent > 0) {
    // While sending: the stitches that have left, shaded, redrawn whole on each paint.
    CDesignPainter painter(m_design, settings);
    DrawSimulationStep(dc, painter, rect, m_nStitchesSent, 0);
    return;
  }
  DrawDetailed(dc, m_design, rect, false, settings);
  if (settings.shiftDown) m_nShownAlone = settings.selectedBlock;
}

}  // namespace tolv
