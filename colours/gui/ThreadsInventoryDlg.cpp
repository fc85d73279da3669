#include "colours/gui/ThreadsInventoryDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "colours/ThreadStock.h"
#include "colours/gui/ThreadListBox.h"

namespace tolv {

CThreadsInventoryDlg::CThreadsInventoryDlg(wxWindow* parent, const CThreadStock& stock,
                                           CThreadRowList* workOrderColours,
                                           CThreadRowList* chenilleColours)
    : wxDialog(parent, wxID_ANY, "Threads inventory", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pick(workOrderColours, chenilleColours) {
  // The stock the shop is working with, unsaved changes included, numbered as the dialog shows it.
  std::vector<CThreadItem> rows = stock.List().Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].m_nPosition = static_cast<int>(i);
    rows[i].m_strNote = "ND";
    rows[i].m_bInStock = 0;
  }
  m_stockRows.ReplaceAll(std::move(rows));

  m_wndStockList = new CThreadListBox2;
  m_wndStockList->Create(this, IDC_LIST, &m_stockRows, wxDefaultPosition, wxSize(250, 520));
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxButton(this, wxID_OK, "OK"), 0, wxBOTTOM | wxEXPAND, 4);
  side->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxBOTTOM | wxEXPAND, 12);
  auto* colour = new wxTextCtrl(this, IDC_COLOR, "");
  colour->Hide();  // kept for whoever reads the colour as a number
  side->Add(colour, 0, wxEXPAND);
  side->Add(new wxTextCtrl(this, IDC_NAME, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
            0, wxBOTTOM | wxEXPAND, 4);
  side->Add(new wxTextCtrl(this, IDC_CODE, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
            0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_wndStockList, 1, wxALL | wxEXPAND, 6);
  top->Add(side, 0, wxALL, 6);
  SetSizerAndFit(top);
  SetDefaultItem(FindWindow(wxID_OK));

  if (const std::optional<CThreadItem>& start = m_pick.StartRow()) {
    m_dColor = m_dStartColor = static_cast<double>(start->m_crColor);
    m_strName = m_strStartName = start->m_strName;
    m_strCode = m_strStartCode = start->m_strCode;
    ShowCurrent();
    m_stockRows.SelectNearestColor(start->m_crColor);
  }

  m_wndStockList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    event.Skip();  // the list takes the selection first
    CallAfter([this] { PickRow(m_stockRows.GetCurSel()); });
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelPicks(); }, wxID_CANCEL);
  // Escape and the close box cancel too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CancelPicks(); });
}

CThreadsInventoryDlg::~CThreadsInventoryDlg() = default;

wxTextCtrl* CThreadsInventoryDlg::Edit(int id) const {
  return static_cast<wxTextCtrl*>(FindWindow(id));
}

void CThreadsInventoryDlg::ShowCurrent() {
  Edit(IDC_COLOR)->ChangeValue(wxString::Format("%ld", static_cast<long>(
                                                           static_cast<int32_t>(m_dColor))));
  Edit(IDC_NAME)->ChangeValue(wxString::FromUTF8(m_strName.c_str()));
  Edit(IDC_CODE)->ChangeValue(wxString::FromUTF8(m_strCode.c_str()));
}

void CThreadsInventoryDlg::PickRow(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_stockRows.GetCount()) return;
  if (m_stockRows.GetCurSel() != index) m_stockRows.SetCurSel(index);
  const CThreadItem& thread = m_stockRows.GetAt(static_cast<size_t>(index));
  m_dColor = static_cast<double>(thread.m_crColor);
  m_strName = thread.m_strName;
  m_strCode = thread.m_strCode;
  ShowCurrent();
  m_pick.Pick(thread);
}

void CThreadsInventoryDlg::CancelPicks() {
  m_pick.Cancel();
  if (IsModal()) EndModal(wxID_CANCEL);
  else Hide();
}

void OpenThreadsInventory(wxWindow* parent, const CThreadStock& stock,
                          CThreadRowList* workOrderColours, CThreadRowList* chenilleColours) {
  CThreadsInventoryDlg dlg(parent, stock, workOrderColours, chenilleColours);
  // Beside the work order, so the colour being chosen stays in sight.
  dlg.CentreOnParent();
  dlg.Move(dlg.GetPosition() + wxPoint(400, 0));
  dlg.ShowModal();
}

}  // namespace tolv
