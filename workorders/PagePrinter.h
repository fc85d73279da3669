#pragma once
// Lays out one printed page: texts placed by row and column (inches from the page origin, or the
// page's logical units), texts in rectangles, lines, boxes, regions of the page, check boxes and
// pictures (a BMP file, a design inside its hoop, a design's thread list, a colour swatch). It
// draws through a page drawer (workorders/PageDrawer.h), so the same layout goes to the screen, a
// printer or a PDF file, and the tests read it back from a recorder.
//
// Texts are data: a caller formats its numbers itself and hands finished text, so a name with
// "%" in it prints as typed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workorders/PageDrawer.h"

namespace tolv {

// Text flags.
inline constexpr unsigned kPrintBold = 0x001, kPrintItalic = 0x002, kPrintUnderline = 0x004,
                          kPrintStrikeOut = 0x008, kPrintBoxed = 0x010, kPrintRight = 0x040,
                          kPrintCentred = 0x080, kPrintExpandTabs = 0x100,
                          kPrintSingleLine = 0x200, kPrintNoClip = 0x400,
                          kPrintVCentred = 0x800;
inline constexpr unsigned kDefaultTextFlags = 0x420;
// A flags argument that keeps the current flags.
inline constexpr unsigned kKeepFlags = 0xFFFF;
// Fill flags (first match wins): grey, light grey, dark grey, black; none is hollow.
inline constexpr unsigned kFillGrey = 0x1, kFillLightGrey = 0x2, kFillDarkGrey = 0x4,
                          kFillBlack = 0x8;
// Line flags (first match wins): dashed, dotted, dash-dot, dash-dot-dot; none is solid.
inline constexpr unsigned kLineDash = 0x2, kLineDot = 0x1, kLineDashDot = 0x10,
                          kLineDashDotDot = 0x20;

inline constexpr int kMapText = 1;         // logical units are device units
inline constexpr int kMapAnisotropic = 8;  // the page is 1000 x 1000 logical units
inline constexpr int kStateStackSize = 10;

// The current text state, saved and restored as one block. Positions are logical units.
struct PrintState {
  int left = 0;
  int top = 0;     // the current row
  int right = 0;   // the right limit (margin)
  int bottom = 0;  // the bottom limit (margin)
  int pointSize = 10;
  std::string text;
  unsigned textFlags = kDefaultTextFlags;
  unsigned fillFlags = 0;
  unsigned lineFlags = 0;
  std::string face = "Times New Roman";
  int pageWidth = 0, pageHeight = 0;
  // The last text drawn: its right edge, height and rectangle; outBottom is the row a print
  // operation returns.
  int outRightEdge = 0, outHeight = 10;
  int outLeft = 0, outTop = 0, outRight = 0, outBottom = 0;
  int offset = 0;  // added to every x: centres layouts made for 8 (10.5) inches on wider paper
};

// The printable area in the drawer's device units, how it is mapped and the paper's orientation.
struct PageSetup {
  int left = 0, top = 0, right = 0, bottom = 0;
  int mapMode = kMapText;  // any value other than kMapAnisotropic is taken as kMapText
  int orientation = 0;     // 1 portrait, 2 landscape, 0 not printing
};

// The nearest stock thread to a colour.
struct ThreadMatch {
  COLORREF colour = 0;
  std::string name, code;
};
using ThreadLookup = std::function<ThreadMatch(COLORREF)>;

// The hoop chosen in the open work order (sizes in 0.1 mm; shape 0 cap, 1 circular,
// 2 rectangular; index 0 is "no hoop").
struct HoopChoice {
  int index = 0;
  int shape = 0;
  double width = 0, height = 0;
};

// What the picture operations read besides their arguments.
struct PagePictures {
  std::optional<HoopChoice> hoop;  // none while no work order is open
  ThreadLookup threads;            // none: each colour stands for itself, unnamed
};

// A table laid out row by row; nothing but tests and PrintTable use it.
struct PrintTableLayout {
  double top = 0, left = 0;  // inches
  double rowHeight = 0.25;   // inches
  std::vector<double> columnWidths;  // inches
  std::vector<std::vector<std::string>> rows;
  int pointSize = 10;
};
// Rows that fit on a page below `top`: at least one, so a table always advances.
int TableRowsPerPage(double pageHeightInches, double top, double rowHeight);
// Pages needed for `rows` rows (ceiling division).
int TablePageCount(int rows, int rowsPerPage);

class CPagePrinter;

// A rectangle of the page with its own origin and fill; owned by the printer that made it.
class CPrintRegion {
 public:
  CPrintRegion(CPagePrinter& printer, const PageRect& rect, unsigned fill)
      : m_printer(printer), m_rect(rect), m_fill(fill), m_innerTop(rect.top + 1),
        m_innerLeft(rect.left + 1) {}
  void DrawBorder();
  void DrawTitle(const std::string& text, int size, unsigned flags, unsigned fill);

  const PageRect& Rect() const { return m_rect; }
  unsigned Fill() const { return m_fill; }
  int InnerTop() const { return m_innerTop; }
  int InnerLeft() const { return m_innerLeft; }

 private:
  friend class CPagePrinter;
  CPagePrinter& m_printer;
  PageRect m_rect;
  unsigned m_fill;
  int m_innerTop, m_innerLeft;
};

class CPagePrinter {
 public:
  CPagePrinter(IPageDrawer& drawer, const PageSetup& setup, PagePictures pictures = {});
  virtual ~CPagePrinter();
  CPagePrinter(const CPagePrinter&) = delete;
  CPagePrinter& operator=(const CPagePrinter&) = delete;

  // --- texts --------------------------------------------------------------------------------
  using TextCallback = std::function<std::string(const void*)>;
  void SetTextCallback(TextCallback callback) { m_callback = std::move(callback); }
  // At the current row; column -1 continues at the next-column mark. Returns the next row.
  int PrintText(const std::string& text, int column, unsigned flags, int size);
  // Row-and-column printing: the flags and size stay in force afterwards.
  double Print(double row, double column, unsigned flags, int size, const std::string& text);
  int PrintUnits(int row, int column, unsigned flags, int size, const std::string& text);
  // With the current flags and size.
  double Print(double row, double column, const std::string& text);
  int PrintUnits(int row, int column, const std::string& text);
  // Writes the next-column mark back into `column`, so a caller can go on along the line.
  double PrintOnLine(double row, double& column, unsigned flags, int size, const std::string& text);
  int PrintOnLineUnits(int row, int& column, unsigned flags, int size, const std::string& text);
  // The callback forms print the callback's text for `data`. Without a callback nothing is
  // drawn: the row forms return 0, the rectangle forms return at once.
  double PrintCallback(double row, double column, unsigned flags, int size, const void* data);
  int PrintCallbackUnits(int row, int column, unsigned flags, int size, const void* data);
  // With the current flags and size.
  double PrintCallback(double row, double column, const void* data);
  int PrintCallbackUnits(int row, int column, const void* data);
  // Rectangle printing: the text wrapped (or on one line) inside the rectangle. Nothing is drawn
  // when the rectangle starts beyond the right or bottom limit.
  void PrintInRect(double top, double left, double bottom, double right, unsigned flags, int size,
                   const std::string& text);
  void PrintInRectUnits(int top, int left, int bottom, int right, unsigned flags, int size,
                        const std::string& text);
  void PrintCallbackInRect(double top, double left, double bottom, double right, unsigned flags,
                           int size, const void* data);
  void PrintCallbackInRectUnits(int top, int left, int bottom, int right, unsigned flags, int size,
                                const void* data);
  // Region forms: rows and columns count from the region's inner origin, and so do the rows
  // they return. A text stops at the region's right and bottom edges; on a dark region it is
  // white.
  double PrintInRegion(CPrintRegion& region, double row, double column, unsigned flags, int size,
                       const std::string& text);
  int PrintInRegionUnits(CPrintRegion& region, int row, int column, unsigned flags, int size,
                         const std::string& text);
  double PrintCallbackInRegion(CPrintRegion& region, double row, double column, unsigned flags,
                               int size, const void* data);
  int PrintCallbackInRegionUnits(CPrintRegion& region, int row, int column, unsigned flags,
                                 int size, const void* data);
  // A rectangle of the region, lowered to the region's right and bottom edges. The inches forms
  // move the next-column mark to the text's right edge; the units forms leave it where it was.
  void PrintInRegionRect(CPrintRegion& region, double top, double left, double bottom,
                         double right, unsigned flags, int size, const std::string& text);
  void PrintInRegionRectUnits(CPrintRegion& region, int top, int left, int bottom, int right,
                              unsigned flags, int size, const std::string& text);
  void PrintCallbackInRegionRect(CPrintRegion& region, double top, double left, double bottom,
                                 double right, unsigned flags, int size, const void* data);
  void PrintCallbackInRegionRectUnits(CPrintRegion& region, int top, int left, int bottom,
                                      int right, unsigned flags, int size, const void* data);

  // --- settings -------------------------------------------------------------------------------
  // Values of 0 or less are ignored. Returns the previous factor.
  double SetLineSpacing(double factor);
  // None reads only. Returns the previous face.
  std::string SetFont(std::optional<std::string> face);
  double GetNextColumn(bool inInches, bool addWidestCharacter);
  COLORREF SetColor(COLORREF colour);
  int SetFontSize(int size);
  // A value above 0 becomes the limit, -1 the whole page; returns the previous limit.
  int SetRightMarginUnits(int right);
  double SetRightMargin(double right);
  int SetBottomMarginUnits(int bottom);
  double SetBottomMargin(double bottom);

  // --- lines, boxes, regions, check boxes ----------------------------------------------------
  void Line(double top, double left, double bottom, double right, int penWidth, unsigned lineFlags);
  void LineUnits(int top, int left, int bottom, int right, int penWidth, unsigned lineFlags);
  void Box(double top, double left, double bottom, double right, int penWidth, unsigned fillFlags,
           unsigned lineFlags);
  void BoxUnits(int top, int left, int bottom, int right, int penWidth, unsigned fillFlags,
                unsigned lineFlags);
  // Region forms: coordinates count from the region's inner origin, and every one that passes
  // the region's right or bottom edge is lowered to it.
  void LineInRegion(CPrintRegion& region, double top, double left, double bottom, double right,
                    int penWidth, unsigned lineFlags);
  void LineInRegionUnits(CPrintRegion& region, int top, int left, int bottom, int right,
                         int penWidth, unsigned lineFlags);
  void BoxInRegion(CPrintRegion& region, double top, double left, double bottom, double right,
                   int penWidth, unsigned fillFlags, unsigned lineFlags);
  void BoxInRegionUnits(CPrintRegion& region, int top, int left, int bottom, int right,
                        int penWidth, unsigned fillFlags, unsigned lineFlags);
  // None when the rectangle leaves the page.
  CPrintRegion* CreateRegionUnits(int top, int left, int bottom, int right, unsigned fillFlags);
  CPrintRegion* CreateRegion(double top, double left, double bottom, double right,
                             unsigned fillFlags);
  // A square box as wide and high as the text's point size, with its label: after the box, two
  // box widths from the column, or (`labelFirst`) before it, the box following the label. A
  // marked box is filled with `markFill`, or crossed corner to corner when that is 0.
  void CheckBox(const std::string& label, bool marked, double row, double column, int size,
                bool labelFirst, int penWidth, unsigned markFill, unsigned labelFlags);
  void CheckBoxUnits(const std::string& label, bool marked, int row, int column, int size,
                     bool labelFirst, int penWidth, unsigned markFill, unsigned labelFlags);
  void CheckBoxInRegion(CPrintRegion& region, const std::string& label, bool marked, double row,
                        double column, int size, bool labelFirst, int penWidth, unsigned markFill,
                        unsigned labelFlags);
  void CheckBoxInRegionUnits(CPrintRegion& region, const std::string& label, bool marked, int row,
                             int column, int size, bool labelFirst, int penWidth,
                             unsigned markFill, unsigned labelFlags);

  // --- tables -----------------------------------------------------------------------------------
  // The rows of one page of the table (pages count from 0); false past the last page.
  bool PrintTable(const PrintTableLayout& table, int page);
  // One cell's text inside its cell: `row` counts the table's rows from its top on this page,
  // `column` its columns. Flags 0xFFFF and sizes of 0 or less keep the current ones. A cell
  // outside the table's columns, or above its top, is not drawn.
  void PrintCell(const PrintTableLayout& table, int row, int column, int size, unsigned flags,
                 const std::string& text);

  // --- pictures -----------------------------------------------------------------------------------
  // A BMP file stretched over the rectangle. A file that cannot be read, is too large or is no
  // readable BMP is left out, and the returned reason names it for the user (a page being printed
  // can show no message); empty when the picture was drawn or none was asked for.
  std::string PrintBitmap(double top, double left, double bottom, double right, const std::string& path);
  std::string PrintBitmapUnits(int top, int left, int bottom, int right, const std::string& path);
  // The design inside the outline of the open work order's hoop.
  void PrintDesignInHoop(double top, double left, double bottom, double right,
                         const std::string& path);
  // One spool, thread name, code and number per colour of the design, 0.35 inch apart.
  void PrintColourList(double row, double column, const std::string& path);
  void FillColour(double top, double left, double bottom, double right, COLORREF colour);
  void DrawSpool(double row, double column, COLORREF colour);

  // --- state -----------------------------------------------------------------------------------
  // False (nothing saved) when the stack is full: a state is never written past its slots.
  bool PushState();
  // False when the stack is empty.
  bool PopState();
  int StackDepth() const { return m_top + 1; }
  const PrintState& State() const { return m_state; }
  int ToUnits(double inches, bool vertical) const;
  double ToInches(int units, bool vertical) const;
  double PageWidthInches() const { return m_pageWidthInches; }
  double PageHeightInches() const { return m_pageHeightInches; }
  int Orientation() const { return m_orientation; }
  PagePictures& Pictures() { return m_pictures; }

 private:
  friend class CPrintRegion;
  // Saves the state for the length of one operation and restores it on every way out.
  class ScopedState {
   public:
    explicit ScopedState(CPagePrinter& printer) : m_printer(printer), m_saved(printer.m_state) {}
    ~ScopedState() { m_printer.m_state = std::move(m_saved); }
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;

   private:
    CPagePrinter& m_printer;
    PrintState m_saved;
  };

  void SetStateRect(int top, int left, int bottom, int right) {
    m_state.top = top, m_state.left = left, m_state.bottom = bottom, m_state.right = right;
  }
  // The state's text in the state's rectangle; sets the text outputs.
  void DrawStateText(bool measureOnly = false);
  // The next-column mark after the text just drawn.
  void MarkTextEnd();
  int LineSpacingExtra() const;
  PageRect ToDevice(const PageRect& logical) const;
  int ToDeviceX(int x) const;
  int ToDeviceY(int y) const;
  int ToLogicalX(int x) const;
  int ToLogicalY(int y) const;
  PageFont CurrentFont() const;
  PagePen Pen(int width, unsigned lineFlags, bool box) const;
  static std::optional<COLORREF> Brush(unsigned fillFlags);
  void FillGradientBand(PageRect logical, COLORREF a, COLORREF b);
  void ApplyRegionFill(const CPrintRegion& region);
  // The text in a region's rectangle; `moveMark` moves the next-column mark to its right edge.
  void DrawInRegionRect(CPrintRegion& region, int top, int left, int bottom, int right,
                        unsigned flags, int size, const std::string& text, bool moveMark);
  // A check box at page units; with a region, its box stays inside the region.
  void DrawCheckBox(const std::string& label, bool marked, int top, int left, int size,
                    bool labelFirst, int penWidth, unsigned markFill, unsigned labelFlags,
                    const CPrintRegion* region);

  IPageDrawer& m_drawer;
  PagePictures m_pictures;
  PrintState m_state;
  PrintState m_stack[kStateStackSize];
  int m_top = -1;
  int m_mapMode = kMapText;
  PageSetup m_setup;
  int m_pixelsPerInchX = 96, m_pixelsPerInchY = 96;
  int m_nextColumn = 0;
  int m_lastFontHeight = 0;
  PageFont m_lastFont;
  int m_orientation = 0;
  TextCallback m_callback;
  double m_lineSpacing = 1.0;
  double m_pageWidthInches = 0, m_pageHeightInches = 0;
  COLORREF m_textColour = 0;
  std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};

}  // namespace tolv
