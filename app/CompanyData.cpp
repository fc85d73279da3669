#include "app/CompanyData.h"

#include <algorithm>

#include "app/SettingsKeys.h"

namespace tolv {

CompanyValues ReadCompanyValues(const ISettingsStore& store) {
  const CompanyValues defaults;
  CompanyValues v;
  auto text = [&](const char* key, const std::string& def) {
    return ReadProfileString(store, keys::kCompany, key, def);
  };
  auto number = [&](const char* key, int def) { return ReadProfileInt(store, keys::kCompany, key, def); };
  v.name = text("Nombre", defaults.name);
  v.address = text("Direccion", defaults.address);
  v.address2 = text("Direccion2", defaults.address2);
  v.phone = text("Telefono", defaults.phone);
  v.ssid = text("SSID", defaults.ssid);
  v.password = text("PASS", defaults.password);
  v.email = text("Email", defaults.email);
  v.web = text("Pagina", defaults.web);
  v.logo = text("Logo", defaults.logo);
  // A price above the largest int is stored negative and reads back to itself.
  v.stitchPrice = static_cast<unsigned>(number("Precio Puntada", static_cast<int>(defaults.stitchPrice)));
  // The others come into the range the dialog accepts, whatever was stored (by hand, by an older
  // version): else an OK without changes would be refused, and a negative cost would be read as
  // billions.
  v.threadCost = static_cast<unsigned>(
      std::clamp(number("Costo Hilo", static_cast<int>(defaults.threadCost)), 0, static_cast<int>(kMaxThreadCost)));
  v.conePrice = static_cast<unsigned>(std::clamp(number("Costo Cono", static_cast<int>(defaults.conePrice)),
                                                 static_cast<int>(kMinConePrice), static_cast<int>(kMaxConePrice)));
  v.coneSize = number("Opcion Cono", defaults.coneSize);
  if (v.coneSize < kNoConeSize || v.coneSize > kLastConeSize) v.coneSize = kNoConeSize;  // shown as none chosen
  v.avatar = number("Avatar", defaults.avatar);
  return v;
}

bool WriteCompanyValues(ISettingsStore& store, const CompanyValues& v) {
  bool ok = WriteProfileInt(store, keys::kCompany, "Avatar", v.avatar);
  auto text = [&](const char* key, const std::string& value) {
    ok = store.WriteString(keys::kCompany, key, value) && ok;
  };
  text("Nombre", v.name);
  text("Direccion", v.address);
  text("Direccion2", v.address2);
  text("Telefono", v.phone);
  text("SSID", v.ssid);
  text("PASS", v.password);
  text("Email", v.email);
  text("Pagina", v.web);
  text("Logo", v.logo);
  ok = WriteProfileInt(store, keys::kCompany, "Precio Puntada", static_cast<int>(v.stitchPrice)) && ok;
  ok = WriteProfileInt(store, keys::kCompany, "Costo Hilo", static_cast<int>(v.threadCost)) && ok;
  ok = WriteProfileInt(store, keys::kCompany, "Costo Cono", static_cast<int>(v.conePrice)) && ok;
  ok = WriteProfileInt(store, keys::kCompany, "Opcion Cono", v.coneSize) && ok;
  return ok;
}

void CCompanyData::Read(const ISettingsStore& store) {
  CompanyValues v = ReadCompanyValues(store);
  Apply(v);
  m_nAvatar = 0;  // the avatar reaches the members only through the dialog
}

void CCompanyData::Apply(const CompanyValues& v) {
  m_strCompanyName = v.name;
  m_strCompanyAddress = v.address;
  m_strCompanyAddress2 = v.address2;
  m_strCompanyPhone = v.phone;
  m_strRouterSsid = v.ssid;
  m_strRouterPassword = v.password;
  m_strCompanyEmail = v.email;
  m_strCompanyWeb = v.web;
  m_strCompanyLogo = v.logo;
  m_dStitchPrice = v.stitchPrice * 0.001;
  m_dThreadCost = v.threadCost;
  m_nAvatar = v.avatar;
}

}  // namespace tolv
