#pragma once
// "Company data": the shop's name, addresses, phone, e-mail and logo, the price per thousand
// stitches, the thread cone's length and price, and the wireless router's settings with the
// button that writes them to "wifi.txt" on a removable drive. What is typed is checked by the
// company form (workorders/CompanyForm.h); the dialog only moves text in and out.
#include <wx/dialog.h>

#include <functional>
#include <string>

#include "workorders/CompanyForm.h"

class wxTextCtrl;
class wxChoice;
class wxRadioButton;
class wxStaticText;

namespace tolv {

class CCompanyDataDlg : public wxDialog {
 public:
  // `gateway` is the router gateway setting (0: 192.168.0.1); a change of it is handed to
  // `onGatewayChanged` at once, and stands even when the dialog is then cancelled.
  CCompanyDataDlg(wxWindow* parent, CompanyValues values, int gateway,
                  std::function<void(int)> onGatewayChanged);

  // The values after an OK.
  const CompanyValues& Values() const { return m_form.Values(); }
  // Takes every control's text; empty when all are sound, otherwise the message to show.
  std::string TakeValues();
  // Writes "wifi.txt" at `path` from the router fields; the message to show.
  std::string SaveWifiTo(const std::string& path);

  wxTextCtrl* StitchPriceCtrl() const { return m_stitchPrice; }
  wxTextCtrl* ConePriceCtrl() const { return m_conePrice; }
  wxTextCtrl* Field(int id) const;
  wxChoice* GatewayCtrl() const { return m_gateway; }
  wxStaticText* ThreadCostCtrl() const { return m_threadCost; }
  void SelectConeSize(int index);

 private:
  void OnOk(wxCommandEvent& event);
  void OnBrowseLogo(wxCommandEvent& event);
  void OnSaveWifi(wxCommandEvent& event);
  void OnConeChanged();
  void OnGatewayChanged(wxCommandEvent& event);

  CCompanyForm m_form;
  std::function<void(int)> m_onGatewayChanged;
  std::string m_gatewayAddress;
  wxTextCtrl* m_stitchPrice = nullptr;
  wxTextCtrl* m_conePrice = nullptr;
  wxChoice* m_gateway = nullptr;
  wxStaticText* m_threadCost = nullptr;
  wxRadioButton* m_cone[5] = {};
  bool m_filling = false;
};

}  // namespace tolv
