#pragma once
// The program's settings: sections of named values, as the registry keeps them under the
// application's key. Sections nest with "/" ("Versión 8.2/Options/Work"). The windows build keeps
// them in a wxFileConfig file; the display-free code and its tests see only this interface.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

namespace keys {
// The workspace area: every part keeps its display options and switches under it.
inline constexpr const char* kWorkspace = "Versión 8.2";
}  // namespace keys

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  // The stored text, or nothing when the value is missing.
  virtual std::optional<std::string> ReadString(std::string_view section,
                                                std::string_view key) const = 0;
  // False when the value could not be stored.
  virtual bool WriteString(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
  // Removes the value; true when it is gone (also when it was never there).
  virtual bool DeleteValue(std::string_view section, std::string_view key) = 0;
  // The names of the values the section holds itself (not those of sections below it), sorted.
  virtual std::vector<std::string> ValueNames(std::string_view section) const = 0;
  // Makes what was written permanent; false (with `error` set) when it could not be.
  virtual bool Flush(std::string& error) = 0;
};

// Typed reads over a store: a missing value, or one that is not a whole number in range, gives the
// default, as a registry read of the wrong type does.
std::string ReadProfileString(const ISettingsStore& store, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
int ReadProfileInt(const ISettingsStore& store, std::string_view section, std::string_view key,
                   int defaultValue);
bool WriteProfileInt(ISettingsStore& store, std::string_view section, std::string_view key,
                     int value);

// Parses a whole decimal number (a DWORD above INT_MAX wraps to its int, as the registry keeps it).
std::optional<int> ParseStoredInt(std::string_view text);

// The settings file's text as UTF-8, line by line: a line that is not UTF-8 was written in the
// Windows code page (an edit by hand) and is converted, so that no other line loses its letters.
std::string SettingsTextAsUtf8(std::string_view bytes);

// Settings held in memory only: for tests, and the fallback when the settings file is unusable.
class CMemorySettingsStore : public ISettingsStore {
 public:
  std::optional<std::string> ReadString(std::string_view section,
                                        std::string_view key) const override;
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) override;
  bool DeleteValue(std::string_view section, std::string_view key) override;
  std::vector<std::string> ValueNames(std::string_view section) const override;
  bool Flush(std::string& error) override;

  size_t Size() const { return m_values.size(); }
  int FlushCount() const { return m_flushes; }

 private:
  std::map<std::string, std::string, std::less<>> m_values;  // "section/key" -> value
  int m_flushes = 0;
};

// Where the settings file lives: $XDG_CONFIG_HOME/tolvarine/ (or ~/.config/tolvarine/), with the
// application's key as the file name.
std::string SettingsFolder();
std::string SettingsFilePath();

}  // namespace tolv
