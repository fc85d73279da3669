#include "colours/ChenilleSequence.h"

#include <algorithm>
#include <optional>
#include <span>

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

std::optional<std::vector<std::string>> SplitChenilleSequence(std::string_view ansi) {
  if (ansi.empty()) return std::nullopt;  // nothing pasted: no code at all
  const size_t lines = 1 + static_cast<size_t>(std::count(ansi.begin(), ansi.end(), '\n'));
  if (lines > kChenilleMaxLines) return std::nullopt;
  std::vector<std::string> codes(1);
  auto endCode = [&codes] {
    codes.emplace_back();
    return codes.size() - 1 <= kChenilleMaxCodes;
  };
  size_t start = 0;
  while (true) {
    const size_t end = ansi.find('\n', start);
    std::string_view line = ansi.substr(start, end == std::string_view::npos ? end : end - start);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    for (char ch : line) {
      if (IsCodeByte(static_cast<unsigned char>(ch))) codes.back() += ch;
      else if (!endCode()) return std::nullopt;
    }
    if (!endCode()) return std::nullopt;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  codes.pop_back();  // the code no byte was added to after the last end
  return codes;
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
  std::optional<std::vector<std::string>> codes = SplitChenilleSequence(ansi);
  if (!codes || codes->size() != static_cast<size_t>(n)) return out;
  // Every code is looked up before any colour changes: a sequence applies whole or not at all.
  const std::span<const CThreadItem> threads = stock.List().Rows();
  std::vector<size_t> found;
  std::string unknown;
  for (const std::string& code : *codes) {
    const std::string utf8 = Cp1252ToUtf8(code);
    std::optional<size_t> index = code.empty() && !threads.empty() ? std::optional<size_t>(0)
                                                                    : FindThreadByCode(threads, utf8);
    if (index) {
      found.push_back(*index);
    } else {
      unknown += (unknown.empty() ? "" : ", ") + (utf8.empty() ? std::string("\"\"") : utf8);
    }
  }
  if (!unknown.empty()) {
    out.message = "Estos hilos no estan en el Stock: " + unknown + ". No se ha cambiado nada.";
    return out;
  }
  for (int i = 0; i < n; ++i) {
    const CThreadItem& thread = threads[found[static_cast<size_t>(i)]];
    design.m_colors[static_cast<size_t>(i)] = thread.m_crColor;
    out.rows.push_back(
        ChenilleRow(design, i, thread.m_crColor, thread.m_strName, thread.m_strCode));
  }
  out.applied = true;
  return out;
}

}  // namespace tolv
