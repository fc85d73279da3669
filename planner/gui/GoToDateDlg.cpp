/*
 * Builds the Go To Date dialog: a generic calendar for the date and a list of the four panels, set
 * in a two-column grid inside a box above OK and Cancel. OK reads the controls back and closes
 * only when the calendar holds a valid date. Cancel leaves the date and view type as they were
 * passed in.
 */
#include "planner/gui/GoToDateDlg.h"

#include <wx/choice.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tolv {

CGoToDateDlg::CGoToDateDlg(const COleDateTime& date, int viewType, int firstDayOfWeek, wxWindow* parent)
    : wxDialog(parent, 194, "Go To Date"),
      m_nIndex(viewType >= 0 && viewType <= 3 ? viewType : -1),
      m_nFirstDayOfWeek(firstDayOfWeek),
      m_Date(date),
      m_nViewType(viewType) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "&Date:"), 0, wxALIGN_CENTER_VERTICAL);
  wxDateTime shown = wxDateTime::Today();
  // A date that is invalid, or equal to a default-constructed one, shows today instead.
  if (date.GetStatus() == COleDateTime::valid && date != COleDateTime())
    shown = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.GetDay()),
                       static_cast<wxDateTime::Month>(date.GetMonth() - 1), date.GetYear());
  // The date alone: the planner moves by whole days. The platform's date picker shows its weeks
  // as the desktop's locale has them; this calendar takes the planner's first day of the week.
  m_wndDate = new wxGenericCalendarCtrl(box->GetStaticBox(), 1044, shown, wxDefaultPosition, wxDefaultSize,
                                        wxCAL_SHOW_HOLIDAYS | wxCAL_SHOW_SURROUNDING_WEEKS |
                                            (firstDayOfWeek == 0 ? wxCAL_SUNDAY_FIRST : wxCAL_MONDAY_FIRST));
  grid->Add(m_wndDate, 1, wxEXPAND);
  grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "&Show in:"), 0, wxALIGN_CENTER_VERTICAL);
  const wxString panels[] = {"Day panel", "Work week panel", "Week panel", "Month panel"};
  m_wndType = new wxChoice(box->GetStaticBox(), 1042, wxDefaultPosition, wxDefaultSize, 4, panels);
  m_wndType->SetSelection(m_nIndex);
  grid->Add(m_wndType, 1, wxEXPAND);
  grid->AddGrowableCol(1);
  box->Add(grid, 1, wxALL | wxEXPAND, 6);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 1, wxALL | wxEXPAND, 8);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
  SetSizerAndFit(sizer);
  Bind(wxEVT_BUTTON, &CGoToDateDlg::OnOK, this, wxID_OK);
}

bool CGoToDateDlg::ReadControls() {
  // The index is read before the date is checked, so an invalid date still changes m_nIndex but
  // leaves the date and view type alone.
  m_nIndex = m_wndType->GetSelection();
  const wxDateTime d = m_wndDate->GetDate();
  if (!d.IsValid()) return false;
  // GetSelection gives -1 when no panel is chosen, and that -1 becomes the view type.
  m_nViewType = m_nIndex;
  // The time of day is zero: the planner moves by whole days.
  m_Date = COleDateTime(d.GetYear(), d.GetMonth() + 1, d.GetDay(), 0, 0, 0);
  return true;
}

void CGoToDateDlg::OnOK(wxCommandEvent&) {
  if (!ReadControls()) return;
  EndModal(wxID_OK);
}

}  // namespace tolv
