#pragma once
// "Go To Date": a date and the panel to show it in, picked in one step.
#include <wx/dialog.h>

#include "platform/OleDateTime.h"

class wxDatePickerCtrl;
class wxChoice;

namespace tolv {

class CGoToDateDlg : public wxDialog {
 public:
  // The list starts on `viewType` when it is a planner type (0 day .. 3 month), else on none.
  CGoToDateDlg(const COleDateTime& date, int viewType, int firstDayOfWeek, wxWindow* parent);

  const COleDateTime& GetDate() const { return m_Date; }
  int GetViewType() const { return m_nViewType; }
  wxDatePickerCtrl& DateCtrl() { return *m_wndDate; }
  wxChoice& TypeList() { return *m_wndType; }
  // Reads the controls back, as OK does.
  bool ReadControls();

 private:
  void OnOK(wxCommandEvent& event);

  wxDatePickerCtrl* m_wndDate = nullptr;
  wxChoice* m_wndType = nullptr;
  int m_nIndex = -1;
  int m_nFirstDayOfWeek = 0;
  COleDateTime m_Date;
  int m_nViewType = 0;
};

}  // namespace tolv
