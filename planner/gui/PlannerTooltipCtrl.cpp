#include "planner/gui/PlannerTooltipCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>

#include "ui/ToolkitPointer.h"

namespace tolv {
namespace {

constexpr int kMargin = 4;
constexpr int kLineGap = 2;

wxFont BoldOf(const wxFont& font) {
  wxFont bold = font;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  return bold;
}

}  // namespace

CPlannerTooltipCtrl::CPlannerTooltipCtrl(wxWindow* owner, TooltipDelays delays)
    : wxPopupWindow(owner, wxBORDER_NONE), m_owner(owner), m_timer(delays) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A tip put under the pointer (a jump onto the job below, a tip above the pointer at the foot
  // of the screen) would take its motion from the planner, and with it the next job's tip.
  LetPointerThrough(*this);
  Bind(wxEVT_PAINT, &CPlannerTooltipCtrl::OnPaint, this);
  m_tick.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
}

CPlannerTooltipCtrl::~CPlannerTooltipCtrl() { m_tick.Stop(); }

void CPlannerTooltipCtrl::Relay(const TooltipTarget& target, const wxPoint& screen) {
  m_pointer = screen;
  m_timer.PointerAt(target, wxGetLocalTimeMillis().GetValue());
  Follow();
}

void CPlannerTooltipCtrl::PointerLeft() {
  m_timer.PointerAt({}, wxGetLocalTimeMillis().GetValue());
  Follow();
}

void CPlannerTooltipCtrl::Dismiss() {
  m_timer.Dismiss();
  Follow();
}

void CPlannerTooltipCtrl::OnTick() {
  m_timer.Tick(wxGetLocalTimeMillis().GetValue());
  Follow();
}

void CPlannerTooltipCtrl::Follow() {
  if (!m_timer.IsShown()) {
    if (IsShown()) Hide();
  } else if (!IsShown()) {
    const wxSize size = Measure();
    const int display = wxDisplay::GetFromPoint(m_pointer);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : static_cast<unsigned>(display)).GetGeometry();
    const int cursor = std::max(16, wxSystemSettings::GetMetric(wxSYS_CURSOR_Y) * 2 / 3);
    const RECT at = TooltipPlacement({m_pointer.x, m_pointer.y}, size.x, size.y, cursor,
                                     {area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1});
    // Sized before it shows, so it is drawn at its own size from the first; placed once shown:
    // GTK moves a shown tip at once, but may show a tip that was hidden a while where the one
    // before it was, away from the pointer and over some other job.
    SetSize(at.Width(), at.Height());
    Show();
    SetSize(at.left, at.top, at.Width(), at.Height());
    Raise();
    Refresh();
  }
  const long long due = m_timer.NextTickMs();
  if (due < 0) {
    m_tick.Stop();
    if (!m_timer.IsShown()) m_labelLines.clear();
    return;
  }
  const long long wait = std::max(1LL, due - wxGetLocalTimeMillis().GetValue());
  m_tick.StartOnce(static_cast<int>(std::min<long long>(wait, 60000)));
}

wxSize CPlannerTooltipCtrl::Measure() {
  wxClientDC dc(this);
  const wxFont font = m_owner->GetFont();
  int width = 0, height = 0;
  auto lay = [&](const std::string& text, const wxFont& f, int wrap, std::vector<std::string>& lines) {
    dc.SetFont(f);
    lines = WrapTooltipLines(text, wrap, [&](const std::string& s) { return dc.GetTextExtent(wxString::FromUTF8(s)).x; });
    for (const std::string& line : lines) {
      const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(line.empty() ? " " : line));
      width = std::max(width, extent.x);
      height += extent.y + kLineGap;
    }
  };
  lay(m_timer.Text(), BoldOf(font), kMaxTipWidth, m_labelLines);
  m_descriptionLines.clear();
  if (!m_description.empty()) lay(m_description, font, kDescriptionWidth, m_descriptionLines);
  return wxSize(width + 2 * kMargin + 2, height - kLineGap + 2 * kMargin + 2);
}

void CPlannerTooltipCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT)));
  dc.DrawRectangle(0, 0, size.x, size.y);  // square corners
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  int y = kMargin + 1;
  auto write = [&](const std::vector<std::string>& lines, const wxFont& font) {
    dc.SetFont(font);
    for (const std::string& line : lines) {
      dc.DrawText(wxString::FromUTF8(line), kMargin + 1, y);
      y += dc.GetTextExtent(wxString::FromUTF8(line.empty() ? " " : line)).y + kLineGap;
    }
  };
  write(m_labelLines, BoldOf(m_owner->GetFont()));
  write(m_descriptionLines, m_owner->GetFont());
}

}  // namespace tolv
