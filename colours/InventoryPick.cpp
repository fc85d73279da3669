#include "colours/InventoryPick.h"

#include "colours/ThreadRowList.h"

namespace tolv {

CInventoryPick::CInventoryPick(CThreadRowList* workOrderColours, CThreadRowList* chenilleColours)
    : m_workOrder(workOrderColours), m_chenille(chenilleColours) {
  if (!m_workOrder || m_workOrder->GetCurSel() < 0) return;
  m_index = static_cast<size_t>(m_workOrder->GetCurSel());
  m_startWorkOrder = m_workOrder->GetAt(m_index);
  if (m_chenille && m_index < m_chenille->GetCount()) m_startChenille = m_chenille->GetAt(m_index);
}

void CInventoryPick::Pick(const CThreadItem& thread) {
  if (!m_startWorkOrder) return;
  m_workOrder->SetThread(m_index, thread.m_crColor, thread.m_strCode, thread.m_strName);
  if (m_startChenille)
    m_chenille->SetThread(m_index, thread.m_crColor, thread.m_strCode, thread.m_strName);
}

void CInventoryPick::Cancel() {
  if (!m_startWorkOrder) return;
  const CThreadItem& w = *m_startWorkOrder;
  m_workOrder->SetThread(m_index, w.m_crColor, w.m_strCode, w.m_strName);
  if (m_startChenille) {
    const CThreadItem& c = *m_startChenille;
    m_chenille->SetThread(m_index, c.m_crColor, c.m_strCode, c.m_strName);
  }
}

}  // namespace tolv
