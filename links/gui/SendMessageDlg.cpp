/*
 * Builds the message dialog: a multiline edit and Send and Cancel buttons. Send goes through
 * TrySend, which keeps the text and ends the dialog only when the text is not empty.
 */
#include "links/gui/SendMessageDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace tolv {

CSendMessageDlg::CSendMessageDlg(wxWindow* parent)
    : wxDialog(parent, 136, "Send a message", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Message");
  m_wndMessage = new wxTextCtrl(group->GetStaticBox(), 1000, "", wxDefaultPosition, wxSize(320, 110),
                                wxTE_MULTILINE);
  group->Add(m_wndMessage, 1, wxEXPAND | wxALL, 4);
  auto* send = new wxButton(this, wxID_OK, "Send");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  send->SetDefault();
  // This handler takes the click, so an empty text leaves the dialog open instead of ending it
  // with OK.
  send->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TrySend(); });
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(send, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(group, 1, wxEXPAND | wxALL, 4);
  column->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(column);
  m_wndMessage->SetFocus();
}

bool CSendMessageDlg::TrySend() {
  m_strMessage = m_wndMessage->GetValue().utf8_string();
  // Only a completely empty text is refused; a text of spaces counts as a message.
  if (m_strMessage.empty()) return false;
  // When the dialog is not shown modally, only the return code is set.
  if (IsModal()) EndModal(wxID_OK);
  else SetReturnCode(wxID_OK);
  return true;
}

}  // namespace tolv
