#pragma once
// "Threads inventory": picks, from the stock in memory, the thread for the selected colour of the
// open work order. Every pick is written at once into that work-order row and the chenille row of
// the same index; Cancel puts both rows back as they were when the dialog opened.
#include <wx/dialog.h>

#include <memory>
#include <string>

#include "colours/InventoryPick.h"
#include "colours/ThreadRowList.h"

class wxTextCtrl;

namespace tolv {

class CThreadStock;
class CThreadListBox2;

class CThreadsInventoryDlg : public wxDialog {
 public:
  static constexpr int kDialogId = 575;
  enum { IDC_LIST = 212, IDC_COLOR = 190, IDC_NAME = 235, IDC_CODE = 191 };

  // The work-order colour list and the chenille list may be absent (no work order open).
  CThreadsInventoryDlg(wxWindow* parent, const CThreadStock& stock,
                       CThreadRowList* workOrderColours, CThreadRowList* chenilleColours);
  ~CThreadsInventoryDlg() override;

  CThreadListBox2* m_wndStockList = nullptr;
  double m_dColor = 0;
  std::string m_strName, m_strCode;
  double m_dStartColor = 0;
  std::string m_strStartName, m_strStartCode;

  // Picks stock row `index` (the list's selection change does this).
  void PickRow(int index);
  // Puts the work-order and chenille rows back and ends the dialog as cancelled.
  void CancelPicks();
  wxTextCtrl* Edit(int id) const;

 private:
  void ShowCurrent();

  CThreadRowList m_stockRows;  // a numbered copy of the stock as it is in memory
  CInventoryPick m_pick;
};

// Runs the dialog modally, 400 pixels to the right of its usual place.
void OpenThreadsInventory(wxWindow* parent, const CThreadStock& stock,
                          CThreadRowList* workOrderColours, CThreadRowList* chenilleColours);

}  // namespace tolv
