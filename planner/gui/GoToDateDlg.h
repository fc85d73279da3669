#pragma once
// "Go To Date": a date and the panel to show it in, picked in one step.
#include <wx/dialog.h>

#include "platform/OleDateTime.h"

class wxGenericCalendarCtrl;
class wxChoice;

namespace tolv {

class CGoToDateDlg : public wxDialog {
 public:
  // The list starts on `viewType` when it is a planner type (0 day .. 3 month), else on none.
  CGoToDateDlg(const COleDateTime& date, int viewType, int firstDayOfWeek, wxWindow* parent);

  const COleDateTime& GetDate() const { return m_Date; }
  int GetViewType() const { return m_nViewType; }
  // The date control: a month calendar whose weeks start on the planner's first day of the week
  // (the toolkit's calendar starts them on Sunday or on Monday: any other first day gives Monday,
  // the day the planner's week views start on).
  wxGenericCalendarCtrl& DateCtrl() { return *m_wndDate; }
  wxChoice& TypeList() { return *m_wndType; }
  // Reads the controls back, as OK does.
  bool ReadControls();

 private:
  void OnOK(wxCommandEvent& event);

  wxGenericCalendarCtrl* m_wndDate = nullptr;
  wxChoice* m_wndType = nullptr;
  int m_nIndex = -1;
  int m_nFirstDayOfWeek = 0;
  COleDateTime m_Date;
  int m_nViewType = 0;
};

}  // namespace tolv
