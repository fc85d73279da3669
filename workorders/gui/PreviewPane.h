#pragma once
// The pane under the planner in the main window's splitter: the job selected in the planner with
// its design on the fabric colour, thread chart, metres, times and costs. The planner hands it
// the selected job (none when not exactly one is selected); the pane keeps its own copy of what
// it shows, and reads the shop's values (machine, prices, stock threads) at every paint.
#include <wx/scrolwin.h>

#include <functional>
#include <memory>

#include "workorders/PreviewContent.h"

namespace tolv {

class CBCGPAppointmentDemo;

class CPreviewPane : public wxScrolledWindow {
 public:
  using ValuesSource = std::function<PreviewValues()>;
  CPreviewPane(wxWindow* parent, ValuesSource values);

  // The job to show; none empties the pane to its band.
  void ShowJob(const CBCGPAppointmentDemo* job);
  // The planner's selection, asked at every paint: the one selected job, or none when not
  // exactly one is. When its answer changes, the pane shows the new answer.
  using SelectionSource = std::function<const CBCGPAppointmentDemo*()>;
  void SetSelectionSource(SelectionSource source) { m_selection = std::move(source); }
  // The job shown, after following the planner's selection.
  const PreviewJob* Job();
  // The shop's values as a paint reads them now.
  PreviewValues Values() const;
  // Draws the whole pane on `dc` (its paint does this on the window).
  void Render(wxDC& dc);
  wxSize DoGetBestSize() const override { return wxSize(200, 200); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  ValuesSource m_values;
  SelectionSource m_selection;
  // What the selection said last; compared only, never followed (the planner may delete it).
  const CBCGPAppointmentDemo* m_lastSelected = nullptr;
  std::unique_ptr<PreviewJob> m_job;
};

}  // namespace tolv
