#pragma once
// The planner's tooltip: a small pop-up window of the program's own that shows, while the pointer
// rests on a job whose text the planner cuts off, the text the planner gives for that job. Its
// label is bold and wrapped at 150 pixels, an optional description line follows in the plain font
// (wrapped at 200), it has square corners and no icon, and it times itself as the desktop's
// tooltips do (CPlannerTooltipTimer). The pointer passes through it to the planner.
#include <wx/popupwin.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "planner/PlannerTooltip.h"

namespace tolv {

class CPlannerTooltipCtrl : public wxPopupWindow {
 public:
  static constexpr int kMaxTipWidth = 150;
  static constexpr int kDescriptionWidth = 200;

  CPlannerTooltipCtrl(wxWindow* owner, TooltipDelays delays = {});
  ~CPlannerTooltipCtrl() override;

  // The pointer moved over the owner at `screen`, over `target`: the job under it and its tip
  // (empty over no job, or while the planner's tooltips are off).
  void Relay(const TooltipTarget& target, const wxPoint& screen);
  // A press, a key or the wheel: the tip goes until the pointer leaves its job.
  void Dismiss();
  // The pointer left the owner, and so any job.
  void PointerLeft();
  void SetDescription(const std::string& text) { m_description = text; }
  // No icon is drawn.
  wxSize GetIconSize() const { return wxSize(0, 0); }

  const std::string& Label() const { return m_timer.Text(); }
  const std::vector<std::string>& LabelLines() const { return m_labelLines; }

 private:
  void OnTick();
  void Follow();
  void OnPaint(wxPaintEvent& event);
  // The tip's size for its label and description in the owner's font.
  wxSize Measure();

  wxWindow* m_owner;
  CPlannerTooltipTimer m_timer;
  wxTimer m_tick;
  wxPoint m_pointer;
  std::string m_description;
  std::vector<std::string> m_labelLines, m_descriptionLines;
};

}  // namespace tolv
