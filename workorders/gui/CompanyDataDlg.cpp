/*
 * Shows the company data form as a modal wx dialog over a CompanyValues form object that holds the
 * values and their rules. The constructor builds the controls from the form's values with
 * m_filling set, so the cone handlers it binds do nothing until filling ends. Changing the cone
 * size or price recomputes the shown thread cost, and the gateway choice updates the stored
 * address and tells the owner at once. OK copies each text field into the form and lets it confirm
 * the prices, closing only when no message comes back; the wifi button checks the network fields
 * and writes them to a chosen file.
 */
#include "workorders/gui/CompanyDataDlg.h"
#include "ui/UserMessages.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolv {

namespace {

// The controls' ids.
enum : int {
  kName = 190, kAddress = 191, kAddress2 = 192, kPhone = 235, kEmail = 236, kLogo = 239,
  kBrowseLogo = 104, kWeb = 237, kSsid = 238, kPassword = 197, kGateway = 1130, kSaveWifi = 1055,
  kStitchPrice = 1122, kConePrice = 195, kThreadCost = 196,
};
// Ids of the five cone radio buttons, in the order of the lengths list, so index i is the cone
// size kept in the form.
constexpr int kConeIds[5] = {284, 223, 224, 225, 226};

// wx strings and the form's std::string values convert through UTF-8 both ways, so accented text
// keeps its characters.
wxString Wx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

}  // namespace

CCompanyDataDlg::CCompanyDataDlg(wxWindow* parent, CompanyValues values, int gateway,
                                 std::function<void(int)> onGatewayChanged)
    : wxDialog(parent, 629, "Company data", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_form(std::move(values)), m_onGatewayChanged(std::move(onGatewayChanged)),
      m_gatewayAddress(GatewayAddress(gateway)) {
  m_filling = true;
  const CompanyValues& v = m_form.Values();
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->AddGrowableCol(1);
  // Adds a label and a stretching text box as one row of the two-column grid, and returns the box.
  auto field = [&](int id, const char* label, const std::string& text) {
    grid->Add(new wxStaticText(this, wxID_ANY, Wx(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, Wx(text), wxDefaultPosition, wxSize(260, -1));
    grid->Add(edit, 1, wxEXPAND);
    return edit;
  };
  field(kName, "Name:", v.name);
  field(kAddress, "Address:", v.address);
  field(kAddress2, "", v.address2);
  field(kPhone, "Phone:", v.phone);
  field(kEmail, "Email:", v.email);
  wxTextCtrl* logo = field(kLogo, "Logo:", v.logo);
  (void)logo;
  grid->AddSpacer(0);
  grid->Add(new wxButton(this, kBrowseLogo, "..."), 0, wxALIGN_RIGHT);
  // The web page is kept but not shown, as the hidden field it always was.
  auto* web = new wxTextCtrl(this, kWeb, Wx(v.web));
  web->Hide();
  top->Add(grid, 0, wxEXPAND | wxALL, 8);

  auto* router = new wxStaticBoxSizer(wxVERTICAL, this, "Wireless router parameters");
  wxWindow* rbox = router->GetStaticBox();
  auto* rgrid = new wxFlexGridSizer(2, 4, 8);
  rgrid->Add(new wxStaticText(rbox, wxID_ANY, "SSID: (TOLVARINE)"));
  rgrid->Add(new wxTextCtrl(rbox, kSsid, Wx(v.ssid), wxDefaultPosition, wxSize(200, -1)));
  rgrid->Add(new wxStaticText(rbox, wxID_ANY, "Password: (907qwe238k)"));
  rgrid->Add(new wxTextCtrl(rbox, kPassword, Wx(v.password), wxDefaultPosition, wxSize(200, -1)));
  rgrid->Add(new wxStaticText(rbox, wxID_ANY, "Gateway: (192.168.1.1)"));
  m_gateway = new wxChoice(rbox, kGateway);
  m_gateway->Append("192.168.0.1");
  m_gateway->Append("192.168.1.1");
  // Any gateway value other than 0 selects the second entry.
  m_gateway->SetSelection(gateway == 0 ? 0 : 1);
  rgrid->Add(m_gateway);
  router->Add(rgrid, 0, wxALL, 4);
  auto* save = new wxButton(rbox, kSaveWifi, "wifi.txt");
  save->SetToolTip(Wx("Salva los parámetros del Router en un Pendrive, \r\nal leerlos en sus "
                      "dispositivos KT3\r\nestos podrán comunicarse de forma inalambrica."));
  router->Add(save, 0, wxALL, 4);
  top->Add(router, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* prices = new wxFlexGridSizer(2, 4, 8);
  prices->Add(new wxStaticText(this, wxID_ANY, "Price per thousand stitches:"), 0,
              wxALIGN_CENTER_VERTICAL);
  m_stitchPrice = new wxTextCtrl(this, kStitchPrice, Wx(m_form.StitchPriceShown()));
  prices->Add(m_stitchPrice);
  top->Add(prices, 0, wxALL, 8);

  auto* thread = new wxStaticBoxSizer(wxVERTICAL, this, "Thread");
  wxWindow* tbox = thread->GetStaticBox();
  const char* lengths[5] = {"5 K meters.", "4 K meters.", "3 K meters.", "2 K meters.",
                            "1 K meters."};
  for (int i = 0; i < 5; ++i) {
    m_cone[i] = new wxRadioButton(tbox, kConeIds[i], lengths[i], wxDefaultPosition,
                                  wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    thread->Add(m_cone[i], 0, wxALL, 2);
    m_cone[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnConeChanged(); });
  }
  // A stored cone size outside 0 to 4 leaves the buttons untouched.
  if (v.coneSize >= 0 && v.coneSize < 5) m_cone[v.coneSize]->SetValue(true);
  auto* cone = new wxBoxSizer(wxHORIZONTAL);
  cone->Add(new wxStaticText(tbox, wxID_ANY, "Thread cone price:"), 0, wxALIGN_CENTER_VERTICAL);
  m_conePrice = new wxTextCtrl(tbox, kConePrice, wxString::Format("%u", v.conePrice));
  cone->Add(m_conePrice, 0, wxLEFT, 4);
  thread->Add(cone, 0, wxALL, 2);
  m_threadCost = new wxStaticText(tbox, kThreadCost, Wx(ThreadCostText(v.threadCost)));
  thread->Add(m_threadCost, 0, wxALL, 2);
  top->Add(thread, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, &CCompanyDataDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CCompanyDataDlg::OnBrowseLogo, this, kBrowseLogo);
  Bind(wxEVT_BUTTON, &CCompanyDataDlg::OnSaveWifi, this, kSaveWifi);
  Bind(wxEVT_CHOICE, &CCompanyDataDlg::OnGatewayChanged, this, kGateway);
  m_conePrice->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnConeChanged(); });
  m_filling = false;
}

wxTextCtrl* CCompanyDataDlg::Field(int id) const {
  // Null when no child has that id or it is no text box; every caller here passes a text box id.
  return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

void CCompanyDataDlg::SelectConeSize(int index) {
  // Out-of-range sizes are ignored; selecting a button in code raises no radio event, so the cost
  // is recomputed here.
  if (index < 0 || index >= 5) return;
  m_cone[index]->SetValue(true);
  OnConeChanged();
}

void CCompanyDataDlg::OnConeChanged() {
  if (m_filling) return;
  int size = -1;
  // The last checked button wins; with none checked the size stays -1 and the form decides.
  for (int i = 0; i < 5; ++i)
    if (m_cone[i]->GetValue()) size = i;
  // The shown cost changes only when the form accepts the size and price; a rejected price leaves
  // the old figure.
  if (m_form.SetConeSize(size, Utf8(m_conePrice->GetValue())))
    m_threadCost->SetLabel(Wx(m_form.ThreadCostShown()));
}

void CCompanyDataDlg::OnGatewayChanged(wxCommandEvent&) {
  const int index = m_gateway->GetSelection();
  // The address is kept for the wifi file, and the callback lets the owner store the chosen index.
  m_gatewayAddress = GatewayAddress(index);
  if (m_onGatewayChanged) m_onGatewayChanged(index);
}

std::string CCompanyDataDlg::TakeValues() {
  CompanyValues& v = m_form.Edit();
  auto text = [this](int id) { return Utf8(Field(id)->GetValue()); };
  v.name = text(kName);
  v.address = text(kAddress);
  v.address2 = text(kAddress2);
  v.phone = text(kPhone);
  v.ssid = text(kSsid);
  v.password = text(kPassword);
  v.email = text(kEmail);
  v.web = text(kWeb);
  v.logo = text(kLogo);
  // Text fields go into the form first; Confirm then checks the two price texts and returns the
  // message for the user, empty when accepted.
  return m_form.Confirm(Utf8(m_stitchPrice->GetValue()), Utf8(m_conePrice->GetValue()));
}

void CCompanyDataDlg::OnOk(wxCommandEvent&) {
  if (std::string message = TakeValues(); !message.empty()) {
    TellUser(message, this, "Company data", wxICON_WARNING);
    return;  // the dialog stays open and nothing is stored
  }
  EndModal(wxID_OK);
}

void CCompanyDataDlg::OnBrowseLogo(wxCommandEvent&) {
  // Only an existing .bmp can be picked; its path goes into the logo box and is stored only when
  // OK is pressed.
  wxFileDialog dialog(this, "Logo", "", "*.bmp", "Imagen (*.bmp)|*.bmp",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) Field(kLogo)->SetValue(dialog.GetPath());
}

std::string CCompanyDataDlg::SaveWifiTo(const std::string& path) {
  std::string message = WriteWifiFile(path, Utf8(Field(kSsid)->GetValue()),
                                      Utf8(Field(kPassword)->GetValue()), m_gatewayAddress);
  // An empty message from the writer means the file was written and becomes the saved notice;
  // otherwise its message is returned.
  return message.empty() ? kWifiSavedMessage : message;
}

void CCompanyDataDlg::OnSaveWifi(wxCommandEvent&) {
  const std::string ssid = Utf8(Field(kSsid)->GetValue());
  const std::string password = Utf8(Field(kPassword)->GetValue());
  // Field problems are reported before any file dialog opens, so the file is never written with
  // fields the check refuses.
  if (std::string problem = WifiFieldsProblem(ssid, password); !problem.empty()) {
    TellUser(problem, this, "Company data", wxICON_WARNING);
    return;
  }
  wxFileDialog dialog(this, "wifi.txt", "", kWifiFileName,
                      "GUARDELO EN UN PENDRIVE (wifi.txt)|wifi.txt",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // Cancelling the save dialog writes nothing and says nothing.
  if (dialog.ShowModal() != wxID_OK) return;
  // The overwrite prompt has already run, so the file is written at once and its message shown.
  TellUser(SaveWifiTo(std::string(dialog.GetPath().utf8_str())), this, "Company data", wxICON_INFORMATION);
}

}  // namespace tolv
