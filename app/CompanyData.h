#pragma once
// The shop's own data and costs, read when the main window is made.
#include <string>

#include "app/SettingsStore.h"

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
  double m_dThreadCost = 5;

  void Read(const ISettingsStore& store);
};

}  // namespace tolv
