#include "app/CompanyData.h"

#include "app/SettingsKeys.h"

namespace tolv {

void CCompanyData::Read(const ISettingsStore& store) {
  auto text = [&](const char* key, const char* def) {
    return ReadProfileString(store, keys::kCompany, key, def);
  };
  m_strCompanyName = text("Nombre", "Mi Nombre de Empresa");
  m_strCompanyAddress = text("Direccion", "Mi Dirección");
  m_strCompanyAddress2 = text("Direccion2", "");
  m_strCompanyPhone = text("Telefono", "Mi Teléfono");
  m_strRouterSsid = text("SSID", "TOLVARINE");
  m_strRouterPassword = text("PASS", "907qwe238k");
  m_strCompanyEmail = text("Email", "Mi Email");
  m_strCompanyWeb = text("Pagina", "Mi Página Web");
  m_strCompanyLogo = text("Logo", "Mi Logo");
  m_dStitchPrice = ReadProfileInt(store, keys::kCompany, "Precio Puntada", 100) * 0.001;
  m_dThreadCost = ReadProfileInt(store, keys::kCompany, "Costo Hilo", 5);
}

}  // namespace tolv
