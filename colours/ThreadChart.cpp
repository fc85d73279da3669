#include "colours/ThreadChart.h"

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

constexpr uint8_t kMagic[4] = {'P', 'T', 'T', '1'};
constexpr uint8_t kHeaderLead[5] = {0x01, 0, 0, 0, 0};
constexpr uint8_t kHeaderTail[4] = {0x5E, 0x01, 0x00, 0x00};
constexpr uint8_t kRecordLead[5] = {0x01, 0, 0, 0, 0};
constexpr size_t kReservedBytes = 12;
constexpr unsigned kMaxFieldCount = 50;
constexpr size_t kTitleMaxChars = 254;

// Walks the bytes; every read checks what is left, so damage can never read past the end.
class ChartCursor {
 public:
  explicit ChartCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  size_t Offset() const { return m_pos; }
  bool AtEnd() const { return m_pos == m_bytes.size(); }
  bool Has(size_t n) const { return m_bytes.size() - m_pos >= n; }
  bool Skip(size_t n) {
    if (!Has(n)) return false;
    m_pos += n;
    return true;
  }
  bool ReadByte(uint8_t& out) {
    if (!Has(1)) return false;
    out = m_bytes[m_pos++];
    return true;
  }
  // The low byte of a 16-bit count.
  bool ReadCount(unsigned& out) {
    if (!Has(2)) return false;
    out = m_bytes[m_pos];
    m_pos += 2;
    return true;
  }
  // `count` bytes holding the text and its NUL; the text stops at the first NUL.
  bool ReadText(unsigned count, std::string& out) {
    if (!Has(count)) return false;
    auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos);
    auto last = std::find(first, first + count, uint8_t{0});
    out.assign(first, last);
    m_pos += count;
    return true;
  }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};

ChartReadResult NotAChart(std::string_view fileName, const std::string& why) {
  return {false, false, false,
          "El archivo de hilos \"" + std::string(fileName) + "\" no es valido (" + why +
              "); no se ha cargado."};
}

ChartReadResult CutShort(std::string_view fileName, const std::string& why, size_t kept) {
  return {true, false, true,
          "El archivo de hilos \"" + std::string(fileName) + "\" esta dañado (" + why +
              "); solo se han cargado los " + std::to_string(kept) + " hilos anteriores."};
}

std::string RecordPastEnd(size_t record, size_t offset) {
  return "el hilo " + std::to_string(record) + ", en el byte " + std::to_string(offset) +
         ", pasa del final del archivo";
}

// Byte by byte: the optimiser misreads a range insert of these small constant blocks as writing
// past them and warns.
void AppendFixed(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) out.push_back(b);
}

void AppendCounted(std::vector<uint8_t>& out, std::string_view utf8, size_t maxChars) {
  std::string ansi = Utf8ToCp1252(utf8);
  ansi = ansi.substr(0, std::min(ansi.find('\0'), maxChars));
  out.push_back(static_cast<uint8_t>((ansi.size() + 1) & 0xFF));
  out.push_back(0);
  out.insert(out.end(), ansi.begin(), ansi.end());
  out.push_back(0);
}

}  // namespace

std::string FitChartField(std::string_view utf8) {
  std::string ansi = Utf8ToCp1252(utf8);
  if (ansi.size() <= kChartFieldMaxChars) return std::string(utf8);
  ansi.resize(kChartFieldMaxChars);
  return Cp1252ToUtf8(ansi);
}

std::string PadThreadCode(std::string code) {
  // A thread without a code (the basic colours' blanks) keeps its lack of one: a padded "0"
  // would read as a real code after a save and a reload.
  if (code.find_first_not_of(' ') == std::string::npos) return code;
  if (code.size() < 5) code.insert(0, 5 - code.size(), '0');
  return code;
}

ChartReadResult ParseThreadChart(std::span<const uint8_t> bytes, ChartRowStyle style,
                                 std::string_view fileName, std::vector<CThreadItem>& rows) {
  if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + 4, bytes.begin()))
    return NotAChart(fileName, "no empieza por PTT1");
  ChartCursor in(bytes);
  unsigned titleCount = 0;
  if (!in.Skip(9) || !in.ReadCount(titleCount) || !in.Skip(titleCount) ||
      !in.Skip(sizeof kHeaderTail))
    return NotAChart(fileName, "la cabecera pasa del final del archivo");

  const bool numbered = style == ChartRowStyle::Numbered;
  std::vector<CThreadItem> read;
  ChartReadResult result;
  while (!in.AtEnd()) {
    const size_t record = read.size() + 1;
    const size_t start = in.Offset();
    unsigned count = 0;
    std::string material, name, code;
    if (!in.Skip(sizeof kRecordLead) || !in.ReadCount(count)) {
      result = CutShort(fileName, RecordPastEnd(record, start), read.size());
      break;
    }
    if (count == 0 || count > kMaxFieldCount) break;  // the chart ends here
    if (!in.ReadText(count, material) || !in.ReadCount(count) || !in.ReadText(count, name) ||
        !in.ReadCount(count)) {
      result = CutShort(fileName, RecordPastEnd(record, start), read.size());
      break;
    }
    if (count == 0 || count > kMaxFieldCount) break;
    uint8_t r = 0, g = 0, b = 0;
    if (!in.ReadText(count, code) || !in.Skip(kReservedBytes) || !in.ReadByte(r) ||
        !in.ReadByte(g) || !in.ReadByte(b)) {
      result = CutShort(fileName, RecordPastEnd(record, start), read.size());
      break;
    }

    std::string materialUtf8 = Cp1252ToUtf8(material);
    read.emplace_back(MakeRgb(r, g, b), Cp1252ToUtf8(name), Cp1252ToUtf8(PadThreadCode(code)), 0,
                      materialUtf8, materialUtf8, 0,
                      numbered ? static_cast<int>(read.size()) : 0, 0, numbered ? "ND" : "-", 0);
  }
  rows.insert(rows.end(), std::make_move_iterator(read.begin()),
              std::make_move_iterator(read.end()));
  return result;
}

ChartReadResult ReadThreadChart(const std::string& path, ChartRowStyle style,
                                std::vector<CThreadItem>& rows) {
  std::vector<uint8_t> bytes;
  // Charts hold a few thousand threads at most; anything far larger is not a chart.
  // Only a chart that is not there at all is "missing"; a folder or a pipe in its place is a
  // damaged chart, so that the stock is not taken for new and then fail to save.
  if (FileResult r = ReadFileBytes(path, bytes, size_t{64} << 20); !r)
    return {false, r.missing, false, r.error};
  return ParseThreadChart(bytes, style, BaseName(path), rows);
}

std::vector<uint8_t> BuildThreadChart(std::string_view title, std::span<const CThreadItem> rows) {
  std::vector<uint8_t> out;
  AppendFixed(out, kMagic);
  AppendFixed(out, kHeaderLead);
  AppendCounted(out, title, kTitleMaxChars);
  AppendFixed(out, kHeaderTail);
  for (const CThreadItem& row : rows) {
    AppendFixed(out, kRecordLead);
    AppendCounted(out, row.m_strMaterial, kChartFieldMaxChars);
    AppendCounted(out, row.m_strName, kChartFieldMaxChars);
    AppendCounted(out, row.m_strCode, kChartFieldMaxChars);
    out.insert(out.end(), kReservedBytes, uint8_t{0});
    out.push_back(static_cast<uint8_t>(RedOf(row.m_crColor)));
    out.push_back(static_cast<uint8_t>(GreenOf(row.m_crColor)));
    out.push_back(static_cast<uint8_t>(BlueOf(row.m_crColor)));
  }
  return out;
}

FileResult WriteThreadChart(const std::string& path, std::string_view title,
                            std::span<const CThreadItem> rows) {
  std::vector<uint8_t> bytes = BuildThreadChart(title, rows);
  return WriteFileAtomic(path, bytes);
}

}  // namespace tolv
