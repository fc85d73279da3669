/*
 * Paints the planner's selected job in a scrolled, double-buffered window. Each paint clears to
 * white, takes the caller's shop values with the system button colours for the band, follows the
 * selection source to refresh the cached preview job, and draws both through a page drawer at the
 * device's resolution.
 */
#include "workorders/gui/PreviewPane.h"

#include <wx/dcbuffer.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/splitter.h>

#include "designs/gui/DcCanvas.h"
#include "planner/Appointment.h"
#include "workorders/gui/DcPageDrawer.h"

namespace tolv {

namespace {
COLORREF SystemColour(wxSystemColour which) {
  const wxColour c = wxSystemSettings::GetColour(which);
  return MakeRgb(c.Red(), c.Green(), c.Blue());
}
}  // namespace

CPreviewPane::CPreviewPane(wxWindow* parent, ValuesSource values)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "preview pane"),
      m_values(std::move(values)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Three inches square of the screen.
  const wxSize ppi = wxScreenDC().GetPPI();
  // At 96 pixels per inch this gives a 288 by 288 scroll area.
  SetVirtualSize(ppi.x * 3, ppi.y * 3);
  SetScrollRate(10, 10);
  Bind(wxEVT_PAINT, &CPreviewPane::OnPaint, this);
  Bind(wxEVT_SIZE, &CPreviewPane::OnSize, this);
}

void CPreviewPane::ShowJob(const CBCGPAppointmentDemo* job) {
  m_job = job ? MakePreviewJob(*job) : nullptr;
  Refresh();
}

const PreviewJob* CPreviewPane::Job() {
  if (m_selection) {
    const CBCGPAppointmentDemo* selected = m_selection();
    // The job is rebuilt only when the selection's pointer changes, so repeated paints of the same
    // selection reuse the cached copy.
    if (selected != m_lastSelected) {
      m_lastSelected = selected;
      m_job = selected ? MakePreviewJob(*selected) : nullptr;
    }
  }
  return m_job.get();
}

PreviewValues CPreviewPane::Values() const {
  PreviewValues values = m_values ? m_values() : PreviewValues{};
  // The band colours are set here on every call, so any band colours from the values source are
  // replaced.
  values.bandColour = SystemColour(wxSYS_COLOUR_BTNFACE);
  values.bandTextColour = SystemColour(wxSYS_COLOUR_BTNTEXT);
  return values;
}

void CPreviewPane::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DoPrepareDC(dc);
  Render(dc);
}

void CPreviewPane::Render(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const PreviewValues values = Values();
  const wxSize ppi = dc.GetPPI();
  CDcPageDrawer drawer(dc, ppi.x, ppi.y);
  DrawPreviewPane(drawer, std::max(GetClientSize().x, GetVirtualSize().x), Job(), values);
}

void CPreviewPane::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The pane stays from 116 to 274 pixels high: the planner row gives or takes the rest.
  auto* splitter = wxDynamicCast(GetParent(), wxSplitterWindow);
  if (!splitter || !splitter->IsSplit() || splitter->GetWindow2() != this) return;
  // An empty answer leaves the sash alone; otherwise the move waits until this size event has been
  // handled.
  if (auto planner = PreviewPlannerRowHeight(splitter->GetClientSize().y, GetSize().y))
    CallAfter([splitter, height = *planner] { splitter->SetSashPosition(height); });
}

}  // namespace tolv
