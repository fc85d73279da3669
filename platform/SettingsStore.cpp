#include "platform/SettingsStore.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "platform/Cp1252.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

std::string FullKey(std::string_view section, std::string_view key) {
  std::string out(section);
  out += '/';
  out += key;
  return out;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms or surrogates.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3
                                  : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string SettingsTextAsUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view line = bytes.substr(start, end - start);
    out += IsUtf8(line) ? std::string(line) : Cp1252ToUtf8(line);
    start = end;
  }
  return out;
}

std::optional<int> ParseStoredInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* first = text.data();
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < INT32_MIN || value > int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<int>(static_cast<uint32_t>(value));
}

std::string ReadProfileString(const ISettingsStore& store, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
  if (auto value = store.ReadString(section, key)) return *value;
  return std::string(defaultValue);
}

int ReadProfileInt(const ISettingsStore& store, std::string_view section, std::string_view key,
                   int defaultValue) {
  if (auto text = store.ReadString(section, key))
    if (auto value = ParseStoredInt(*text)) return *value;
  return defaultValue;
}

bool WriteProfileInt(ISettingsStore& store, std::string_view section, std::string_view key,
                     int value) {
  return store.WriteString(section, key, std::to_string(value));
}

std::optional<std::string> CMemorySettingsStore::ReadString(std::string_view section,
                                                            std::string_view key) const {
  auto it = m_values.find(FullKey(section, key));
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

bool CMemorySettingsStore::WriteString(std::string_view section, std::string_view key,
                                       std::string_view value) {
  m_values[FullKey(section, key)] = std::string(value);
  return true;
}

bool CMemorySettingsStore::DeleteValue(std::string_view section, std::string_view key) {
  if (auto it = m_values.find(FullKey(section, key)); it != m_values.end()) m_values.erase(it);
  return true;
}

std::vector<std::string> CMemorySettingsStore::ValueNames(std::string_view section) const {
  const std::string prefix = FullKey(section, "");
  std::vector<std::string> names;
  for (auto it = m_values.lower_bound(prefix);
       it != m_values.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    std::string name = it->first.substr(prefix.size());
    if (name.find('/') == std::string::npos) names.push_back(std::move(name));
  }
  return names;
}

bool CMemorySettingsStore::Flush(std::string& error) {
  error.clear();
  ++m_flushes;
  return true;
}

std::string SettingsFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = JoinPath(home, ".config");
  else
    base = "/tmp";
  return JoinPath(base, "tolvarine");
}

std::string SettingsFilePath() { return JoinPath(SettingsFolder(), "Aplication Tolvarine.ini"); }

}  // namespace tolv
