// The work-order pane's hoop: the make's hoop list with its pictures, the size, shape and outline
// picture each choice gives the order, and the hoop drawn in the fabric colour with its picture
// and the design inside it at its true proportion, or the stitches sent so far while a
// transmission runs.
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "colours/ThreadStock.h"
#include "designs/gui/DesignDrawing.h"
#include "ui/BitmapComboBox.h"
#include "workorders/HoopGeometry.h"
#include "workorders/HoopPictures.h"
#include "workorders/OutlinePicture.h"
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
  m_strHoopPicturePath = m_ctx.hoops ? m_ctx.hoops->OutlinePath(HoopOutlinePicture(*row)) : std::string();
  m_hoopPicture = m_ctx.hoops ? m_ctx.hoops->LoadOutline(HoopOutlinePicture(*row)) : std::nullopt;
  ++m_nHoopPictureLoads;
  if (row->preset) {  // "Ninguno" keeps the size and shape the order had
    m_dHoopWidth = row->preset->width;
    m_dHoopHeight = row->preset->height;
    m_nHoopShape = row->preset->shape;
  }
  // A picture too heavy to draw is refused as it is chosen, so the hoop never waits on it.
  const wxSize size = m_hoopArea->GetClientSize();
  const RECT area{10, 10, size.x - 10, size.y - 10};
  if (!area.IsEmpty()) DropHeavyHoopPicture(HoopOutlineIn(area), false);
}

bool CWorkOrderBar::HoopChosen() const { return m_nHoop != 0 && m_dHoopWidth > 0 && m_dHoopHeight > 0; }

RECT CWorkOrderBar::HoopOutlineIn(const RECT& area) const {
  return HoopChosen() ? HoopOutline(area, {m_dHoopWidth, m_dHoopHeight, m_nHoopShape, {}}) : area;
}

// The picture goes over the outline grown by 2 pixels; one that would cost too much to draw there
// is let go, and the user told once a run, after the paint when it is found there.
void CWorkOrderBar::DropHeavyHoopPicture(const RECT& outline, bool tellLater) {
  if (!m_hoopPicture || IsCapHoop(m_nHoop)) return;
  if (m_nWeighedLoad == m_nHoopPictureLoads && m_weighedOutline == outline) return;
  m_nWeighedLoad = m_nHoopPictureLoads;
  m_weighedOutline = outline;
  const PageRect target{outline.left - 2, outline.top - 2, outline.right + 2, outline.bottom + 2};
  if (OutlinePictureFits(*m_hoopPicture, target)) return;
  const bool firstTime = !m_ctx.hoops || m_ctx.hoops->heavyTold.FirstTime(m_strHoopPicturePath, m_hoopPicture->fingerprint);
  m_hoopPicture.reset();
  if (!firstTime) return;
  const std::string text = HeavyHoopPictureMessage(m_strHoopPicturePath);
  if (tellLater) CallAfter([this, text] { Tell(text); });
  else Tell(text);
}

void CWorkOrderBar::ShowSendProgress(int stitchesSent) {
  const int stitches = m_bHasDesign ? static_cast<int>(m_design.GetStitchCount()) : 0;
  m_nStitchesSent = std::clamp(stitchesSent, 0, std::max(stitches, 0));
  m_hoopArea->Refresh(false);
}

// The hoop in the fabric colour with its picture is drawn once per size, hoop, fabric and picture
// and kept: a paint copies it, so no paint plays the picture again.
void CWorkOrderBar::DrawHoopLayer(wxDC& dc, const RECT& outline) {
  const wxSize size = m_hoopArea->GetClientSize();
  const wxColour background = GetBackgroundColour();
  const HoopLayerKey key{size.x, size.y, m_nHoop, m_dHoopWidth, m_dHoopHeight, m_nHoopShape, m_clrFabric,
                         background.GetRGB(), m_nHoopPictureLoads};
  if (m_hoopLayer.IsOk() && key == m_hoopLayerKey) {
    dc.DrawBitmap(m_hoopLayer, 0, 0);
    return;
  }
  // A larger area asks more of the picture: it is weighed again for it.
  DropHeavyHoopPicture(outline, true);
  wxBitmap layer(size.x, size.y);
  {
    wxMemoryDC layerDc(layer);
    layerDc.SetBackground(wxBrush(background));
    layerDc.Clear();
    layerDc.SetPen(wxPen(wxColour(110, 74, 36), 2));
    layerDc.SetBrush(wxBrush(m_clrFabric == kNoFabricColor ? wxColour(235, 235, 235) : ToWx(m_clrFabric)));
    const wxRect r = ToWx(outline);
    if (!HoopChosen()) {
      layerDc.DrawRoundedRectangle(r, 0.1 * std::min(r.width, r.height));
    } else {
      switch (m_nHoopShape) {
        case HoopShape::kCap: layerDc.DrawRectangle(r); break;
        case HoopShape::kCircular: layerDc.DrawEllipse(r); break;
        case HoopShape::kRectangular: layerDc.DrawRoundedRectangle(r, 0.2 * std::min(r.width, r.height)); break;
      }
    }
    // The hoop's picture over its outline, a little larger, and under the design; a cap's outline
    // stands alone.
    if (m_hoopPicture && !IsCapHoop(m_nHoop)) {
      CDcPageDrawer drawer(layerDc, kScreenDotsPerInch, kScreenDotsPerInch);
      PlayOutlinePicture(*m_hoopPicture, drawer,
                         {outline.left - 2, outline.top - 2, outline.right + 2, outline.bottom + 2});
    }
  }
  m_hoopLayer = layer;
  m_hoopLayerKey = key;
  ++m_nHoopLayerPlays;
  dc.DrawBitmap(m_hoopLayer, 0, 0);
}

void CWorkOrderBar::DrawHoopAndDesign(wxDC& dc) {
  m_bShiftDrawn = ShiftHeld();
  m_nShownAlone = -1;
  const wxSize size = m_hoopArea->GetClientSize();
  const RECT area{10, 10, size.x - 10, size.y - 10};
  if (area.IsEmpty()) {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    return;
  }
  const bool hoopChosen = HoopChosen();
  const RECT outline = HoopOutlineIn(area);
  DrawHoopLayer(dc, outline);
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
