#include <gtest/gtest.h>

#include <vector>

#include "app/CompanyData.h"
#include "app/SettingsKeys.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"
#include "workorders/CompanyForm.h"

using namespace tolv;

namespace {

// Keeps the order the keys were written in.
class OrderedStore : public CMemorySettingsStore {
 public:
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) override {
    order.emplace_back(key);
    return CMemorySettingsStore::WriteString(section, key, value);
  }
  std::vector<std::string> order;
};

// What the dialog does when the user opens it and presses OK without touching anything.
void OpenAndConfirm(ISettingsStore& store) {
  CCompanyForm form(ReadCompanyValues(store));
  ASSERT_EQ(form.Confirm(form.StitchPriceShown(), std::to_string(form.Values().conePrice)), "");
  ASSERT_TRUE(WriteCompanyValues(store, form.Values()));
}

bool SameValues(const CompanyValues& a, const CompanyValues& b) {
  return a.name == b.name && a.address == b.address && a.address2 == b.address2 &&
         a.phone == b.phone && a.ssid == b.ssid && a.password == b.password &&
         a.email == b.email && a.web == b.web && a.logo == b.logo &&
         a.stitchPrice == b.stitchPrice && a.threadCost == b.threadCost &&
         a.conePrice == b.conePrice && a.coneSize == b.coneSize && a.avatar == b.avatar;
}

}  // namespace

TEST(CompanyStitchPrice, ParsedExactlyToThousandths) {
  struct Case {
    const char* text;
    std::optional<unsigned> thousandths;
  } cases[] = {
      {"0.29", 290},  {"0.1", 100},       {"0.10", 100},    {"0.125", 125},  {"0.0015", 1},
      {"0,29", 290},  {"1,5", 1500},      {"2", 2000},      {" 0.57 ", 570}, {".5", 500},
      {"5.", 5000},   {"+0.3", 300},      {"4294967", 4294967000u},
      {"", std::nullopt},     {"abc", std::nullopt},  {"0.2.9", std::nullopt},
      {"-1", std::nullopt},   {"1e3", std::nullopt},  {".", std::nullopt},
      {"4294968", std::nullopt}, {"0.29 US$", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStitchPrice(c.text), c.thousandths) << c.text;
}

TEST(CompanyStitchPrice, ShownTextReadsBackToTheSameValue) {
  EXPECT_EQ(StitchPriceText(100), "0.10");
  EXPECT_EQ(StitchPriceText(125), "0.125");
  EXPECT_EQ(StitchPriceText(1500), "1.50");
  for (unsigned v : {0u, 1u, 9u, 100u, 125u, 290u, 999u, 1000u, 1500u, 4294967295u})
    EXPECT_EQ(ParseStitchPrice(StitchPriceText(v)), v) << v;
}

TEST(CompanyThreadCost, FromTheConePriceAndLength) {
  struct Case {
    unsigned conePrice;
    int coneSize;
    unsigned cost;
  } cases[] = {{7, 3, 3}, {25, 0, 5}, {7, -1, 1}, {7, 4, 7}, {4, 1, 1}, {9, 2, 3}, {7, 9, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ThreadCostFromCone(c.conePrice, c.coneSize), c.cost) << c.conePrice << " " << c.coneSize;
  EXPECT_EQ(ThreadCostText(3), "Costo hilo: 0.0030 BsF/m");

  CCompanyForm form{CompanyValues{}};
  EXPECT_TRUE(form.SetConeSize(3, "7"));
  EXPECT_EQ(form.Values().threadCost, 3u);
  EXPECT_EQ(form.ThreadCostShown(), "Costo hilo: 0.0030 BsF/m");
  // Out of range or no number: the cost stays as it was.
  for (const char* bad : {"0", "1000001", "siete", ""}) {
    EXPECT_FALSE(form.SetConePrice(bad)) << bad;
    EXPECT_EQ(form.Values().threadCost, 3u);
  }
}

TEST(CompanyForm, AFirstOkWithoutChangesChangesNoStoredValue) {
  // A fresh store: what the main window used before the dialog is what it uses after.
  CMemorySettingsStore fresh;
  CCompanyData before;
  before.Read(fresh);
  OpenAndConfirm(fresh);
  CCompanyData after;
  after.Read(fresh);
  EXPECT_EQ(after.m_strCompanyName, before.m_strCompanyName);
  EXPECT_DOUBLE_EQ(after.m_dThreadCost, before.m_dThreadCost);
  EXPECT_DOUBLE_EQ(after.m_dStitchPrice, before.m_dStitchPrice);
  EXPECT_EQ(after.m_strCompanyWeb, before.m_strCompanyWeb);

  // Stored values that the shown texts could round (0.125) stay as they were, and so does the
  // second address line, confirmed twice.
  CMemorySettingsStore store;
  store.WriteString(keys::kCompany, "Precio Puntada", "125");
  store.WriteString(keys::kCompany, "Direccion2", "Local 3");
  store.WriteString(keys::kCompany, "Costo Hilo", "7");
  store.WriteString(keys::kCompany, "Avatar", "7");
  const CompanyValues stored = ReadCompanyValues(store);
  OpenAndConfirm(store);
  OpenAndConfirm(store);
  EXPECT_TRUE(SameValues(ReadCompanyValues(store), stored));
  EXPECT_EQ(ReadCompanyValues(store).address2, "Local 3");
  EXPECT_EQ(ReadCompanyValues(store).avatar, 7);  // "Avatar" passes through unchanged
}

// Values stored out of the dialog's ranges (by hand, by an older version) come into range when
// read, so the dialog shows them and an OK without changes is not refused.
TEST(CompanyForm, StoredNumbersOutOfRangeAreReadIntoRange) {
  struct Case {
    const char* key;
    const char* stored;
    unsigned CompanyValues::*number;  // none for the cone size
    long long read;
  } cases[] = {
      {"Costo Cono", "0", &CompanyValues::conePrice, 1},
      {"Costo Cono", "-25", &CompanyValues::conePrice, 1},
      {"Costo Cono", "1000001", &CompanyValues::conePrice, 1000000},
      {"Costo Cono", "2000000000", &CompanyValues::conePrice, 1000000},
      {"Costo Cono", "1000000", &CompanyValues::conePrice, 1000000},
      {"Costo Cono", "1", &CompanyValues::conePrice, 1},
      {"Costo Hilo", "-3", &CompanyValues::threadCost, 0},
      {"Costo Hilo", "1000001", &CompanyValues::threadCost, 1000000},
      {"Costo Hilo", "0", &CompanyValues::threadCost, 0},
      {"Opcion Cono", "7", nullptr, -1},
      {"Opcion Cono", "-2", nullptr, -1},
      {"Opcion Cono", "4", nullptr, 4},
      // A stitch price above the largest int is stored negative and reads back whole.
      {"Precio Puntada", "-1294967296", &CompanyValues::stitchPrice, 3000000000LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored);
    CMemorySettingsStore store;
    store.WriteString(keys::kCompany, c.key, c.stored);
    const CompanyValues read = ReadCompanyValues(store);
    EXPECT_EQ(c.number ? static_cast<long long>(read.*c.number) : read.coneSize, c.read);
    OpenAndConfirm(store);
    EXPECT_TRUE(SameValues(ReadCompanyValues(store), read));
  }
  CMemorySettingsStore store;
  store.WriteString(keys::kCompany, "Costo Hilo", "-3");
  CCompanyData data;
  data.Read(store);
  EXPECT_DOUBLE_EQ(data.m_dThreadCost, 0);
}

TEST(CompanyForm, TextThatIsNotANumberIsRefusedNotStoredAsZero) {
  CCompanyForm form{CompanyValues{}};
  EXPECT_EQ(form.Confirm("cero coma uno", "25"), StitchPriceMessage());
  EXPECT_EQ(form.Values().stitchPrice, 100u);
  EXPECT_EQ(form.Confirm("0.1", "0"), ConePriceRangeMessage());
  EXPECT_EQ(form.Confirm("0.1", "1000001"), ConePriceRangeMessage());
  EXPECT_EQ(form.Confirm("0.29", "25"), "");
  EXPECT_EQ(form.Values().stitchPrice, 290u);
}

TEST(CompanyForm, WrittenInTheDialogsOrderAndAppliedToTheMainWindow) {
  OrderedStore store;
  CompanyValues v;
  v.name = "Bordados 100%";
  v.stitchPrice = 290;
  v.threadCost = 3;
  v.avatar = 4;
  ASSERT_TRUE(WriteCompanyValues(store, v));
  const std::vector<std::string> order = {"Avatar", "Nombre", "Direccion", "Direccion2", "Telefono",
                                          "SSID", "PASS", "Email", "Pagina", "Logo",
                                          "Precio Puntada", "Costo Hilo", "Costo Cono", "Opcion Cono"};
  EXPECT_EQ(store.order, order);
  CCompanyData data;
  data.Apply(ReadCompanyValues(store));
  EXPECT_EQ(data.m_strCompanyName, "Bordados 100%");
  EXPECT_DOUBLE_EQ(data.m_dStitchPrice, 0.29);
  EXPECT_DOUBLE_EQ(data.m_dThreadCost, 3);
  EXPECT_EQ(data.m_nAvatar, 4);
}

TEST(CompanyWifi, FieldsAreCheckedBeforeTheFileIsAskedFor) {
  EXPECT_EQ(WifiFieldsProblem("", "x"), kNoSsidMessage);
  EXPECT_EQ(WifiFieldsProblem("", ""), kNoSsidMessage);
  EXPECT_EQ(WifiFieldsProblem("red", ""), kNoPasswordMessage);
  EXPECT_EQ(WifiFieldsProblem("red", "x"), "");
  EXPECT_EQ(GatewayAddress(0), "192.168.0.1");
  EXPECT_EQ(GatewayAddress(1), "192.168.1.1");
  EXPECT_EQ(GatewayAddress(7), "192.168.1.1");
}

TEST(CompanyWifi, ThreeLinesEachEndedByCrLf) {
  tolv::testing::TempRoot root;
  const std::string path = root / "wifi.txt";
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("old content that is longer than the new")));
  EXPECT_EQ(WriteWifiFile(path, "Taller Ñandú 5G", "clave 1", GatewayAddress(0)), "");
  std::string text;
  ASSERT_TRUE(ReadFileText(path, text));
  EXPECT_EQ(text, "Taller \xD1" "and\xFA 5G\r\nclave 1\r\n192.168.0.1\r\n");  // Windows-1252
}

TEST(CompanyWifi, AFileThatCannotBeWrittenIsSaid) {
  const std::string path = "/nonexistent-drive/wifi.txt";
  std::string message = WriteWifiFile(path, "red", "clave", "192.168.1.1");
  EXPECT_EQ(message.rfind("Error saving: " + path, 0), 0u) << message;
}
