/*
 * Builds the work order's colour rows, one per design block, each matched to its nearest stock
 * thread and written into the design too. Also copies row colours back before drawing and decides
 * each colour-pick timer tick.
 */
#include "workorders/WorkOrderColours.h"

#include <algorithm>

#include "colours/ThreadRowList.h"
#include "colours/ThreadStock.h"
#include "designs/EmbroideryDesign.h"

namespace tolv {

std::vector<CThreadItem> BuildColourRows(CEmbroideryDesign& design, CThreadStock& stock) {
  std::vector<CThreadItem> rows;
  // Computed in long long, so the count plus one cannot overflow.
  const long long blocks =
      std::min<long long>(static_cast<long long>(design.GetColorChangeCount()) + 1, kMaxColors);
  for (int i = 0; i < blocks; ++i) {
    COLORREF color = stock.MatchStockThread(design.GetColor(i));
    design.m_colors[i] = color;
    // Only the first kColorCodeEntries blocks have codes; later blocks get an empty one.
    const std::string& code = i < kColorCodeEntries ? design.m_strColorCodes[i] : std::string();
    rows.emplace_back(color, stock.GetNearestThreadName(color), stock.GetNearestThreadCode(color), 0,
                      "N/A", "N/A", 0, i, design.HasColorCode(i) ? 1 : 0, code, 0);
  }
  return rows;
}

int BlocksToCopy(const CEmbroideryDesign& design, size_t rows) {
  // 5 changes and 2 stops give 4 blocks. With 3 rows that becomes 3; a negative count becomes 0.
  long long n = static_cast<long long>(design.m_nColorChanges) - design.m_nStops + 1;
  n = std::min<long long>({n, static_cast<long long>(rows), kMaxColors});
  return n > 0 ? static_cast<int>(n) : 0;
}

bool CopyRowColoursToDesign(const std::vector<CThreadItem>& rows, CEmbroideryDesign& design) {
  if (rows.empty()) return false;
  const int n = BlocksToCopy(design, rows.size());
  for (int i = 0; i < n; ++i) design.m_colors[i] = rows[i].m_crColor;
  return true;
}

bool ReadColorList(CThreadRowList& rows, const std::string& threadsFolder, CEmbroideryDesign& design) {
  if (rows.IsEmpty()) rows.LoadNumberedChart(threadsFolder, kStockFileName);  // unreadable: stays empty
  return CopyRowColoursToDesign(rows.Rows(), design);
}

PickDecision DecidePickStep(bool shiftDown, bool picking, COLORREF pixel, COLORREF lastPicked) {
  PickDecision d;
  // Without SHIFT, picking ends only if it was under way, and the timer slows down.
  if (!shiftDown) {
    d.endPicking = picking;
    d.nextTickMs = kPickIdleTickMs;
    return d;
  }
  // Holding over the same colour picks nothing new.
  d.pick = pixel != lastPicked;
  d.nextTickMs = kPickHeldTickMs;
  return d;
}

}  // namespace tolv
