#include "app/gui/WxSettingsStore.h"

#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>

#include <filesystem>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

wxString FullKey(std::string_view section, std::string_view key) {
  return wxString::FromUTF8("/" + std::string(section) + "/" + std::string(key));
}

}  // namespace

CWxSettingsStore::CWxSettingsStore(std::unique_ptr<wxFileConfig> config, std::string path)
    : m_config(std::move(config)), m_path(std::move(path)) {}

CWxSettingsStore::~CWxSettingsStore() {
  // Nothing is written behind the program's back: only Flush saves.
  if (m_config) m_config->DisableAutoSave();
}

std::optional<std::string> CWxSettingsStore::ReadString(std::string_view section,
                                                        std::string_view key) const {
  wxString value;
  if (!m_config->Read(FullKey(section, key), &value)) return std::nullopt;
  return std::string(value.utf8_str());
}

bool CWxSettingsStore::WriteString(std::string_view section, std::string_view key,
                                   std::string_view value) {
  return m_config->Write(FullKey(section, key), wxString::FromUTF8(value.data(), value.size()));
}

bool CWxSettingsStore::Flush(std::string& error) {
  wxLogNull quiet;  // a failure is reported to the caller, not through a log box
  if (m_config->Flush()) {
    error.clear();
    return true;
  }
  error = "no se pudo escribir \"" + m_path + "\"";
  return false;
}

std::unique_ptr<ISettingsStore> OpenSettingsFile(const std::string& path,
                                                 std::vector<std::string>& problems) {
  std::string folder = DirName(path);
  if (FileResult made = MakeDirectories(folder); !made) {
    problems.push_back(
        "No se pudo crear la carpeta de opciones; se usan las opciones por "
        "defecto. " +
        made.error);
    return std::make_unique<CMemorySettingsStore>();
  }
  std::error_code ec;
  bool present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (present && (!FileExists(path) || ::access(path.c_str(), R_OK | W_OK) != 0)) {
    problems.push_back("No se puede leer el archivo de opciones \"" + path +
                       "\"; se usan las opciones por defecto.");
    return std::make_unique<CMemorySettingsStore>();
  }
  wxLogNull quiet;  // lines it cannot parse are skipped, not shown in a box
  auto config =
      std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxString::FromUTF8(path),
                                     wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
  return std::make_unique<CWxSettingsStore>(std::move(config), path);
}

}  // namespace tolv
