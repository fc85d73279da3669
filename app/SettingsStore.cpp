#include "app/SettingsStore.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "platform/Paths.h"

namespace tolv {
namespace {

std::string FullKey(std::string_view section, std::string_view key) {
  std::string out(section);
  out += '/';
  out += key;
  return out;
}

}  // namespace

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
