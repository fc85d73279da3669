#pragma once
// The settings file: wxFileConfig under the user's configuration folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

class wxFileConfig;

namespace tolv {

class CWxSettingsStore : public ISettingsStore {
 public:
  CWxSettingsStore(std::unique_ptr<wxFileConfig> config, std::string path);
  ~CWxSettingsStore() override;

  std::optional<std::string> ReadString(std::string_view section,
                                        std::string_view key) const override;
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) override;
  bool DeleteValue(std::string_view section, std::string_view key) override;
  std::vector<std::string> ValueNames(std::string_view section) const override;
  bool Flush(std::string& error) override;
  // The file's text as Flush writes it; nothing when it cannot be made.
  std::optional<std::string> Text() const;

 private:
  std::unique_ptr<wxFileConfig> m_config;
  std::string m_path;
};

// Opens the settings file at `path`, making its folder. When the folder cannot be made or the file
// cannot be read, the settings live in memory for this run and `problems` says why.
std::unique_ptr<ISettingsStore> OpenSettingsFile(const std::string& path,
                                                 std::vector<std::string>& problems);
// Reads the settings file at `path` as it is now, makes `change` to it and writes it back at once:
// for a setting kept even by a run that saves nothing else. False (with `error` set) when the file
// cannot be read or written.
bool UpdateSettingsFile(const std::string& path, const std::function<void(ISettingsStore&)>& change,
                        std::string& error);
// The settings held in a settings file's bytes; `path` is where Flush writes them.
std::unique_ptr<CWxSettingsStore> SettingsFromText(std::string_view bytes, std::string path);

}  // namespace tolv
