#pragma once
// The company data as the "Company data" dialog edits them: the shop's name, addresses, phone,
// e-mail, web page and logo, its prices, and its wireless router's settings, which the dialog
// writes to "wifi.txt" on a removable drive for the machines' KT3 transmission boxes.
//
// The dialog is a thin window over CCompanyForm: what the user types is checked and turned into
// values here, so a first OK without changes stores exactly what was read.
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

// Every value the dialog edits, and the one table of their defaults: the main window at start-up
// and the dialog read the same defaults, so opening and confirming the dialog changes nothing.
struct CompanyValues {
  std::string name = "Mi Nombre de Empresa";
  std::string address = "Mi Dirección";
  std::string address2;
  std::string phone = "Mi Teléfono";
  std::string ssid = "TOLVARINE";
  std::string password = "907qwe238k";
  std::string email = "Mi Email";
  std::string web = "Mi Página Web";
  std::string logo = "Mi Logo";
  unsigned stitchPrice = 100;  // per thousand stitches, in thousandths of the currency unit
  unsigned threadCost = 5;     // per thousand metres
  unsigned conePrice = 25;     // one cone; with 5000 m cones, 5 per thousand metres
  int coneSize = 0;            // 0 "5 K meters." .. 4 "1 K meters."; -1 none chosen
  int avatar = 0;              // passed through to the network sign-in, never changed here
};

// The ranges the dialog keeps its numbers in.
inline constexpr unsigned kMinConePrice = 1;
inline constexpr unsigned kMaxConePrice = 1000000;
inline constexpr unsigned kMaxThreadCost = 1000000;
inline constexpr int kNoConeSize = -1;
inline constexpr int kLastConeSize = 4;

// A price typed as a decimal number ("0.29", "1,5", "2"), in thousandths, exactly: digits past the
// third decimal are dropped ("0.0015" is 1). None for a text that is not such a number, or one
// too large to keep.
std::optional<unsigned> ParseStitchPrice(std::string_view text);
// The price as the dialog shows it: two decimals, three when the thousandths need them ("0.10",
// "0.125"), so the shown text reads back to the same value.
std::string StitchPriceText(unsigned thousandths);

// The thread price per thousand metres from a cone's price and the cone-length choice (5000 m for
// choice 0 and for none, down to 1000 m for choice 4), whole units, remainder dropped.
unsigned ThreadCostFromCone(unsigned conePrice, int coneSize);
// "Costo hilo: 0.0030 BsF/m".
std::string ThreadCostText(unsigned threadCost);

// "192.168.0.1" for gateway setting 0, "192.168.1.1" for any other.
std::string GatewayAddress(int gateway);

inline constexpr const char* kNoSsidMessage =
    "Llene el campo del SSID de su Router primero\r\ny vuelva a intentarlo.";
inline constexpr const char* kNoPasswordMessage =
    "Llene el campo del password de su Router primero\r\ny vuelva a intentarlo.";
inline constexpr const char* kWifiSavedMessage =
    "El archivo de configuración wifi.txt fue salvado en su pendrive\r\nahora lealo en sus "
    "dispositivos de transmisión KT3,\r\nesto les permitirá conectarse de forma inalámbrica con "
    "el Router\r\ny recibir archivos de bordados desde esta apicación Tolvarine.";
inline constexpr const char* kWifiFileName = "wifi.txt";

// What stops a "wifi.txt" before the file is asked for: the messages above, or empty.
std::string WifiFieldsProblem(std::string_view ssid, std::string_view password);
// The file's bytes: SSID, password and gateway address, each ended by CR LF, in Windows-1252.
std::string WifiFileText(std::string_view ssid, std::string_view password, std::string_view gateway);
// Writes the file; every write and the close are checked. Empty on success, otherwise the
// message for the user ("Error saving: " and the path, then the reason).
std::string WriteWifiFile(const std::string& path, std::string_view ssid, std::string_view password,
                          std::string_view gateway);

// The dialog's state between opening and OK.
class CCompanyForm {
 public:
  explicit CCompanyForm(CompanyValues values)
      : m_values(std::move(values)), m_stitchText(StitchPriceText(m_values.stitchPrice)) {}

  const CompanyValues& Values() const { return m_values; }
  CompanyValues& Edit() { return m_values; }
  const std::string& StitchPriceShown() const { return m_stitchText; }
  const std::string& ThreadCostShown() const { return m_threadCostText; }

  // A cone-length button or the cone price changed: the thread cost follows. False (the cost kept)
  // when the cone price is no whole number from 1 to 1000000.
  bool SetConeSize(int coneSize, std::string_view conePriceText);
  bool SetConePrice(std::string_view conePriceText);

  // OK: takes the stitch price and cone price texts. Empty when they are sound (the values are
  // then final); otherwise the message to show, with the dialog left open and nothing stored.
  std::string Confirm(std::string_view stitchPriceText, std::string_view conePriceText);

 private:
  CompanyValues m_values;
  std::string m_stitchText;
  std::string m_threadCostText;
};

// The message for a cone price outside its range.
std::string ConePriceRangeMessage();
// The message for a stitch price that is not a number.
std::string StitchPriceMessage();

}  // namespace tolv
