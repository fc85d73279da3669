#include "links/gui/CommunicationBar.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "links/gui/ConnectionBar.h"
#include "ui/Tabulador.h"

namespace tolv {

CMessageView::CMessageView(wxWindow* parent) : wxPanel(parent, 102) {
  m_wndInput = new wxTextCtrl(this, 1000, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  m_wndSend = new wxButton(this, 1002, "&Send");
  m_wndSend->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSend(); });
  m_wndInput->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSend(); });
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_wndInput, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  row->Add(m_wndSend, 0, wxALL, 3);
  SetSizer(row);
}

void CMessageView::OnSend() {
  const std::string text = m_wndInput->GetValue().utf8_string();
  if (!text.empty()) {
    if (sendText) sendText(text);
    m_wndInput->Clear();
  }
  m_wndInput->SetFocus();
}

void CMessageView::EnableInput(int lock) {
  m_wndInput->Clear();
  m_wndInput->Enable(lock == 0);
  m_wndSend->Enable(lock == 0);
  m_wndSend->SetLabel("&Envia");
}

CCommunicationBar::CCommunicationBar(wxWindow* parent, int& tryNetwork)
    : wxPanel(parent, wxID_ANY) {
  SetName("Conexion");
  m_wndTabs = new CTabulador(this, 0);
  // The connection bar holds the link's values; it is created hidden and never becomes a tab.
  m_wndConnection = new CConnectionBar(m_wndTabs, tryNetwork);
  m_wndConnection->Hide();
  m_wndMessages = new CMessageView(m_wndTabs);
  m_wndTabs->AddTab(m_wndMessages, "", true);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndTabs, 1, wxEXPAND);
  SetSizer(sizer);
}

CCommunicationBar::~CCommunicationBar() = default;

}  // namespace tolv
