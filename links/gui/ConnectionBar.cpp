#include "links/gui/ConnectionBar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "links/LinkCommandIds.h"
#include "platform/FrameworkCommandIds.h"
#include "platform/SettingsStore.h"
#include "ui/SmallIconComboBox.h"

namespace tolv {
namespace {

constexpr const char* kSection = "Settings";

}  // namespace

std::string AddressText(uint32_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFF,
                (value >> 8) & 0xFF, value & 0xFF);
  return text;
}

bool ParseAddressText(const std::string& text, uint32_t& value) {
  unsigned a, b, c, d;
  char end;
  if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) != 4) return false;
  if (a > 255 || b > 255 || c > 255 || d > 255) return false;
  if (text.find_first_not_of("0123456789.") != std::string::npos) return false;
  value = (a << 24) | (b << 16) | (c << 8) | d;
  return true;
}

CConnectionBar::CConnectionBar(wxWindow* parent, int& tryNetwork)
    : wxPanel(parent, 103), m_tryNetwork(tryNetwork) {
  SetName("Conexion");
  auto* grid = new wxFlexGridSizer(2, wxSize(4, 4));
  grid->Add(new wxStaticText(this, wxID_ANY, "IP :"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndAddress = new wxTextCtrl(this, 1005, "", wxDefaultPosition, wxSize(120, -1));
  grid->Add(m_wndAddress);
  grid->Add(new wxStaticText(this, wxID_ANY, "Port :"), 0, wxALIGN_CENTER_VERTICAL);
  auto* portRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndPortEdit = new wxTextCtrl(this, 1001, "80", wxDefaultPosition, wxSize(70, -1), wxTE_RIGHT);
  m_wndPortSpin = new wxSpinButton(this, 1003, wxDefaultPosition, wxDefaultSize,
                                   wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
  m_wndPortSpin->SetRange(kMinPeerPort, kMaxPeerPort);
  m_wndPortSpin->SetValue(kDefaultPeerPort);
  // The arrows set the edit's number; the edit keeps whatever is typed.
  m_wndPortSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
    m_wndPortEdit->ChangeValue(wxString::Format("%d", e.GetPosition()));
  });
  portRow->Add(m_wndPortEdit);
  portRow->Add(m_wndPortSpin);
  grid->Add(portRow);
  grid->Add(new wxStaticText(this, 1007, "Nickname:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndNameEdit = new wxTextCtrl(this, 1004);
  grid->Add(m_wndNameEdit);
  grid->Add(new wxStaticText(this, wxID_ANY, "Icon:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndIconCombo = new CSmallIconComboBox(this, 1009);
  grid->Add(m_wndIconCombo);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The frame handles and enables these two (they reach it as its own commands).
  m_wndConnect = new wxButton(this, WxCommandId(cmd::kConnect), "Conect");
  m_wndDisconnect = new wxButton(this, WxCommandId(cmd::kDisconnect), "Disconnect");
  buttons->Add(m_wndConnect);
  buttons->Add(m_wndDisconnect);
  m_wndEnableNetwork = new wxCheckBox(this, 205, "Enable network");
  m_wndEnableNetwork->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnableNetwork(); });
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxALL, 4);
  column->Add(buttons, 0, wxALL, 4);
  column->Add(m_wndEnableNetwork, 0, wxALL, 4);
  SetSizer(column);
}

void CConnectionBar::LoadSettings(const ISettingsStore& settings) {
  const auto address =
      static_cast<uint32_t>(ReadProfileInt(settings, kSection, "IPAdress", static_cast<int>(kDefaultPeerAddress)));
  m_wndAddress->ChangeValue(AddressText(address));
  SetPort(ReadProfileInt(settings, kSection, "PortNumber", kDefaultPeerPort) & 0xFFFF);
  m_wndNameEdit->ChangeValue(
      wxString::FromUTF8(ReadProfileString(settings, kSection, "SignInName", kDefaultSignInName)));
  // Read from the section the connect command writes it to, so a stored choice comes back.
  const int icon = ReadProfileInt(settings, kSection, "SignIndex", 0);
  if (icon >= 0 && icon < static_cast<int>(m_wndIconCombo->GetCount())) m_wndIconCombo->SetSelection(icon);
  m_wndEnableNetwork->SetValue(m_tryNetwork != 0);
}

void CConnectionBar::SaveSettings(ISettingsStore& settings) const {
  uint32_t address = 0;
  ParseAddressText(GetIPAddress(), address);
  WriteProfileInt(settings, kSection, "IPAdress", static_cast<int>(address));
  WriteProfileInt(settings, kSection, "PortNumber", GetPort());
  settings.WriteString(kSection, "SignInName", m_wndNameEdit->GetValue().utf8_string());
  WriteProfileInt(settings, kSection, "SignIndex", m_wndIconCombo->GetSelection());
}

std::string CConnectionBar::GetIPAddress() const {
  uint32_t value = 0;
  const std::string text = m_wndAddress->GetValue().utf8_string();
  return ParseAddressText(text, value) ? AddressText(value) : "0.0.0.0";
}

int CConnectionBar::GetPort() const {
  // A text the spin control cannot read fails the connect command's range test.
  long typed = 0;
  if (!m_wndPortEdit->GetValue().ToLong(&typed)) return -1;
  return static_cast<int>(typed);
}

std::string CConnectionBar::GetSignInName() const { return m_wndNameEdit->GetValue().utf8_string(); }

void CConnectionBar::SetPeer(const std::string& address, const std::string& signInName) {
  SetIPAddress(address);
  SetSignInName(signInName);
}

void CConnectionBar::SetIPAddress(const std::string& address) {
  m_wndAddress->ChangeValue(wxString::FromUTF8(address));
}

void CConnectionBar::SetPort(int port) {
  // As typed: a value out of range stays for the connect command to refuse.
  m_wndPortEdit->ChangeValue(wxString::Format("%d", port));
  if (port >= kMinPeerPort && port <= kMaxPeerPort) m_wndPortSpin->SetValue(port);
}

void CConnectionBar::SetSignInName(const std::string& name) {
  m_wndNameEdit->ChangeValue(wxString::FromUTF8(name));
}

void CConnectionBar::OnEnableNetwork() {
  m_tryNetwork = m_tryNetwork ? 0 : 1;
  m_wndEnableNetwork->SetValue(m_tryNetwork != 0);
}

}  // namespace tolv
