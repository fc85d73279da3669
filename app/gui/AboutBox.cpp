#include "app/gui/AboutBox.h"

#include <wx/artprov.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/ProcessLaunch.h"

namespace tolv {

CAboutDlg::CAboutDlg(wxWindow* parent, std::function<void(const std::string&)> openAddress)
    : wxDialog(parent, wxID_ANY, "About Tolvarine"), m_openAddress(std::move(openAddress)) {
  // An empty opener falls back to the desktop's, so a link click always has something to call.
  if (!m_openAddress)
    m_openAddress = [](const std::string& address) { OpenWithDesktop(address); };

  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, wxID_ANY, "Tolvarine Version 8.2"), 0, wxBOTTOM, 6);
  // The doubled ampersand is shown as a single one.
  texts->Add(new wxStaticText(this, wxID_ANY, "Copyright (C) Vel&&Mora"), 0, wxBOTTOM, 10);
  auto link = [this, texts](int id, const wxString& label, const char* address) {
    auto* ctrl = new wxHyperlinkCtrl(this, id, label, address);
    // The link opens through the desktop, like every other outside program.
    ctrl->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent& e) {
      m_openAddress(std::string(e.GetURL().utf8_str()));
    });
    texts->Add(ctrl, 0, wxBOTTOM, 4);
  };
  link(kAboutLinkSite, "www.tolvarine.com", kMakerSite);
  link(kAboutLinkSupport, "Soporte técnico", kMakerSupport);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY,
                              wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
           0, wxALL, 12);
  row->Add(texts, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 1, wxEXPAND);
  top->Add(CreateButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
  // Laid out to its content, and never narrower than its title needs to be read whole.
  const int titleWidth = GetTextExtent(GetTitle()).x + 140;
  // A title 150 pixels wide gives 290, so the 320 floor wins; one 200 pixels wide gives 340.
  top->SetMinSize(wxSize(std::max(titleWidth, 320), -1));
  SetSizerAndFit(top);
  CentreOnParent();
}

}  // namespace tolv
