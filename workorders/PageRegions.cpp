// The page printer's regions (rectangles of the page with their own origin and fill, and
// everything drawn inside one) and its check boxes.
#include <algorithm>

#include "workorders/PagePrinter.h"

namespace tolv {

namespace {

// A rectangle of a region's inner coordinates on the page, kept inside the region.
PageRect InRegion(const CPrintRegion& region, int top, int left, int bottom, int right) {
  // Adds the region's inner origin to each coordinate and caps the result at the region's right
  // and bottom edges only; PageRect is built as {left, top, right, bottom}. Example: region right
  // 500, inner left 101, left 450 gives 551, which becomes 500.
  const PageRect& r = region.Rect();
  return {std::min(region.InnerLeft() + left, r.right), std::min(region.InnerTop() + top, r.bottom),
          std::min(region.InnerLeft() + right, r.right),
          std::min(region.InnerTop() + bottom, r.bottom)};
}

}  // namespace

// --- regions ---------------------------------------------------------------------------------------

CPrintRegion* CPagePrinter::CreateRegionUnits(int top, int left, int bottom, int right,
                                              unsigned fillFlags) {
  // The rectangle is checked against the whole page size, so a region may start inside the page
  // but run past the margins; it is then lowered to the right and bottom limits on the next two
  // lines.
  if (top < 0 || left < 0 || right > m_state.pageWidth || bottom > m_state.pageHeight)
    return nullptr;
  bottom = std::min(bottom, m_state.bottom);
  right = std::min(right, m_state.right);
  PageRect rect{left, top, right, bottom};
  // Drawn with the state's offset added to both x values and with no pen (fill only). The stored
  // rect keeps unshifted page units, the form the other unit operations take.
  m_drawer.DrawRectangle(ToDevice({m_state.offset + left, top, m_state.offset + right, bottom}),
                         std::nullopt, Brush(fillFlags));
  // The printer keeps ownership; the returned pointer stays valid while the printer lives, because
  // growing the vector moves the unique_ptrs and not the regions they point to.
  m_regions.push_back(std::make_unique<CPrintRegion>(*this, rect, fillFlags));
  return m_regions.back().get();
}

CPrintRegion* CPagePrinter::CreateRegion(double top, double left, double bottom, double right,
                                         unsigned fillFlags) {
  return CreateRegionUnits(ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                           ToUnits(right, false), fillFlags);
}

void CPrintRegion::DrawBorder() {
  // Fill 0 draws only the outline, so whatever the region was filled with at creation stays
  // visible inside.
  m_printer.BoxUnits(m_rect.top, m_rect.left, m_rect.bottom, m_rect.right, 1, 0, kKeepFlags);
}

void CPrintRegion::DrawTitle(const std::string& text, int size, unsigned flags, unsigned fill) {
  CPagePrinter& p = m_printer;
  CPagePrinter::ScopedState saved(p);
  // Default title band: two point sizes tall. Example: size 12 gives 24/72 = 1/3 inch in vertical
  // units.
  int band = p.ToUnits(2.0 * size / 72.0, true);
  // A boxed title measures its text first (measureOnly) over the whole region, then sizes the band
  // to the text's height plus 10 units.
  if (flags & kPrintBoxed) {
    p.m_state.text = text;
    p.m_state.pointSize = size;
    p.m_state.textFlags = flags | kPrintSingleLine | kPrintVCentred;
    p.m_state.left = m_rect.left;
    p.m_state.top = m_rect.top;
    p.m_state.right = m_rect.right;
    p.m_state.bottom = m_rect.bottom;
    p.DrawStateText(true);
    band = p.m_state.outHeight + 10;
  }
  // The fill is set in the state for the title's drawing only; ScopedState restores the caller's
  // fill on return.
  p.m_state.fillFlags = fill;
  p.PrintInRectUnits(m_rect.top, m_rect.left, m_rect.top + band, m_rect.right,
                     flags | kPrintSingleLine | kPrintVCentred, size, text);
  // Later region rows start one unit below the band. This is always computed from m_rect.top, so a
  // second title replaces the first band rather than stacking under it.
  m_innerTop = m_rect.top + band + 1;
}

// --- texts in a region ------------------------------------------------------------------------------

void CPagePrinter::ApplyRegionFill(const CPrintRegion& region) {
  // Any fill value above 2 turns the text white: dark grey (4), black (8) and combinations such as
  // 3. The colour is not restored here; each caller saves and restores m_textColour, which
  // ScopedState does not cover.
  if (region.m_fill > 2) m_textColour = MakeRgb(255, 255, 255);
}

int CPagePrinter::PrintInRegionUnits(CPrintRegion& region, int row, int column, unsigned flags,
                                     int size, const std::string& text) {
  ScopedState saved(*this);
  // m_textColour lives outside PrintState, so it has to be saved by hand alongside ScopedState.
  COLORREF colour = m_textColour;
  ApplyRegionFill(region);
  m_state.right = region.m_rect.right;
  m_state.bottom = region.m_rect.bottom;
  // The region's right and bottom edges become the limits and the row is made absolute, so
  // PrintText stops the text at the region's edges.
  m_state.top = region.m_innerTop + row;
  // The column is made absolute from the region's inner left.
  int next = PrintText(text, region.m_innerLeft + column, flags, size) + LineSpacingExtra();
  m_textColour = colour;
  // The returned row is made relative again. Example: inner top 201, PrintText returning 240 and
  // no extra spacing gives 39.
  return next - region.m_innerTop;
}

double CPagePrinter::PrintInRegion(CPrintRegion& region, double row, double column,
                                   unsigned flags, int size, const std::string& text) {
  // Row and column are converted separately on their own axes; the relative row that comes back is
  // converted vertically.
  return ToInches(PrintInRegionUnits(region, ToUnits(row, true), ToUnits(column, false), flags,
                                     size, text),
                  true);
}

int CPagePrinter::PrintCallbackInRegionUnits(CPrintRegion& region, int row, int column,
                                             unsigned flags, int size, const void* data) {
  // Without a callback nothing is drawn and the callback is never called.
  if (!m_callback) return 0;
  return PrintInRegionUnits(region, row, column, flags, size, m_callback(data));
}

double CPagePrinter::PrintCallbackInRegion(CPrintRegion& region, double row, double column,
                                           unsigned flags, int size, const void* data) {
  if (!m_callback) return 0.0;
  return PrintInRegion(region, row, column, flags, size, m_callback(data));
}

void CPagePrinter::DrawInRegionRect(CPrintRegion& region, int top, int left, int bottom, int right,
                                    unsigned flags, int size, const std::string& text,
                                    bool moveMark) {
  ScopedState saved(*this);
  COLORREF colour = m_textColour;
  ApplyRegionFill(region);
  // The rectangle is capped to the region, then written into the state for DrawStateText.
  const PageRect r = InRegion(region, top, left, bottom, right);
  SetStateRect(r.top, r.left, r.bottom, r.right);
  m_state.text = text;
  // A size of 0 or less, or flags of kKeepFlags, keep the current state's values; ScopedState
  // undoes either change afterwards.
  if (size > 0) m_state.pointSize = size;
  if (flags != kKeepFlags) m_state.textFlags = flags;
  DrawStateText();
  // m_nextColumn sits outside PrintState, so a mark moved here survives the state restore.
  if (moveMark) MarkTextEnd();
  m_textColour = colour;
}

void CPagePrinter::PrintInRegionRectUnits(CPrintRegion& region, int top, int left, int bottom,
                                          int right, unsigned flags, int size,
                                          const std::string& text) {
  DrawInRegionRect(region, top, left, bottom, right, flags, size, text, false);
}

void CPagePrinter::PrintInRegionRect(CPrintRegion& region, double top, double left, double bottom,
                                     double right, unsigned flags, int size,
                                     const std::string& text) {
  DrawInRegionRect(region, ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                   ToUnits(right, false), flags, size, text, true);
}

void CPagePrinter::PrintCallbackInRegionRectUnits(CPrintRegion& region, int top, int left,
                                                  int bottom, int right, unsigned flags, int size,
                                                  const void* data) {
  if (!m_callback) return;
  PrintInRegionRectUnits(region, top, left, bottom, right, flags, size, m_callback(data));
}

void CPagePrinter::PrintCallbackInRegionRect(CPrintRegion& region, double top, double left,
                                             double bottom, double right, unsigned flags, int size,
                                             const void* data) {
  if (!m_callback) return;
  PrintInRegionRect(region, top, left, bottom, right, flags, size, m_callback(data));
}

// --- lines and boxes in a region -----------------------------------------------------------------

void CPagePrinter::LineInRegionUnits(CPrintRegion& region, int top, int left, int bottom,
                                     int right, int penWidth, unsigned lineFlags) {
  // No ScopedState is needed here: LineUnits takes its coordinates directly, and only the colour
  // is changed and put back.
  const PageRect p = InRegion(region, top, left, bottom, right);
  const COLORREF colour = m_textColour;
  ApplyRegionFill(region);  // pens take the text colour: white on a dark region
  LineUnits(p.top, p.left, p.bottom, p.right, penWidth, lineFlags);
  m_textColour = colour;
}

void CPagePrinter::LineInRegion(CPrintRegion& region, double top, double left, double bottom,
                                double right, int penWidth, unsigned lineFlags) {
  LineInRegionUnits(region, ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                    ToUnits(right, false), penWidth, lineFlags);
}

void CPagePrinter::BoxInRegionUnits(CPrintRegion& region, int top, int left, int bottom, int right,
                                    int penWidth, unsigned fillFlags, unsigned lineFlags) {
  // As with lines: the rectangle is capped to the region, and the outline takes the white pen on a
  // dark region.
  const PageRect p = InRegion(region, top, left, bottom, right);
  const COLORREF colour = m_textColour;
  ApplyRegionFill(region);
  BoxUnits(p.top, p.left, p.bottom, p.right, penWidth, fillFlags, lineFlags);
  m_textColour = colour;
}

void CPagePrinter::BoxInRegion(CPrintRegion& region, double top, double left, double bottom,
                               double right, int penWidth, unsigned fillFlags,
                               unsigned lineFlags) {
  BoxInRegionUnits(region, ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                   ToUnits(right, false), penWidth, fillFlags, lineFlags);
}

// --- check boxes -----------------------------------------------------------------------------------

void CPagePrinter::DrawCheckBox(const std::string& label, bool marked, int top, int left, int size,
                                bool labelFirst, int penWidth, unsigned markFill,
                                unsigned labelFlags, const CPrintRegion* region) {
  // Any state the label print changes (its flags, size and the region limits) is undone on return.
  ScopedState saved(*this);
  const COLORREF colour = m_textColour;
  if (region) {
    ApplyRegionFill(*region);
    m_state.right = region->m_rect.right;
    m_state.bottom = region->m_rect.bottom;
  }
  // Separate horizontal and vertical sides keep the box square in inches when the two axes' units
  // differ. Example: size 12 gives 1/6 inch on each axis.
  const int side = ToUnits(size / 72.0, false), sideV = ToUnits(size / 72.0, true);
  int boxLeft = left;
  if (labelFirst) {
    // With the label first, the box starts at the next-column mark after the label, widened by the
    // widest character so it does not touch the text.
    PrintUnits(top, left, labelFlags, size, label);
    boxLeft = static_cast<int>(GetNextColumn(false, true));
  } else {
    // Otherwise the box sits at the column and the label starts two box widths to its right,
    // leaving a one-box gap.
    PrintUnits(top, left + 2 * side, labelFlags, size, label);
  }
  // Inside a region the box is cut at the region's right and bottom edges, as lines are.
  PageRect box{boxLeft, top, boxLeft + side, top + sideV};
  // Inside a region the box's edges are capped at the region's right and bottom edges, as InRegion
  // caps them.
  if (region) {
    const PageRect& r = region->m_rect;
    box = {std::min(box.left, r.right), std::min(box.top, r.bottom), std::min(box.right, r.right),
           std::min(box.bottom, r.bottom)};
  }
  // The hollow outline is drawn first; a filled mark is drawn over it as a second box.
  BoxUnits(box.top, box.left, box.bottom, box.right, penWidth, 0, kKeepFlags);
  if (marked && markFill != 0) {
    BoxUnits(box.top, box.left, box.bottom, box.right, penWidth, markFill, kKeepFlags);
  } else if (marked) {
    // An unfilled mark is a cross: one diagonal from top-left to bottom-right, then one from
    // bottom-left to top-right.
    LineUnits(box.top, box.left, box.bottom, box.right, penWidth, kKeepFlags);
    LineUnits(box.bottom, box.left, box.top, box.right, penWidth, kKeepFlags);
  }
  // The colour is restored by hand because ScopedState covers only m_state.
  m_textColour = colour;
}

void CPagePrinter::CheckBoxUnits(const std::string& label, bool marked, int row, int column,
                                 int size, bool labelFirst, int penWidth, unsigned markFill,
                                 unsigned labelFlags) {
  DrawCheckBox(label, marked, row, column, size, labelFirst, penWidth, markFill, labelFlags,
               nullptr);
}

void CPagePrinter::CheckBox(const std::string& label, bool marked, double row, double column,
                            int size, bool labelFirst, int penWidth, unsigned markFill,
                            unsigned labelFlags) {
  // Row is converted on the vertical axis and column on the horizontal; the point size passes
  // through unchanged.
  CheckBoxUnits(label, marked, ToUnits(row, true), ToUnits(column, false), size, labelFirst,
                penWidth, markFill, labelFlags);
}

void CPagePrinter::CheckBoxInRegionUnits(CPrintRegion& region, const std::string& label,
                                         bool marked, int row, int column, int size,
                                         bool labelFirst, int penWidth, unsigned markFill,
                                         unsigned labelFlags) {
  // The region's inner origin is added here, and the region is passed on so the label limits and
  // the box are capped at its edges.
  DrawCheckBox(label, marked, region.m_innerTop + row, region.m_innerLeft + column, size,
               labelFirst, penWidth, markFill, labelFlags, &region);
}

void CPagePrinter::CheckBoxInRegion(CPrintRegion& region, const std::string& label, bool marked,
                                    double row, double column, int size, bool labelFirst,
                                    int penWidth, unsigned markFill, unsigned labelFlags) {
  // Same conversion as CheckBox, then the region's inner origin is applied by
  // CheckBoxInRegionUnits.
  CheckBoxInRegionUnits(region, label, marked, ToUnits(row, true), ToUnits(column, false), size,
                        labelFirst, penWidth, markFill, labelFlags);
}

}  // namespace tolv
