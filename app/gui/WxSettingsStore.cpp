#include "app/gui/WxSettingsStore.h"

#include <unistd.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

wxString FullKey(std::string_view section, std::string_view key) {
  return wxString::FromUTF8('/' + std::string(section) + '/' + std::string(key));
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

bool CWxSettingsStore::DeleteValue(std::string_view section, std::string_view key) {
  const wxString full = FullKey(section, key);
  if (!m_config->HasEntry(full)) return true;
  return m_config->DeleteEntry(full, false);  // an emptied section stays, as the registry keeps keys
}

std::vector<std::string> CWxSettingsStore::ValueNames(std::string_view section) const {
  std::vector<std::string> names;
  const wxString group = wxString::FromUTF8('/' + std::string(section));
  if (!m_config->HasGroup(group)) return names;
  wxConfigPathChanger into(m_config.get(), group + "/");
  wxString name;
  long index = 0;
  for (bool more = m_config->GetFirstEntry(name, index); more;
       more = m_config->GetNextEntry(name, index))
    names.emplace_back(name.utf8_str());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> CWxSettingsStore::Text() const {
  wxLogNull quiet;  // a failure is reported to the caller, not through a log box
  wxMemoryOutputStream out;
  if (!m_config->Save(out, wxConvUTF8)) return std::nullopt;
  std::string text(out.GetLength(), '\0');
  out.CopyTo(text.data(), text.size());
  return text;
}

bool CWxSettingsStore::Flush(std::string& error) {
  std::optional<std::string> text = Text();
  if (!text) {
    error = "no se pudo escribir \"" + m_path + "\"";
    return false;
  }
  // Through a new file renamed over the old one: a failed save leaves the old settings whole.
  FileResult written = WriteFileAtomic(m_path, *text);
  error = written.error;
  return static_cast<bool>(written);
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
  std::string text;
  // A missing file is a first start; a folder or a pipe in its place is refused with the reason.
  if (FileResult read = ReadFileText(path, text); !read.missing) {
    if (!read) {
      problems.push_back("No se puede leer el archivo de opciones \"" + path +
                         "\"; se usan las opciones por defecto. " + read.error);
      return std::make_unique<CMemorySettingsStore>();
    }
    if (::access(path.c_str(), W_OK) != 0)
      problems.push_back("El archivo de opciones \"" + path +
                         "\" no se puede escribir; los cambios de opciones no se guardarán.");
  }
  return SettingsFromText(text, path);
}

bool UpdateSettingsFile(const std::string& path, const std::function<void(ISettingsStore&)>& change,
                        std::string& error) {
  std::string text;
  if (FileResult read = ReadFileText(path, text); !read && !read.missing) {
    error = read.error;
    return false;
  }
  std::unique_ptr<CWxSettingsStore> settings = SettingsFromText(text, path);
  change(*settings);
  return settings->Flush(error);
}

std::unique_ptr<CWxSettingsStore> SettingsFromText(std::string_view bytes, std::string path) {
  // Lines it cannot parse are skipped and kept, not shown in a box; a line without a value name
  // would stop on an assertion otherwise.
  std::string utf8 = SettingsTextAsUtf8(bytes);
  wxMemoryInputStream in(utf8.data(), utf8.size());
  wxLogNull quiet;
  wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
  auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
  wxSetAssertHandler(assertHandler);
  // Values are text: a folder C:\Pedidos\$HOME\ or a client "Tienda $5" reads back as written.
  config->SetExpandEnvVars(false);
  return std::make_unique<CWxSettingsStore>(std::move(config), std::move(path));
}

}  // namespace tolv
