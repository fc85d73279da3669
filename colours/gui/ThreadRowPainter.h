#pragma once
// Drawing of one thread row (swatch, number, note, code and name) for the three thread lists.
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "colours/ThreadItem.h"

namespace tolv {

enum class ThreadListKind {
  Catalog,    // the thread panes: code and name
  WorkOrder,  // numbered rows, chenille rows on a light grey
  Chenille,   // numbered rows with the design's code as a note
};

// Colours and font a row is drawn with; the list takes them from the system, tests give their own.
struct ThreadRowStyle {
  wxColour highlight;
  wxColour highlightText;
  wxColour text;
  wxFont font;
};

inline constexpr int kThreadRowHeight = 20;

// Where the parts of a row go, relative to its top left corner; -1 for a part not drawn.
struct ThreadRowLayout {
  int textY;
  int numberX, noteX, codeX, nameX;
  int swatchX, swatchY;
};
ThreadRowLayout LayoutThreadRow(ThreadListKind kind, const CThreadItem& item);

// The background a row is filled with: the in-stock mark wins over selection, and selection over
// the chenille grey.
wxColour ThreadRowBackground(const CThreadItem& item, bool selected, ThreadListKind kind,
                             const ThreadRowStyle& style);

void DrawThreadRow(wxDC& dc, const wxRect& row, const CThreadItem& item, bool selected,
                   ThreadListKind kind, const ThreadRowStyle& style);

// The spool swatch in colour `color` with its cell at (x, y): two grey flanges around the thread.
void DrawSpool(wxDC& dc, int x, int y, COLORREF color);
// Fills (left, top, right, bottom), right and bottom excluded, grown by one pixel on every side,
// shaded like a cylinder: `color` at the edges, a darker shade (light grey for a grey part) a third
// of the way in.
void FillSpoolGradient(wxDC& dc, int left, int top, int right, int bottom, COLORREF color,
                       bool grey);

}  // namespace tolv
