// The stored settings: option integers, planner options, the explorer's folder list, typed reads.
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/CompanyData.h"
#include "app/DirectoryList.h"
#include "app/SettingsKeys.h"
#include "planner/PlannerOptions.h"
#include "platform/Cp1252.h"
#include "platform/SettingsStore.h"

using tolv::CMemorySettingsStore;

TEST(AppSettings, StoredIntegersParseStrictly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"12", 12}, {" -3 ", -3},  {"+7", 7},   {"4278190080", int(0xFF000000u)},
               {"", {}},   {"12abc", {}}, {"abc", {}}, {"99999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(tolv::ParseStoredInt(c.text), c.value) << c.text;
}

TEST(AppSettings, OptionIntegersHaveTheirDefaultsAndSurviveARestart) {
  CMemorySettingsStore store;
  tolv::CAppOptions options;
  options.LoadCustomState(store);
  EXPECT_EQ(options.m_nIconSize, 32);
  EXPECT_EQ(options.m_nBaudIndex, 6);
  EXPECT_EQ(options.m_bTryNetwork, 1);
  EXPECT_EQ(options.m_bSound, 0);
  options.m_bSound = 1;
  options.m_nIconSize = 64;
  options.m_bRecordTransmissions = 1;
  options.SaveCustomState(store);
  tolv::CAppOptions again;
  again.LoadCustomState(store);
  EXPECT_EQ(again.m_bSound, 1);
  EXPECT_EQ(again.m_nIconSize, 64);
  EXPECT_EQ(again.m_bRecordTransmissions, 1);
  EXPECT_EQ(tolv::ReadProfileString(store, tolv::keys::kWorkspace, "Sonido", ""), "1");
}

TEST(AppSettings, AnIconSizeNotOfferedReadsAs32) {
  CMemorySettingsStore store;
  store.WriteString(tolv::keys::kWorkspace, "IconosSize", "48");
  tolv::CAppOptions options;
  options.LoadCustomState(store);
  EXPECT_EQ(options.m_nIconSize, 32);
  options.SaveCustomState(store);
  EXPECT_EQ(tolv::ReadProfileString(store, tolv::keys::kWorkspace, "IconosSize", ""), "32");
}

TEST(AppSettings, PlannerOptionsKeepTheirValueForMissingOrBadKeys) {
  CMemorySettingsStore store;
  store.WriteString("Versión 8.2/Options/Work", "HourFirst", "7");
  store.WriteString("Versión 8.2/Options/Work", "HourLast", "tarde");
  store.WriteString("Versión 8.2/Options", "DefaultImages", "1");
  tolv::CPlannerOptions options;
  options.Load(store);
  EXPECT_EQ(options.m_nFirstWorkHour, 7);
  EXPECT_EQ(options.m_nLastWorkHour, 18);
  EXPECT_EQ(options.m_clrBackground, tolv::CPlannerOptions::kDefaultColor);
  EXPECT_EQ(options.m_bOwnImages, 0);
  EXPECT_EQ(options.m_bOwnClockIcons, 1);

  options.m_nViewType = 3;
  options.m_bCompressWeekend = 1;
  options.Save(store);
  tolv::CPlannerOptions again;
  again.Load(store);
  EXPECT_EQ(again.m_nViewType, 3);
  EXPECT_EQ(again.m_bCompressWeekend, 1);
  EXPECT_EQ(again.m_clrBackground, tolv::CPlannerOptions::kDefaultColor);
  EXPECT_EQ(tolv::ReadProfileInt(store, "Versión 8.2/Options/Month", "CompressWeekend", 0), 1);
}

TEST(AppSettings, EmptyFolderListGivesTheDefaultAndABlankAndStoresBoth) {
  CMemorySettingsStore store;
  auto folders = tolv::LoadDirectoryList(store);
  EXPECT_EQ(folders, (std::vector<std::string>{"C:\\MERLOW\\FLORES\\", " "}));
  tolv::SaveDirectoryList(store, folders, "C:\\Diseños\\");
  EXPECT_EQ(tolv::LoadDirectoryList(store), folders);
  EXPECT_EQ(tolv::ReadProfileString(store, "Directorios de Bordados", "Clientes", ""),
            "C:\\Diseños\\");
}

TEST(AppSettings, FolderListKeepsCaseAndIsCutAt501) {
  CMemorySettingsStore store;
  std::vector<std::string> many;
  for (int i = 0; i < 600; ++i) many.push_back("C:\\Bordados\\Carpeta" + std::to_string(i));
  tolv::SaveDirectoryList(store, many, "c:\\");
  auto folders = tolv::LoadDirectoryList(store);
  ASSERT_EQ(folders.size(), 501u);
  EXPECT_EQ(folders[3], "C:\\Bordados\\Carpeta3");
}

TEST(AppSettings, CompanyDataDefaults) {
  CMemorySettingsStore store;
  tolv::CCompanyData company;
  company.Read(store);
  EXPECT_EQ(company.m_strCompanyName, "Mi Nombre de Empresa");
  EXPECT_EQ(company.m_strRouterPassword, "907qwe238k");
  EXPECT_DOUBLE_EQ(company.m_dStitchPrice, 0.1);
  EXPECT_DOUBLE_EQ(company.m_dThreadCost, 5);
}

TEST(AppSettings, SettingsFileLivesInTheUsersConfigurationFolder) {
  ::setenv("XDG_CONFIG_HOME", "/tmp/conf-test", 1);
  EXPECT_EQ(tolv::SettingsFilePath(), "/tmp/conf-test/tolvarine/Aplication Tolvarine.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_NE(tolv::SettingsFilePath().find("/.config/tolvarine/"), std::string::npos);
}

TEST(AppSettings, SettingsTextLinesInTheWindowsCodePageBecomeUtf8) {
  EXPECT_EQ(tolv::SettingsTextAsUtf8("[Versión 8.2]\nNombre=Se\xF1or\r\nx=\xE2\x82\xAC\n"),
            "[Versión 8.2]\nNombre=Señor\r\nx=€\n");
  // Overlong forms and surrogates are no UTF-8: read as the code page, byte by byte.
  EXPECT_EQ(tolv::SettingsTextAsUtf8("a=\xC0\xAF"), "a=À¯");
  EXPECT_EQ(tolv::SettingsTextAsUtf8("b=\xED\xA0\x80\n"), tolv::Cp1252ToUtf8("b=\xED\xA0\x80\n"));
  EXPECT_EQ(tolv::SettingsTextAsUtf8(""), "");
}
