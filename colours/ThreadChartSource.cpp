#include "colours/ThreadChartSource.h"

#include <charconv>

#include "colours/ThreadChart.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool ParseLevel(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 255;
}

}  // namespace

const std::vector<ShippedChart>& ShippedCharts() {
  static const std::vector<ShippedChart> charts = {
      {"Brother-2.tdb", "brother-default.tsv", "Polyester"},
      {"BrotherCountry.tdb", "brother-country.tsv", "Country"},
      {"Coats Alcazar.tdb", "coats-alcazar.tsv", "Alcazar"},
      {"Coats - Sylko.tdb", "coats-sylko.tsv", "Sylko"},
      {"Gunold & Stickma-Sulky.tdb", "sulky-rayon.tsv", "Rayon"},
      {"madeira-polyneon.tdb", "madeira-polyneon.tsv", "Polyneon"},
      {"madeira-rayon.tdb", "madeira-rayon.tsv", "Rayon"},
      {"marathon-poly.tdb", "marathon-polyester.tsv", "Polyester"},
      {"marathon-rayon.tdb", "marathon-rayon.tsv", "Rayon"},
  };
  return charts;
}

ChartSourceResult ParseThreadColourFacts(std::string_view text, std::string_view material) {
  ChartSourceResult out;
  size_t lineNumber = 0;
  auto refuse = [&](const std::string& why) {
    out.rows.clear();
    out.error = "linea " + std::to_string(lineNumber) + ": " + why;
    return out;
  };
  bool header = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> f = SplitTabs(line);
    if (header) {
      header = false;
      if (f.size() != 5 || f[0] != "code" || f[2] != "red")
        return refuse("falta la cabecera code, name, red, green, blue");
      continue;
    }
    if (f.size() != 5) return refuse("se esperan 5 campos separados por tabuladores");
    int r = 0, g = 0, b = 0;
    if (!ParseLevel(f[2], r) || !ParseLevel(f[3], g) || !ParseLevel(f[4], b))
      return refuse("un nivel de color no esta entre 0 y 255");
    if (f[0].empty()) return refuse("hilo sin codigo");
    for (std::string_view field : {f[0], f[1], material})
      if (Utf8ToCp1252(field).size() > kChartFieldMaxChars)
        return refuse('"' + std::string(field) + "\" pasa de " +
                      std::to_string(kChartFieldMaxChars) + " caracteres");
    out.rows.emplace_back(MakeRgb(r, g, b), std::string(f[1]), std::string(f[0]), 0,
                          std::string(material), std::string(material), 0, 0, 0, "-", 0);
  }
  if (header) return refuse("archivo vacio");
  out.ok = true;
  return out;
}

}  // namespace tolv
