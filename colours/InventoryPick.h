#pragma once
// What the threads inventory dialog does to the work order: every pick is written at once into
// the work-order colour row (the selected row) and the chenille row of the same index; Cancel
// puts both rows back as they were when the dialog opened.
#include <optional>

#include "colours/ThreadItem.h"

namespace tolv {

class CThreadRowList;

class CInventoryPick {
 public:
  // Either list may be absent (no work order open, no chenille pane).
  CInventoryPick(CThreadRowList* workOrderColours, CThreadRowList* chenilleColours);

  // The work-order row the picks go to, as it was at the start; empty when there is none.
  const std::optional<CThreadItem>& StartRow() const { return m_startWorkOrder; }

  void Pick(const CThreadItem& thread);
  void Cancel();

 private:
  CThreadRowList* m_workOrder;
  CThreadRowList* m_chenille;
  size_t m_index = 0;
  std::optional<CThreadItem> m_startWorkOrder;
  std::optional<CThreadItem> m_startChenille;
};

}  // namespace tolv
