#include "colours/gui/ThreadRowPainter.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>

#include "designs/ColorSpace.h"
#include "designs/gui/DcCanvas.h"

namespace tolv {
namespace {

constexpr COLORREF kInStockBackground = MakeRgb(120, 120, 255);
constexpr COLORREF kRowBackground = MakeRgb(240, 240, 240);
constexpr COLORREF kWorkOrderChenille = MakeRgb(230, 230, 230);
constexpr COLORREF kChenilleChenille = MakeRgb(220, 220, 220);
constexpr COLORREF kFlange = MakeRgb(80, 80, 80);
constexpr COLORREF kFlangeShade = MakeRgb(200, 200, 200);

int Mix(int from, int to, double t) { return from + static_cast<int>((to - from) * t); }

// Column by column from `from` to `to`, the first and last percentages held flat.
void FillColumns(wxDC& dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to,
                 int startFlatPercent, int endFlatPercent) {
  const int width = right - left;
  if (width <= 0 || bottom <= top) return;
  const int startFlat = width * startFlatPercent / 100;
  const int endFlat = width * endFlatPercent / 100;
  const int ramp = std::max(1, width - startFlat - endFlat);
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (int i = 0; i < width; ++i) {
    double t = std::clamp(static_cast<double>(i - startFlat + 1) / ramp, 0.0, 1.0);
    if (i < startFlat) t = 0;
    if (i >= width - endFlat) t = 1;
    dc.SetBrush(wxBrush(wxColour(Mix(RedOf(from), RedOf(to), t), Mix(GreenOf(from), GreenOf(to), t),
                                 Mix(BlueOf(from), BlueOf(to), t))));
    dc.DrawRectangle(left + i, top, 1, bottom - top);
  }
}

}  // namespace

ThreadRowLayout LayoutThreadRow(ThreadListKind kind, const CThreadItem& item) {
  ThreadRowLayout at{0, -1, -1, 30, -1, 10, 4};
  if (kind == ThreadListKind::WorkOrder) at = {6, 5, -1, 50, -1, 25, 4};
  if (kind == ThreadListKind::Chenille) {
    const bool note = !item.m_strNote.empty();
    at = {6, 5, note ? 60 : -1, note ? 100 : 60, -1, 30, 4};
  }
  const bool hasCode = !item.m_strCode.empty();
  if (!item.m_strName.empty()) at.nameX = hasCode ? at.codeX + 35 : at.codeX;
  if (!hasCode) at.codeX = at.swatchX = at.swatchY = -1;
  return at;
}

wxColour ThreadRowBackground(const CThreadItem& item, bool selected, ThreadListKind kind,
                             const ThreadRowStyle& style) {
  if (item.m_bInStock) return ToWxColour(kInStockBackground);
  if (selected) return style.highlight;
  if (item.m_nChenille && kind == ThreadListKind::WorkOrder) return ToWxColour(kWorkOrderChenille);
  if (item.m_nChenille && kind == ThreadListKind::Chenille) return ToWxColour(kChenilleChenille);
  return ToWxColour(kRowBackground);
}

void DrawThreadRow(wxDC& dc, const wxRect& row, const CThreadItem& item, bool selected,
                   ThreadListKind kind, const ThreadRowStyle& style) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ThreadRowBackground(item, selected, kind, style)));
  dc.DrawRectangle(row);

  const wxColour oldText = dc.GetTextForeground();
  const int oldMode = dc.GetBackgroundMode();
  dc.SetTextForeground(selected ? style.highlightText : style.text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(style.font);

  const ThreadRowLayout at = LayoutThreadRow(kind, item);
  const int textY = row.y + at.textY;
  if (at.numberX >= 0)
    dc.DrawText(wxString::Format("%d", item.m_nPosition + 1), row.x + at.numberX, textY);
  if (at.noteX >= 0) dc.DrawText(wxString::FromUTF8(item.m_strNote), row.x + at.noteX, textY);
  int nameX = at.nameX;
  if (at.codeX >= 0) {
    const wxString code = wxString::FromUTF8(item.m_strCode);
    dc.DrawText(code, row.x + at.codeX, textY);
    // A code wider than its column (five digits in a wide face) pushes the name along, never
    // over it.
    if (nameX >= 0) nameX = std::max(nameX, at.codeX + dc.GetTextExtent(code).x + 6);
  }
  if (nameX >= 0) dc.DrawText(wxString::FromUTF8(item.m_strName), row.x + nameX, textY);
  if (at.swatchX >= 0) DrawSpool(dc, row.x + at.swatchX, row.y + at.swatchY, item.m_crColor);

  dc.SetTextForeground(oldText);
  dc.SetBackgroundMode(oldMode);
}

void DrawSpool(wxDC& dc, int x, int y, COLORREF color) {
  FillSpoolGradient(dc, x + 3, y - 1, x + 9, y - 1, kFlange, true);
  FillSpoolGradient(dc, x - 1, y + 15, x + 13, y + 15, kFlange, true);
  FillSpoolGradient(dc, x + 1, y, x + 11, y + 2, color, false);
  FillSpoolGradient(dc, x, y + 2, x + 12, y + 13, color, false);
}

void FillSpoolGradient(wxDC& dc, int left, int top, int right, int bottom, COLORREF color,
                       bool grey) {
  --left, --top, ++right, ++bottom;
  const COLORREF shade = grey ? kFlangeShade : DarkenColor(color);
  const int x3 = left + (right - left) / 3;
  FillColumns(dc, left, top, x3, bottom, color, shade, 50, 0);
  FillColumns(dc, x3, top, right - 1, bottom, shade, color, 0, 50);
}

}  // namespace tolv
