#pragma once
// The thread colours of a work order: one row per colour block of its design, each matched to
// the nearest thread of the shop's stock, and the rows' colours copied back into the design
// before it is drawn (so a colour picked for a row shows in the drawing).
#include <string>
#include <vector>

#include "colours/ThreadItem.h"
#include "platform/ColorRef.h"

namespace tolv {

class CEmbroideryDesign;
class CThreadRowList;
class CThreadStock;

// The rows for the design's colour blocks (colour changes + 1, never more than the design's
// colour table). Each block's colour becomes its nearest stock thread's, in the design too.
std::vector<CThreadItem> BuildColourRows(CEmbroideryDesign& design, CThreadStock& stock);

// How many rows are copied into the design before a drawing: colour changes - stops + 1,
// bounded by the rows and by the design's colour table; 0 when the count comes out below 1.
int BlocksToCopy(const CEmbroideryDesign& design, size_t rows);
// Copies the rows' colours into the design's first blocks; false when there is nothing to draw.
bool CopyRowColoursToDesign(const std::vector<CThreadItem>& rows, CEmbroideryDesign& design);
// Before every drawing of the design: a list left empty (its design could not be read) first takes
// the threads of the stock chart "Stock.tdb" in `threadsFolder`; then the rows' colours go into the
// design. False while the list is still empty: the design is not drawn.
bool ReadColorList(CThreadRowList& rows, const std::string& threadsFolder, CEmbroideryDesign& design);

// Picking a colour from the screen: while SHIFT is held over any colour, the selected row takes
// that colour. Each tick of the pane's timer decides from the key, the pixel under the cursor
// and the last colour picked; the timer comes back sooner while SHIFT is held, so nothing waits
// inside a tick.
struct PickDecision {
  bool endPicking = false;  // SHIFT released after a pick: the pane repaints
  bool pick = false;        // the selected row takes `pixel`
  int nextTickMs = 1000;
};
inline constexpr int kPickIdleTickMs = 1000;
inline constexpr int kPickHeldTickMs = 100;
PickDecision DecidePickStep(bool shiftDown, bool picking, COLORREF pixel, COLORREF lastPicked);

}  // namespace tolv
