/*
 * Builds the one-field naming dialog for a client or an operator and runs it modally.
 * AskNewRecordName shows it and copies the typed name out as UTF-8 only when the user pressed OK.
 */
#include "workorders/gui/NewRecordDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolv {

// The record kind picks the window id, title and label text; any kind other than Clients gets the
// operator ones.
CNewRecordDlg::CNewRecordDlg(wxWindow* parent, RecordKind kind)
    : wxDialog(parent, kind == RecordKind::Clients ? 622 : 174,
               kind == RecordKind::Clients ? "New Client" : "New Operator") {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY,
                              kind == RecordKind::Clients ? "Nombre del cliente:" : "Nombre del operador:"),
             0, wxLEFT | wxRIGHT | wxTOP, 12);
  m_name = new wxTextCtrl(this, kNameEdit, "", wxDefaultPosition, wxSize(260, -1));
  // The name becomes a folder and a field of every job name: 40 characters at most.
  m_name->SetMaxLength(kMaxNameLength);
  sizer->Add(m_name, 0, wxALL | wxEXPAND, 12);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(sizer);
  // Focus starts in the name field so the user can type at once.
  m_name->SetFocus();
  CentreOnParent();
}

std::string CNewRecordDlg::Name() const { return std::string(m_name->GetValue().utf8_str()); }

bool AskNewRecordName(wxWindow* parent, RecordKind kind, std::string& name) {
  CNewRecordDlg dlg(parent, kind);
  if (dlg.ShowModal() != wxID_OK) return false;
  name = dlg.Name();
  return true;
}

}  // namespace tolv
