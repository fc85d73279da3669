/*
 * Shows the one picked design record. The paint clears a buffered white background and calls
 * DrawItem. DrawItem draws a shadowed frame with the cached thumbnail when the file opened, six
 * text lines from the record's slots, and a numbered spool per design colour, matched to the
 * nearest stock thread when a stock is given. AddDesign replaces the record and opens the file
 * once to read its colour table. ResetContent empties both. Only the horizontal scroll bar moves,
 * across a virtual width of kExtent pixels.
 */
#include "browser/gui/DesignListBox.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <cctype>
#include <cstring>
#include <sstream>

#include "colours/ThreadStock.h"
#include "designs/ColorSpace.h"
#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "designs/ThumbnailCache.h"
#include "platform/Paths.h"
#include "ui/ThumbnailImage.h"

namespace tolv {
namespace {

wxColour Wx(COLORREF c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }

// The size is given as a pixel height with width 0, so the font's own widths apply.
wxFont Arial(int pixels) {
  wxFont font(wxFontInfo(wxSize(0, pixels)).FaceName("Arial"));
  return font;
}

// A band grows by a pixel on every side and shades from its colour to the partner at a third of
// its width and back.
void Band(wxDC& dc, wxRect r, COLORREF a, bool light) {
  // The partner colour is a darker copy of the band's colour, or a fixed colour when `light` is
  // set. Example: a width of 17 becomes 19 after inflating, so the first gradient is 19 / 3 = 6
  // pixels wide and the second fills the rest.
  COLORREF b = light ? 0xC8C8C8 : DarkenColor(a);
  r.Inflate(1);
  int split = r.x + r.width / 3;
  dc.GradientFillLinear(wxRect(r.x, r.y, split - r.x, r.height), Wx(a), Wx(b), wxRIGHT);
  dc.GradientFillLinear(wxRect(split, r.y, r.GetRight() - split, r.height), Wx(b), Wx(a), wxRIGHT);
}

// Draws `depth` rectangles offset diagonally, farthest first, so nearer ones cover them. With
// depth 10, the rectangle at offset 10 gets grey 150 and the one at offset 1 gets 150 + 105 * 9 /
// 10 = 244, leaving the darkest edge outermost.
void Shadow(wxDC& dc, const wxRect& r, int depth) {
  for (int i = depth; i > 0; --i) {
    unsigned char v = static_cast<unsigned char>(150 + (105 * (depth - i)) / depth);
    dc.SetPen(wxPen(wxColour(v, v, v)));
    dc.SetBrush(wxBrush(wxColour(v, v, v)));
    dc.DrawRectangle(r.x + i, r.y + i, r.width, r.height);
  }
}

}  // namespace

// A buffered paint needs wxBG_STYLE_PAINT. A scroll rate of 0 vertically leaves only horizontal
// scrolling, and the virtual height -1 keeps the window's own height.
CDesignListBox::CDesignListBox(wxWindow* parent, CThreadStock* stock, ThumbnailCache& cache, wxWindowID id)
    : wxScrolled<wxWindow>(parent, id, wxDefaultPosition, wxSize(200, kBox + 20), wxHSCROLL | wxFULL_REPAINT_ON_RESIZE),
      m_stock(stock),
      m_cache(cache) {
  SetName("design list");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(10, 0);
  SetVirtualSize(kExtent, -1);
  Bind(wxEVT_PAINT, &CDesignListBox::OnPaint, this);
}

// With no item, DrawItem returns at once, so the next paint shows a blank white box.
void CDesignListBox::ResetContent() {
  m_item.reset();
  m_colours.clear();
  m_opened = false;
  Refresh();
}

// When the file does not open, m_opened stays false and the colour table stays empty. The paint
// then draws only the text lines, with no frame, thumbnail or spools.
void CDesignListBox::AddDesign(const Record& record) {
  m_item = std::make_unique<Record>(record);
  // The colour table is read once here, not at every paint.
  m_colours.clear();
  CDesignBuffers buffers;
  CEmbroideryDesign design;
  m_opened = design.OpenFile(ToLocalPath(record[kPath]), buffers);
  // Colour indices run from 0 up to and including the change count: a design with 3 colour changes
  // gives 4 spools.
  if (m_opened)
    for (unsigned i = 0; i <= design.GetColorChangeCount(); ++i) m_colours.push_back(design.GetColor(static_cast<int>(i)));
  Refresh();
}

// Lowercases the name and splits it on whitespace. Up to three words go one per line. Longer names
// put all but the last two words on the first line: "Light Sky Blue Pearl" gives "light sky",
// "blue", "pearl".
std::vector<std::string> CDesignListBox::NameLines(const std::string& threadName) {
  std::string lower = threadName;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> words;
  std::istringstream in(lower);
  for (std::string w; in >> w;) words.push_back(w);
  // An empty or all-blank name still gives one line, holding the lowered text unchanged.
  if (words.empty()) return {lower};
  if (words.size() <= 3) return words;
  // Everything before the last two words goes on the first line.
  std::string first;
  for (size_t i = 0; i + 2 < words.size(); ++i) first += (first.empty() ? "" : " ") + words[i];
  return {first, words[words.size() - 2], words.back()};
}

// Offsets are relative to the spool's (x, y). The shadow goes first, then the two end bands in the
// fixed light look, then the two bands in the thread colour, each drawn over the ones before it.
void CDesignListBox::DrawSpool(wxDC& dc, int x, int y, COLORREF colour) {
  Shadow(dc, wxRect(x - 8, y + 31, 33, 49), 6);
  Band(dc, wxRect(x + 4, y + 32, 17, 5), 0x505050, true);
  Band(dc, wxRect(x - 2, y + 77, 29, 2), 0x505050, true);
  Band(dc, wxRect(x + 1, y + 35, 23, 2), colour, false);
  Band(dc, wxRect(x, y + 37, 25, 38), colour, false);
}

void CDesignListBox::DrawItem(wxDC& dc) {
  if (!m_item) return;
  const Record& r = *m_item;
  if (m_opened) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    Shadow(dc, wxRect(0, 0, kBox, kBox), 10);
    dc.DrawRectangle(0, 0, kBox, kBox);
    // The thumbnail is kBox - 22 = 88 pixels wide and is drawn at (11, 11), leaving an 11-pixel
    // margin on each side of the 110-pixel frame.
    ThumbnailLook look{kBox - 22, 0xFFFFFF, false, 0, false};
    wxImage image;
    // A missing thumbnail, one that is not ok, or one that fails to convert leaves the frame
    // empty.
    if (auto thumbnail = m_cache.Get(ToLocalPath(r[kPath]), look);
        thumbnail && thumbnail->ok && ThumbnailToImage(thumbnail.get(), look.size, image))
      dc.DrawBitmap(wxBitmap(image), 11, 11);
  }
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(Arial(14));
  const std::string lines[] = {"Name: " + r[kName],         "Stitches: " + r[kStitches],
                               "Description: " + r[kDescription], "Color: " + r[kColours],
                               "Format: " + r[kFormat],     r[kWidth] + " cm width x " + r[kHeight] + " cm height"};
  // The six lines start at x 120, 15 pixels apart: y = 10, 25, … 85.
  for (int i = 0; i < 6; ++i) dc.DrawText(wxString::FromUTF8(lines[i]), 120, 10 + 15 * i);
  // Spools sit 60 pixels apart from x 300. With y at -10, the thread code lands at 78 and the name
  // lines at 90, 101 and 112.
  int x = 300;
  const int y = -10;
  for (size_t i = 0; i < m_colours.size(); ++i, x += 60) {
    // MatchStockThread also fills the stock's nearest-thread name and code, which are read below,
    // so they must be read after this call for each colour.
    COLORREF colour = m_stock ? m_stock->MatchStockThread(m_colours[i]) : m_colours[i];
    DrawSpool(dc, x, y, colour);
    dc.SetFont(Arial(14));
    if (m_stock) {
      std::vector<std::string> name = NameLines(m_stock->m_strNearestThreadName);
      for (size_t k = 0; k < name.size(); ++k) dc.DrawText(wxString::FromUTF8(name[k]), x, y + 100 + 11 * int(k));
      dc.DrawText(wxString::FromUTF8(m_stock->m_strNearestThreadCode), x, y + 88);
    }
    dc.SetFont(Arial(18));
    // Spool numbers count from 1.
    dc.DrawText(wxString::Format("%d", static_cast<int>(i + 1)), x + 8, y + 10);
  }
}

void CDesignListBox::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // Shifts the origin by the scroll position, so DrawItem's fixed coordinates scroll with the bar.
  DoPrepareDC(dc);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DrawItem(dc);
}

}  // namespace tolv
