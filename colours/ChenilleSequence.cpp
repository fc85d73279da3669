#include "colours/ChenilleSequence.h"

#include <algorithm>

#include "colours/NearestThread.h"
#include "colours/ThreadStock.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

bool IsCodeByte(unsigned char c) { return c >= 0x21 && c <= 0x7F; }

}  // namespace

int DesignColourCount(const CEmbroideryDesign& design) {
  return static_cast<int>(std::min<unsigned>(design.GetColorChangeCount() + 1, kMaxColors));
}

ChenilleCodes SplitChenilleSequence(std::string_view ansi, int colourCount) {
  ChenilleCodes out;
  // An empty last line (the text ends with a line break) is no line of the sequence.
  std::string_view text = ansi;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const size_t lines = text.empty() ? 0 : 1 + static_cast<size_t>(std::count(
                                                  text.begin(), text.end(), '\n'));
  if (lines > kChenilleMaxLines) {
    out.refusal = "La secuencia tiene " + std::to_string(lines) + " lineas; se admiten " +
                  std::to_string(kChenilleMaxLines) + " como mucho.";
    return out;
  }
  std::string code;
  for (char ch : text) {
    if (IsCodeByte(static_cast<unsigned char>(ch))) {
      code += ch;
      continue;
    }
    if (!code.empty()) out.codes.push_back(std::move(code));
    code.clear();
  }
  if (!code.empty()) out.codes.push_back(std::move(code));

  if (out.codes.size() > kChenilleMaxCodes) {
    out.refusal = "La secuencia tiene " + std::to_string(out.codes.size()) +
                  " codigos; se admiten " + std::to_string(kChenilleMaxCodes) + " como mucho.";
  } else if (!out.codes.empty() && out.codes.size() != static_cast<size_t>(colourCount)) {
    out.refusal = "La secuencia tiene " + std::to_string(out.codes.size()) +
                  " codigos y el diseño " + std::to_string(colourCount) + " colores.";
  }
  return out;
}

CThreadItem ChenilleRow(const CEmbroideryDesign& design, int index, COLORREF color,
                        std::string name, std::string code) {
  return CThreadItem(color, std::move(name), std::move(code), 0, "N/A", "N/A", 0, index,
                     design.HasColorCode(index) ? 1 : 0,
                     design.m_strColorCodes[static_cast<size_t>(index)], 0);
}

std::vector<CThreadItem> MatchDesignToStock(CEmbroideryDesign& design, CThreadStock& stock) {
  std::vector<CThreadItem> rows;
  const int n = DesignColourCount(design);
  for (int i = 0; i < n; ++i) {
    COLORREF& color = design.m_colors[static_cast<size_t>(i)];
    color = stock.MatchStockThread(color);
    rows.push_back(ChenilleRow(design, i, color, stock.GetNearestThreadName(color),
                               stock.GetNearestThreadCode(color)));
  }
  return rows;
}

ChenilleApplied ApplyChenilleSequence(std::string_view ansi, CEmbroideryDesign& design,
                                      CThreadStock& stock) {
  ChenilleApplied out;
  const int n = DesignColourCount(design);
  ChenilleCodes split = SplitChenilleSequence(ansi, n);
  if (!split.refusal.empty() || split.codes.empty()) {
    out.message = std::move(split.refusal);
    return out;
  }
  // Every code is looked up before any colour changes: a sequence applies whole or not at all.
  std::vector<size_t> found;
  std::string unknown;
  for (const std::string& code : split.codes) {
    const std::string utf8 = Cp1252ToUtf8(code);
    if (auto index = FindThreadByCode(stock.List().Rows(), utf8)) {
      found.push_back(*index);
    } else {
      unknown += (unknown.empty() ? "" : ", ") + utf8;
    }
  }
  if (!unknown.empty()) {
    out.message = "Estos hilos no estan en el Stock: " + unknown + ". No se ha cambiado nada.";
    return out;
  }
  for (int i = 0; i < n; ++i) {
    const CThreadItem& thread = stock.List().GetAt(found[static_cast<size_t>(i)]);
    design.m_colors[static_cast<size_t>(i)] = thread.m_crColor;
    out.rows.push_back(
        ChenilleRow(design, i, thread.m_crColor, thread.m_strName, thread.m_strCode));
  }
  out.applied = true;
  return out;
}

}  // namespace tolv
