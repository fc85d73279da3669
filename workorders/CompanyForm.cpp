#include "workorders/CompanyForm.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/Cp1252.h"
#include "platform/FileAccess.h"

namespace tolv {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<unsigned> ParseWhole(std::string_view text, unsigned low, unsigned high) {
  text = Trim(text);
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<unsigned> ParseStitchPrice(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  size_t point = text.find_first_of(".,");
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  auto allDigits = [](std::string_view s) {
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
  uint64_t value = 0;
  for (char c : whole) {
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > UINT32_MAX / 1000) return std::nullopt;
  }
  value *= 1000;
  uint64_t scale = 100;
  for (size_t i = 0; i < fraction.size() && i < 3; ++i, scale /= 10)
    value += static_cast<uint64_t>(fraction[i] - '0') * scale;
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<unsigned>(value);
}

std::string StitchPriceText(unsigned thousandths) {
  char buffer[32];
  if (thousandths % 10 == 0)
    std::snprintf(buffer, sizeof buffer, "%u.%02u", thousandths / 1000, thousandths % 1000 / 10);
  else
    std::snprintf(buffer, sizeof buffer, "%u.%03u", thousandths / 1000, thousandths % 1000);
  return buffer;
}

unsigned ThreadCostFromCone(unsigned conePrice, int coneSize) {
  static constexpr unsigned kThousandsOfMetres[] = {5, 4, 3, 2, 1};
  unsigned metres = coneSize >= 0 && coneSize < 5 ? kThousandsOfMetres[coneSize] : 5;
  return conePrice / metres;
}

std::string ThreadCostText(unsigned threadCost) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Costo hilo: %2.4f BsF/m", threadCost * 0.001);
  return buffer;
}

std::string GatewayAddress(int gateway) { return gateway == 0 ? "192.168.0.1" : "192.168.1.1"; }

std::string WifiFieldsProblem(std::string_view ssid, std::string_view password) {
  if (ssid.empty()) return kNoSsidMessage;
  if (password.empty()) return kNoPasswordMessage;
  return "";
}

std::string WifiFileText(std::string_view ssid, std::string_view password,
                         std::string_view gateway) {
  std::string text;
  for (std::string_view line : {ssid, password, gateway}) {
    text += Utf8ToCp1252(line);
    text += "\r\n";
  }
  return text;
}

std::string WriteWifiFile(const std::string& path, std::string_view ssid,
                          std::string_view password, std::string_view gateway) {
  FileResult r = WriteFileAtomic(path, WifiFileText(ssid, password, gateway));
  if (r) return "";
  return "Error saving: " + path + "\n" + r.error;
}

std::string ConePriceRangeMessage() { return "Enter an integer between 1 and 1000000."; }

std::string StitchPriceMessage() {
  return "El precio por mil puntadas debe ser un número, por ejemplo 0.29";
}

bool CCompanyForm::SetConePrice(std::string_view conePriceText) {
  return SetConeSize(m_values.coneSize, conePriceText);
}

bool CCompanyForm::SetConeSize(int coneSize, std::string_view conePriceText) {
  m_values.coneSize = coneSize;
  auto price = ParseWhole(conePriceText, kMinConePrice, kMaxConePrice);
  if (!price) return false;
  m_values.conePrice = *price;
  m_values.threadCost = ThreadCostFromCone(*price, coneSize);
  m_threadCostText = ThreadCostText(m_values.threadCost);
  return true;
}

std::string CCompanyForm::Confirm(std::string_view stitchPriceText,
                                  std::string_view conePriceText) {
  auto stitch = ParseStitchPrice(stitchPriceText);
  if (!stitch) return StitchPriceMessage();
  auto cone = ParseWhole(conePriceText, kMinConePrice, kMaxConePrice);
  if (!cone) return ConePriceRangeMessage();
  m_values.stitchPrice = *stitch;
  m_values.conePrice = *cone;
  return "";
}

}  // namespace tolv
