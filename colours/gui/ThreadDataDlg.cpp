#include "colours/gui/ThreadDataDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colours/ThreadChart.h"

namespace tolv {

CThreadDataDlg::CThreadDataDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Thread data", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
  grid->AddGrowableCol(1);
  const struct {
    int id;
    const char* label;
    int width;
  } fields[] = {{IDC_CODE, "Code:", 64},
                {IDC_DESCRIPTION, "Description:", 250},
                {IDC_MAKER, "Maker", 140},
                {IDC_MATERIAL, "Material:", 140}};
  for (const auto& f : fields) {
    grid->Add(new wxStaticText(this, wxID_ANY, f.label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, f.id, "", wxDefaultPosition, wxSize(f.width, -1));
    edit->SetMaxLength(kChartFieldMaxChars);
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  }
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(grid, 1, wxALL | wxEXPAND, 8);
  top->Add(buttons, 0, wxALL, 8);
  SetSizerAndFit(top);
  SetDefaultItem(FindWindow(wxID_OK));
}

wxTextCtrl* CThreadDataDlg::Edit(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

bool CThreadDataDlg::TransferDataToWindow() {
  // An edit refuses a text past its limit whole; a longer text is shown cut, not lost.
  auto show = [this](int id, const std::string& text) {
    Edit(id)->ChangeValue(wxString::FromUTF8(FitChartField(text).c_str()));
  };
  show(IDC_CODE, m_strCode);
  show(IDC_DESCRIPTION, m_strDescription);
  show(IDC_MAKER, m_strMaker);
  show(IDC_MATERIAL, m_strMaterial);
  return true;
}

bool CThreadDataDlg::TransferDataFromWindow() {
  // Text pasted past the edit's limit is cut as well.
  auto text = [this](int id) { return FitChartField(Edit(id)->GetValue().utf8_string()); };
  m_strCode = text(IDC_CODE);
  m_strDescription = text(IDC_DESCRIPTION);
  m_strMaker = text(IDC_MAKER);
  m_strMaterial = text(IDC_MATERIAL);
  return true;
}

bool CThreadDataDlg::EditThread(wxWindow* parent, ThreadDataFields& fields) {
  CThreadDataDlg dlg(parent);
  dlg.m_strCode = fields.code;
  dlg.m_strDescription = fields.name;
  dlg.m_strMaker = fields.maker;
  dlg.m_strMaterial = fields.material;
  if (dlg.ShowModal() != wxID_OK) return false;
  fields = {dlg.m_strCode, dlg.m_strDescription, dlg.m_strMaker, dlg.m_strMaterial};
  return true;
}

}  // namespace tolv
