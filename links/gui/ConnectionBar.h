#pragma once
// The holder of the network link's settings: the peer's address, the TCP port, the station's
// sign-in name and icon, and the switch that allows network use at all. It lives in the
// communication pane without a tab of its own; the connect command reads it and the work-order
// pane's route step writes the chosen machine into it.
#include <wx/panel.h>

#include <cstdint>
#include <string>

class wxButton;
class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;

namespace tolv {

class ISettingsStore;
class CSmallIconComboBox;

inline constexpr uint32_t kDefaultPeerAddress = 0xC0A80064;  // 192.168.0.100
inline constexpr int kDefaultPeerPort = 80;
inline constexpr const char* kDefaultSignInName = "User 1";
inline constexpr int kMinPeerPort = 20, kMaxPeerPort = 65000;

// "a.b.c.d" from a 32-bit value with the first field in the high byte, and back; false when the
// text is not four fields of 0 to 255.
std::string AddressText(uint32_t value);
bool ParseAddressText(const std::string& text, uint32_t& value);

class CConnectionBar : public wxPanel {
 public:
  // `tryNetwork` is the application's "IntentaRed" option, toggled by the check box.
  CConnectionBar(wxWindow* parent, int& tryNetwork);

  // Fills the controls from the settings ("Settings"/"IPAdress", "PortNumber", "SignInName";
  // "SignIndex" from the same section the connect command writes it to).
  void LoadSettings(const ISettingsStore& settings);
  // What a successful connect stores.
  void SaveSettings(ISettingsStore& settings) const;

  // The address as text; "0.0.0.0" when the field is blank or not four numbers.
  std::string GetIPAddress() const;
  int GetPort() const;
  std::string GetSignInName() const;
  // The route step writes the chosen machine here before connecting.
  void SetPeer(const std::string& address, const std::string& signInName);
  void SetIPAddress(const std::string& address);
  void SetPort(int port);
  void SetSignInName(const std::string& name);
  void OnEnableNetwork();
  bool IsNetworkEnabled() const { return m_tryNetwork != 0; }

  // 1 while the send dispatcher hands a design to the network.
  int m_bSending = 0;

 private:
  int& m_tryNetwork;
  wxTextCtrl* m_wndAddress = nullptr;
  wxTextCtrl* m_wndPortEdit = nullptr;  // the port as typed
  wxSpinButton* m_wndPortSpin = nullptr;
  wxTextCtrl* m_wndNameEdit = nullptr;
  CSmallIconComboBox* m_wndIconCombo = nullptr;  // the sign-in icon; only its index is kept
  wxCheckBox* m_wndEnableNetwork = nullptr;
  wxButton* m_wndConnect = nullptr;
  wxButton* m_wndDisconnect = nullptr;
};

}  // namespace tolv
