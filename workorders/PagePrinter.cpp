/*
 * Turns page positions, given in inches or logical units, into device coordinates and draws texts,
 * lines, boxes and table cells through an IPageDrawer. Logical units are either the device's own
 * dots, or a 1000 by 1000 grid stretched over the setup's rectangle. A text goes into m_state
 * (rectangle, text, size, flags) and DrawStateText lays it out, draws it and writes its measured
 * extent back into m_state's out fields. MarkTextEnd then keeps the text's right end in
 * m_nextColumn, where a following print with column -1 continues. PushState and PopState save and
 * restore m_state on a fixed stack.
 */
#include "workorders/PagePrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolv {

namespace {

// The product is formed in double so a large a*b cannot overflow int, then rounded to nearest;
// e.g. 12 points at 300 dpi over 72 gives 50. A zero divisor gives 0.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}

// Truncates toward zero after clamping to plus or minus 2^29, so the cast to int cannot overflow
// even for infinities; NaN gives 0.
int Trunc(double v) {
  constexpr double kLimit = 1 << 29;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// The text's lines: the explicit breaks, and without single-line each paragraph wrapped at its
// blanks to `width`. A word wider than the width keeps a line of its own.
std::vector<std::string> LayoutLines(IPageDrawer& drawer, const std::string& text,
                                     const PageFont& font, int width, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    // With no further break, substr with npos takes the rest of the text.
    std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    // A CR before the break is dropped so CRLF texts neither measure nor draw it.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    // A paragraph is kept whole without wrapping, with no width (as when DrawStateText has no
    // box), or when it already fits.
    if (!wrap || width <= 0 || drawer.MeasureText(paragraph, font).width <= width) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos <= paragraph.size()) {
        size_t blank = paragraph.find(' ', pos);
        std::string word = paragraph.substr(pos, blank == std::string::npos ? blank : blank - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        // A break is made only once the line holds a word, so a too-wide first word stays on a
        // line of its own. E.g. with room for "ab cd" but not "ab cd ef" the lines are "ab cd" and
        // "ef".
        if (!line.empty() && drawer.MeasureText(candidate, font).width > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (blank == std::string::npos) break;
        pos = blank + 1;
      }
      // The last line is pushed even when empty, so an empty paragraph still takes a line.
      lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Whole rows that fit below `top`: page 11, top 1, row 0.3 gives floor(33.3) = 33. The result is
// at least 1 and at most 1e6; a zero, negative or NaN row height gives 1.
int TableRowsPerPage(double pageHeightInches, double top, double rowHeight) {
  if (!(rowHeight > 0)) return 1;
  double rows = std::floor((pageHeightInches - top) / rowHeight);
  return rows >= 1 ? static_cast<int>(std::min(rows, 1e6)) : 1;
}

// Rounds up: 70 rows at 33 a page gives 2 full pages plus 1. No rows means no pages; rowsPerPage
// is raised to 1 so the division never sees zero.
int TablePageCount(int rows, int rowsPerPage) {
  if (rows <= 0) return 0;
  rowsPerPage = std::max(1, rowsPerPage);
  return rows / rowsPerPage + (rows % rowsPerPage != 0 ? 1 : 0);
}

CPagePrinter::CPagePrinter(IPageDrawer& drawer, const PageSetup& setup, PagePictures pictures)
    : m_drawer(drawer), m_pictures(std::move(pictures)), m_setup(setup) {
  // Any map mode other than anisotropic is treated as text mode.
  m_mapMode = setup.mapMode == kMapAnisotropic ? kMapAnisotropic : kMapText;
  // The anisotropic page is 1000 logical units each way, and the margins start at the full page.
  if (m_mapMode == kMapAnisotropic) {
    m_state.pageWidth = m_state.pageHeight = 1000;
    m_state.right = m_state.bottom = 1000;
  } else {
    // In text mode logical units are device dots, so the state rectangle and page size come
    // straight from the setup.
    m_state.left = setup.left;
    m_state.top = setup.top;
    m_state.right = setup.right;
    m_state.bottom = setup.bottom;
    m_state.pageWidth = setup.right;
    m_state.pageHeight = setup.bottom;
  }
  // At least 1 dot per inch, so the inch conversions never divide by zero.
  m_pixelsPerInchX = std::max(1, drawer.DotsPerInchX());
  m_pixelsPerInchY = std::max(1, drawer.DotsPerInchY());
  m_pageWidthInches = static_cast<double>(setup.right) / m_pixelsPerInchX;
  m_pageHeightInches = static_cast<double>(setup.bottom) / m_pixelsPerInchY;
  m_orientation = setup.orientation;
  // Orientation 2 centres a 10.5-inch column on pages wider than 10.9 inches, any other an 8-inch
  // column on pages wider than 8; e.g. an 8.5-inch page at 300 dpi in text mode gets an offset of
  // 75 dots.
  if (m_orientation == 2) {
    if (m_pageWidthInches > 10.9) m_state.offset = ToUnits((m_pageWidthInches - 10.5) / 2, false);
  } else if (m_pageWidthInches > 8.0) {
    m_state.offset = ToUnits((m_pageWidthInches - 8.0) / 2, false);
  }
}

CPagePrinter::~CPagePrinter() = default;

// --- units -----------------------------------------------------------------------------------

int CPagePrinter::ToUnits(double inches, bool vertical) const {
  // Zero, negative and NaN inches give 0, so no position can lie before the page's origin.
  if (!(inches > 0)) return 0;
  if (m_mapMode == kMapText) return Trunc(inches * (vertical ? m_pixelsPerInchY : m_pixelsPerInchX));
  double pageInches = vertical ? m_pageHeightInches : m_pageWidthInches;
  double pageUnits = vertical ? m_state.pageHeight : m_state.pageWidth;
  if (!(pageInches > 0) || pageUnits <= 0) return 0;
  // Inches over inches per unit: an 8.5-inch width across 1000 units makes 1 inch 117 units after
  // truncation.
  return Trunc(inches / (pageInches / pageUnits));
}

double CPagePrinter::ToInches(int units, bool vertical) const {
  // Zero or negative units give 0 inches, mirroring ToUnits.
  if (units <= 0) return 0.0;
  if (m_mapMode == kMapText)
    return static_cast<double>(units) / (vertical ? m_pixelsPerInchY : m_pixelsPerInchX);
  double pageInches = vertical ? m_pageHeightInches : m_pageWidthInches;
  double pageUnits = vertical ? m_state.pageHeight : m_state.pageWidth;
  if (pageUnits <= 0) return 0.0;
  return units * (pageInches / pageUnits);
}

int CPagePrinter::ToDeviceX(int x) const {
  if (m_mapMode == kMapText) return x;
  // The 0 to 1000 grid is stretched over setup.left up to setup.left + setup.right: with left 50
  // and right 2550, x 500 maps to 1325.
  return m_setup.left + Trunc(static_cast<double>(x) * m_setup.right / 1000.0);
}
int CPagePrinter::ToDeviceY(int y) const {
  if (m_mapMode == kMapText) return y;
  return m_setup.top + Trunc(static_cast<double>(y) * m_setup.bottom / 1000.0);
}
int CPagePrinter::ToLogicalX(int x) const {
  if (m_mapMode == kMapText || m_setup.right == 0) return x;
  // The inverse of ToDeviceX, rounded up; a zero setup width leaves x unchanged instead of
  // dividing by zero.
  return Trunc(std::ceil(static_cast<double>(x - m_setup.left) * 1000.0 / m_setup.right));
}
int CPagePrinter::ToLogicalY(int y) const {
  if (m_mapMode == kMapText || m_setup.bottom == 0) return y;
  return Trunc(std::ceil(static_cast<double>(y - m_setup.top) * 1000.0 / m_setup.bottom));
}
// Callers add m_state.offset to the x values themselves before calling this.
PageRect CPagePrinter::ToDevice(const PageRect& r) const {
  return {ToDeviceX(r.left), ToDeviceY(r.top), ToDeviceX(r.right), ToDeviceY(r.bottom)};
}

// --- drawing helpers -------------------------------------------------------------------------

PageFont CPagePrinter::CurrentFont() const {
  PageFont font;
  font.face = m_state.face;
  // Points are 1/72 inch: 10 points at 300 dpi gives 41.67, rounded to 42 device units.
  font.pixelHeight = MulDiv(m_state.pointSize, m_pixelsPerInchY, 72);
  font.bold = (m_state.textFlags & kPrintBold) != 0;
  font.italic = (m_state.textFlags & kPrintItalic) != 0;
  font.underline = (m_state.textFlags & kPrintUnderline) != 0;
  font.strikeOut = (m_state.textFlags & kPrintStrikeOut) != 0;
  return font;
}

PagePen CPagePrinter::Pen(int width, unsigned lineFlags, bool box) const {
  // A negative width becomes 0, the device's thinnest line.
  PagePen pen{m_textColour, std::max(0, width), PenStyle::kSolid};
  // Dash wins over dot; the dash-dot styles are taken only for lines, so a box with them draws
  // solid.
  if (lineFlags & kLineDash) pen.style = PenStyle::kDash;
  else if (lineFlags & kLineDot) pen.style = PenStyle::kDot;
  else if (!box && (lineFlags & kLineDashDot)) pen.style = PenStyle::kDashDot;
  else if (!box && (lineFlags & kLineDashDotDot)) pen.style = PenStyle::kDashDotDot;
  return pen;
}

std::optional<COLORREF> CPagePrinter::Brush(unsigned fillFlags) {
  // The first fill flag set wins, in the order grey, light grey, dark grey, black; no fill flag
  // leaves the shape hollow.
  if (fillFlags & kFillGrey) return MakeRgb(128, 128, 128);
  if (fillFlags & kFillLightGrey) return MakeRgb(192, 192, 192);
  if (fillFlags & kFillDarkGrey) return MakeRgb(64, 64, 64);
  if (fillFlags & kFillBlack) return MakeRgb(0, 0, 0);
  return std::nullopt;
}

void CPagePrinter::DrawStateText(bool measureOnly) {
  PrintState& s = m_state;
  // An empty text draws nothing and leaves the out fields as they were.
  if (s.text.empty()) return;
  PageRect logical{s.offset + s.left, s.top, s.offset + s.right, s.bottom};
  // When drawing, the right edge stops at the page width less the offset, giving the right side
  // the same margin the offset gives the left.
  if (!measureOnly) logical.right = std::min(logical.right, s.pageWidth - s.offset);
  PageRect rect = ToDevice(logical);
  const PageFont font = CurrentFont();
  std::string text = s.text;
  if (s.textFlags & kPrintExpandTabs) {
    std::string expanded;
    // Each tab becomes blanks up to the next multiple of eight characters of the expanded text:
    // "ab\tc" becomes "ab", six blanks and "c".
    for (char c : text) expanded += c == '\t' ? std::string(8 - expanded.size() % 8, ' ') : std::string(1, c);
    text = std::move(expanded);
  }
  const bool singleLine = (s.textFlags & kPrintSingleLine) != 0;
  // A rectangle with right and bottom both 0 has no box: the width of 0 turns off wrapping, and
  // the rectangle then grows to the widest line and the lines' total height.
  const bool noBox = s.right == 0 && s.bottom == 0;
  const int width = noBox ? 0 : rect.Width();
  std::vector<std::string> lines = LayoutLines(m_drawer, text, font, width, !singleLine);
  // The line height is measured once on a sample, so every line, empty ones included, advances by
  // the same amount.
  const int lineHeight = m_drawer.MeasureText("Ag", font).height;
  std::vector<int> widths;
  int widest = 0;
  for (const std::string& line : lines) {
    widths.push_back(m_drawer.MeasureText(line, font).width);
    widest = std::max(widest, widths.back());
  }
  if (noBox) {
    rect.right = rect.left + widest;
    rect.bottom = rect.top + lineHeight * static_cast<int>(lines.size());
  }
  // The reported extent runs from the box's top left over the widest line, whatever the alignment.
  PageRect measured{rect.left, rect.top, rect.left + widest,
                    rect.top + lineHeight * static_cast<int>(lines.size())};

  if (!measureOnly) {
    COLORREF colour = m_textColour;
    if (s.textFlags & kPrintBoxed) {
      // On a dark grey or black fill the text is drawn white.
      if (s.fillFlags & (kFillDarkGrey | kFillBlack)) colour = MakeRgb(255, 255, 255);
      m_drawer.DrawRectangle(rect, Pen(1, 0, true), Brush(s.fillFlags));
    }
    const bool clip = (s.textFlags & kPrintNoClip) == 0;
    // The clip is set only around the drawing and reset after it, so later drawing is not cut off.
    if (clip) m_drawer.SetClip(rect);
    int y = rect.top;
    // Vertical centring applies only to single-line texts.
    if (singleLine && (s.textFlags & kPrintVCentred)) y = rect.top + (rect.Height() - lineHeight) / 2;
    for (size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
      // Empty lines draw nothing but still advance y.
      if (lines[i].empty()) continue;
      int x = rect.left;
      // A line wider than the box gets a negative share of the spare width, so centred or
      // right-aligned it starts left of the box.
      if (s.textFlags & kPrintCentred) x = rect.left + (rect.Width() - widths[i]) / 2;
      else if (s.textFlags & kPrintRight) x = rect.right - widths[i];
      m_drawer.DrawText(x, y, lines[i], font, colour);
    }
    if (clip) m_drawer.ResetClip();
  }
  // GetNextColumn measures its widest character in this font.
  m_lastFont = font;
  // The extent goes back to logical units, also when only measuring, so callers can place what
  // follows; outRightEdge still holds the offset that MarkTextEnd takes off.
  s.outLeft = ToLogicalX(measured.left);
  s.outTop = ToLogicalY(measured.top);
  s.outRight = ToLogicalX(measured.right);
  s.outBottom = ToLogicalY(measured.bottom);
  s.outRightEdge = s.outRight;
  s.outHeight = s.outBottom - s.outTop;
}

void CPagePrinter::MarkTextEnd() {
  // The text's right edge was measured where it was drawn, the centring offset included; the
  // mark is a column like those callers give, so a text continued there follows on at once.
  m_nextColumn = m_state.outRightEdge - m_state.offset;
}

int CPagePrinter::LineSpacingExtra() const {
  // A factor of 1 or less, or NaN, adds nothing. Else one line of the point size times the excess:
  // 10 points at 300 dpi in text mode is 41 units, and factor 1.5 adds 20.
  if (!(m_lineSpacing > 1.0)) return 0;
  return Trunc(ToUnits(m_state.pointSize / 72.0, true) * (m_lineSpacing - 1.0));
}

// --- texts -------------------------------------------------------------------------------------

int CPagePrinter::PrintText(const std::string& text, int column, unsigned flags, int size) {
  // A column right of the right limit, or a top below the bottom limit, draws nothing and returns
  // the top unchanged.
  if (column > m_state.right || m_state.top > m_state.bottom) return m_state.top;
  m_state.text = text;
  // Size 0 keeps the point size, kKeepFlags the flags; both stay in m_state for later prints.
  if (size > 0) m_state.pointSize = size;
  if (flags != kKeepFlags) m_state.textFlags = flags;
  // Column -1 continues where the previous text ended.
  m_state.left = column == -1 ? m_nextColumn : column;
  DrawStateText();
  MarkTextEnd();
  // The text's measured bottom, the row where the next text can start.
  return m_state.outBottom;
}

int CPagePrinter::PrintUnits(int row, int column, unsigned flags, int size, const std::string& text) {
  // The row stays in m_state as the top for later prints.
  m_state.top = row;
  // The line spacing's extra is added only to the returned row, not to the text's extent.
  return PrintText(text, column, flags, size) + LineSpacingExtra();
}

double CPagePrinter::Print(double row, double column, unsigned flags, int size,
                           const std::string& text) {
  return ToInches(PrintUnits(ToUnits(row, true), ToUnits(column, false), flags, size, text), true);
}

double CPagePrinter::Print(double row, double column, const std::string& text) {
  return Print(row, column, kKeepFlags, 0, text);
}

int CPagePrinter::PrintUnits(int row, int column, const std::string& text) {
  return PrintUnits(row, column, kKeepFlags, 0, text);
}

// `column` becomes the end mark, so calls in a row print one text after another on the same line.
int CPagePrinter::PrintOnLineUnits(int row, int& column, unsigned flags, int size,
                                   const std::string& text) {
  int next = PrintUnits(row, column, flags, size, text);
  column = m_nextColumn;
  return next;
}

double CPagePrinter::PrintOnLine(double row, double& column, unsigned flags, int size,
                                 const std::string& text) {
  double next = Print(row, column, flags, size, text);
  // The end mark is in logical units and is turned back into inches for the caller's column.
  column = ToInches(m_nextColumn, false);
  return next;
}

int CPagePrinter::PrintCallbackUnits(int row, int column, unsigned flags, int size,
                                     const void* data) {
  // With no callback nothing is drawn and 0 is returned; the callback turns `data` into the text
  // to print.
  if (!m_callback) return 0;
  return PrintUnits(row, column, flags, size, m_callback(data));
}

double CPagePrinter::PrintCallback(double row, double column, unsigned flags, int size,
                                   const void* data) {
  if (!m_callback) return 0.0;
  return Print(row, column, flags, size, m_callback(data));
}

int CPagePrinter::PrintCallbackUnits(int row, int column, const void* data) {
  return PrintCallbackUnits(row, column, kKeepFlags, 0, data);
}

double CPagePrinter::PrintCallback(double row, double column, const void* data) {
  return PrintCallback(row, column, kKeepFlags, 0, data);
}

void CPagePrinter::PrintInRectUnits(int top, int left, int bottom, int right, unsigned flags,
                                    int size, const std::string& text) {
  // A rectangle starting right of the right limit or below the bottom limit draws nothing.
  if (left > m_state.right || top > m_state.bottom) return;
  // The state is saved before the rectangle, text, size and flags are set, for ScopedState to put
  // back.
  ScopedState saved(*this);
  SetStateRect(top, left, bottom, right);
  m_state.text = text;
  if (size > 0) m_state.pointSize = size;
  if (flags != kKeepFlags) m_state.textFlags = flags;
  DrawStateText();
  MarkTextEnd();
}

void CPagePrinter::PrintInRect(double top, double left, double bottom, double right,
                               unsigned flags, int size, const std::string& text) {
  PrintInRectUnits(ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                   ToUnits(right, false), flags, size, text);
}

void CPagePrinter::PrintCallbackInRectUnits(int top, int left, int bottom, int right,
                                            unsigned flags, int size, const void* data) {
  if (!m_callback) return;
  PrintInRectUnits(top, left, bottom, right, flags, size, m_callback(data));
}

void CPagePrinter::PrintCallbackInRect(double top, double left, double bottom, double right,
                                       unsigned flags, int size, const void* data) {
  if (!m_callback) return;
  PrintInRect(top, left, bottom, right, flags, size, m_callback(data));
}

// --- settings ----------------------------------------------------------------------------------

double CPagePrinter::SetLineSpacing(double factor) {
  double previous = m_lineSpacing;
  // A zero, negative or NaN factor is ignored; the previous factor is returned for the caller to
  // restore.
  if (factor > 0) m_lineSpacing = factor;
  return previous;
}

std::string CPagePrinter::SetFont(std::optional<std::string> face) {
  std::string previous = m_state.face;
  // No face keeps the current one; the previous face is returned either way.
  if (face) m_state.face = std::move(*face);
  return previous;
}

double CPagePrinter::GetNextColumn(bool inInches, bool addWidestCharacter) {
  int mark = m_nextColumn;
  // The width of "W" in the last text's font, taken to logical units, leaves a gap after that
  // text.
  if (addWidestCharacter) mark += ToLogicalX(m_drawer.MeasureText("W", m_lastFont).width);
  return inInches ? ToInches(mark, false) : mark;
}

COLORREF CPagePrinter::SetColor(COLORREF colour) {
  COLORREF previous = m_textColour;
  m_textColour = colour;
  return previous;
}

int CPagePrinter::SetFontSize(int size) {
  int previous = m_state.pointSize;
  // Any size is stored as given; the previous one is returned.
  m_state.pointSize = size;
  return previous;
}

namespace {

// A limit takes a value above 0; -1 gives back the whole page. Returns the previous limit.
int SetLimit(int& limit, int value, int wholePage) {
  const int previous = limit;
  // Only -1 or a value above 0 changes the limit; 0 and other negatives leave it, and the previous
  // limit is returned.
  if (value == -1) limit = wholePage;
  else if (value > 0) limit = value;
  return previous;
}

}  // namespace

int CPagePrinter::SetRightMarginUnits(int right) {
  return SetLimit(m_state.right, right, m_state.pageWidth);
}

double CPagePrinter::SetRightMargin(double right) {
  // -1 is passed on unconverted because ToUnits would turn it into 0, which SetLimit ignores.
  return ToInches(SetRightMarginUnits(right == -1 ? -1 : ToUnits(right, false)), false);
}

int CPagePrinter::SetBottomMarginUnits(int bottom) {
  return SetLimit(m_state.bottom, bottom, m_state.pageHeight);
}

double CPagePrinter::SetBottomMargin(double bottom) {
  return ToInches(SetBottomMarginUnits(bottom == -1 ? -1 : ToUnits(bottom, true)), true);
}

// --- lines and boxes ------------------------------------------------------------------------------

void CPagePrinter::LineUnits(int top, int left, int bottom, int right, int penWidth,
                             unsigned lineFlags) {
  ScopedState saved(*this);
  SetStateRect(top, left, bottom, right);
  // kKeepFlags keeps the last line flags.
  if (lineFlags != kKeepFlags) m_state.lineFlags = lineFlags;
  // The offset shifts both x ends, like every other shape the page draws.
  m_drawer.DrawLine(ToDeviceX(m_state.offset + left), ToDeviceY(top),
                    ToDeviceX(m_state.offset + right), ToDeviceY(bottom),
                    Pen(penWidth, m_state.lineFlags, false));
}

void CPagePrinter::Line(double top, double left, double bottom, double right, int penWidth,
                        unsigned lineFlags) {
  LineUnits(ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true), ToUnits(right, false),
            penWidth, lineFlags);
}

void CPagePrinter::BoxUnits(int top, int left, int bottom, int right, int penWidth,
                            unsigned fillFlags, unsigned lineFlags) {
  // Saves the state; SetStateRect and any flags given below change it only until ScopedState puts
  // it back.
  ScopedState saved(*this);
  SetStateRect(top, left, bottom, right);
  if (lineFlags != kKeepFlags) m_state.lineFlags = lineFlags;
  if (fillFlags != kKeepFlags) m_state.fillFlags = fillFlags;
  PageRect rect = ToDevice({m_state.offset + left, top, m_state.offset + right, bottom});
  // The pen is taken for a box, so dash-dot line flags draw solid here.
  m_drawer.DrawRectangle(rect, Pen(penWidth, m_state.lineFlags, true), Brush(m_state.fillFlags));
}

void CPagePrinter::Box(double top, double left, double bottom, double right, int penWidth,
                       unsigned fillFlags, unsigned lineFlags) {
  BoxUnits(ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true), ToUnits(right, false),
           penWidth, fillFlags, lineFlags);
}

// --- tables ------------------------------------------------------------------------------------------

bool CPagePrinter::PrintTable(const PrintTableLayout& table, int page) {
  // Rows a page holds below the table's top, for this page's height.
  const int perPage = TableRowsPerPage(m_pageHeightInches, table.top, table.rowHeight);
  const int rows = static_cast<int>(table.rows.size());
  // A page out of range returns false, so callers can print pages until it does.
  if (page < 0 || page >= TablePageCount(rows, perPage)) return false;
  // The rows of this page, each placed by its row number within the page: 33 a page and page 1
  // print rows 33 to 65 as cell rows 0 to 32.
  for (int r = page * perPage; r < std::min(rows, (page + 1) * perPage); ++r) {
    const std::vector<std::string>& cells = table.rows[static_cast<size_t>(r)];
    for (size_t c = 0; c < cells.size(); ++c)
      PrintCell(table, r - page * perPage, static_cast<int>(c), table.pointSize,
                kPrintSingleLine | kPrintVCentred, cells[c]);
  }
  return true;
}

void CPagePrinter::PrintCell(const PrintTableLayout& table, int row, int column, int size,
                             unsigned flags, const std::string& text) {
  // Cells in a column with no width in columnWidths, and negative rows or columns, are dropped.
  if (row < 0 || column < 0 || static_cast<size_t>(column) >= table.columnWidths.size()) return;
  double left = table.left;
  // The cell's left edge is the table's left plus all earlier column widths: widths 1, 2 and 1.5
  // put column 2 three inches in.
  for (int c = 0; c < column; ++c) left += table.columnWidths[static_cast<size_t>(c)];
  const double top = table.top + row * table.rowHeight;
  PrintInRect(top, left, top + table.rowHeight, left + table.columnWidths[static_cast<size_t>(column)],
              flags, size, text);
}

// --- state --------------------------------------------------------------------------------------------

bool CPagePrinter::PushState() {
  // m_top is -1 when the stack is empty; a full stack saves nothing and returns false.
  if (m_top + 1 >= kStateStackSize) return false;
  m_stack[++m_top] = m_state;
  return true;
}

bool CPagePrinter::PopState() {
  // An empty stack returns false and leaves m_state unchanged.
  if (m_top < 0) return false;
  m_state = m_stack[m_top--];
  return true;
}

}  // namespace tolv
