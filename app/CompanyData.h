#pragma once
// The shop's own data and costs, read when the main window is made and replaced after each OK
// of the "Company data" dialog. They live in the settings section "Datos de la Empresa".
#include <string>

#include "platform/SettingsStore.h"
#include "workorders/CompanyForm.h"

namespace tolv {

struct CCompanyData {
  std::string m_strCompanyName;
  std::string m_strCompanyAddress;
  std::string m_strCompanyAddress2;
  std::string m_strCompanyPhone;
  std::string m_strRouterSsid;
  std::string m_strRouterPassword;
  std::string m_strCompanyEmail;
  std::string m_strCompanyWeb;
  std::string m_strCompanyLogo;
  double m_dStitchPrice = 0.1;  // price of a thousand stitches
  double m_dThreadCost = 5;     // price of a thousand metres of thread
  int m_nAvatar = 0;            // set by the dialog only

  void Read(const ISettingsStore& store);
  // The members after an OK of the dialog.
  void Apply(const CompanyValues& values);
};

// Every value of the section, missing ones with their defaults (the one table in CompanyValues).
CompanyValues ReadCompanyValues(const ISettingsStore& store);
// Writes them in the dialog's order ("Avatar" first, "Opcion Cono" last); false when any value
// could not be stored.
bool WriteCompanyValues(ISettingsStore& store, const CompanyValues& values);

}  // namespace tolv
