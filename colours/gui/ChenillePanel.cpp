#include "colours/gui/ChenillePanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colours/ChenilleSequence.h"
#include "colours/ThreadStock.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Cp1252.h"

namespace tolv {

CDialog_Chenille::CDialog_Chenille(wxWindow* parent, IWorkOrderColours& workOrder,
                                   CThreadStock& stock, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(520, 400), wxTAB_TRAVERSAL, "CHENILLE"),
      m_workOrder(workOrder),
      m_stock(stock) {
  m_wndColorList = new CChenilleListBox;
  m_wndColorList->Create(this, IDC_COLOR_LIST, &m_rows, wxDefaultPosition, wxSize(260, 330));
  // A double-click picks the stock thread for that colour: the work order's row of the same
  // number is the one the dialog sets, so it is selected first.
  m_wndColorList->SetInventoryOpener([this](COLORREF) {
    CThreadRowList& colours = m_workOrder.ColourList();
    colours.SetCurSel(m_rows.GetCurSel());
    OpenThreadsInventory(this, m_stock, &colours, &m_rows);
  });

  auto* help = new wxStaticText(
      this, wxID_ANY,
      "Copy the color sequence from your PDF document \n \n Make sure all the threads are "
      "available in your Inventory. \n \n Paste it as text in this box below");
  help->Wrap(220);
  m_wndPasteEdit = new wxTextCtrl(this, IDC_PASTE_EDIT, "", wxDefaultPosition, wxSize(220, 90),
                                  wxTE_MULTILINE | wxHSCROLL);
  m_wndPasteStatus = new wxStaticText(this, wxID_ANY, "");
  m_wndPasteStatus->SetForegroundColour(*wxRED);
  m_wndPasteEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnUpdatePasteEdit(); });

  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(help, 0, wxBOTTOM, 8);
  side->Add(m_wndPasteEdit, 0, wxEXPAND | wxBOTTOM, 4);
  side->Add(m_wndPasteStatus, 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_wndColorList, 1, wxALL | wxEXPAND, 8);
  top->Add(side, 0, wxALL, 8);
  SetSizer(top);
}

bool CDialog_Chenille::FillFromDesign() {
  CEmbroideryDesign& design = m_workOrder.Design();
  if (!design.OpenFile(m_workOrder.DesignPath(), m_workOrder.DesignBuffers())) return false;
  m_rows.ReplaceAll(MatchDesignToStock(design, m_stock));
  return true;
}

void CDialog_Chenille::OnUpdatePasteEdit() {
  const std::string text = Utf8ToCp1252(m_wndPasteEdit->GetValue().utf8_string());
  ChenilleApplied result = ApplyChenilleSequence(text, m_workOrder.Design(), m_stock);
  m_wndPasteStatus->SetLabel(wxString::FromUTF8(result.message.c_str()));
  m_wndPasteStatus->Wrap(220);
  Layout();
  if (!result.applied) return;
  m_workOrder.ColourList().ReplaceAll(result.rows);
  m_rows.ReplaceAll(std::move(result.rows));
}

std::string CDialog_Chenille::PasteStatus() const {
  return m_wndPasteStatus->GetLabel().utf8_string();
}

}  // namespace tolv
