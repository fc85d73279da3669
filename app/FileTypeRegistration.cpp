#include "app/FileTypeRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/DesignTypeIcons.h"
#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "platform/Paths.h"
#include "platform/ProcessLaunch.h"
#include "platform/SettingsStore.h"

namespace tolv {
namespace {

constexpr std::string_view kRegisteredSection = "Settings";
constexpr std::string_view kRegisteredKey = "Tipos de Archivo Registrados";

// Glob weights: the embroidery-only extensions take the usual weight; DAT and EXP take a low one,
// so that any other program's type for those extensions wins and the program is only offered.
constexpr int kOwnGlobWeight = 50;
constexpr int kSharedGlobWeight = 10;

std::string EscapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

const std::vector<DesignFileType>& DesignFileTypes() {
  static const std::vector<DesignFileType> types = {
      {"dst", "TolvarineDstFileType.Document", "application/x-tolvarine-dst", true,
       "application-x-tolvarine-dst", "#1f6fb2"},
      {"pes", "TolvarinePesFileType.Document", "application/x-tolvarine-pes", true,
       "application-x-tolvarine-pes", "#c0392b"},
      {"pec", "TolvarinePecFileType.Document", "application/x-tolvarine-pec", true,
       "application-x-tolvarine-pec", "#8e44ad"},
      {"dat", "TolvarineDatFileType.Document", "application/x-tolvarine-dat", false,
       "application-x-tolvarine-dat", "#16a085"},
      {"10o", "Tolvarine10oFileType.Document", "application/x-tolvarine-10o", true,
       "application-x-tolvarine-10o", "#d35400"},
      {"ksm", "TolvarineKsmFileType.Document", "application/x-tolvarine-ksm", true, kProgramIconName, ""},
      {"exp", "TolvarineExpFileType.Document", "application/x-tolvarine-exp", false,
       "application-x-tolvarine-exp", "#2c3e50"},
      {"hus", "TolvarineHusFileType.Document", "application/x-tolvarine-hus", true,
       "application-x-tolvarine-hus", "#27ae60"},
  };
  return types;
}

std::string BuildMimePackage() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const DesignFileType& type : DesignFileTypes()) {
    xml += "  <mime-type type=\"" + std::string(type.mimeType) + "\">\n";
    xml += "    <comment>" + EscapeXml(type.docClass) + "</comment>\n";
    xml += "    <icon name=\"" + EscapeXml(type.icon) + "\"/>\n";
    xml += "    <glob pattern=\"*." + std::string(type.extension) + "\" weight=\"" +
           std::to_string(type.defaultHandler ? kOwnGlobWeight : kSharedGlobWeight) + "\"/>\n";
    xml += "  </mime-type>\n";
  }
  xml += "</mime-info>\n";
  return xml;
}

std::string QuoteDesktopExecArgument(std::string_view argument) {
  // Quoting first, then the string escape of the backslash, as desktop entries read them.
  std::string quoted;
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  std::string out = "\"";
  for (char c : quoted) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '%')
      out += "%%";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}

std::string DesktopExecArgument(std::string_view argument) {
  // The characters the entry's rules reserve: an argument holding one must be quoted.
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string_view::npos) {
    std::string out;
    for (char c : argument) out += c == '%' ? std::string("%%") : std::string(1, c);
    return out;
  }
  return QuoteDesktopExecArgument(argument);
}

std::string BuildDesktopEntry(std::string_view executable) {
  std::string types;
  for (const DesignFileType& type : DesignFileTypes()) types += std::string(type.mimeType) + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tolvarine\n"
         "GenericName=Embroidery Manager\n"
         "Comment=Órdenes de trabajo de bordado y envío a las máquinas\n"
         "Exec=" + DesktopExecArgument(executable) + " %f\n"
         "Icon=" + std::string(kProgramIconName) + "\n"
         "Terminal=false\n"
         "Categories=Graphics;Office;\n"
         "MimeType=" + types + "\n";
}

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  return JoinPath(home && *home ? home : ".", ".local/share");
}

int RunUpdateCommand(const std::vector<std::string>& command) {
  if (command.empty()) return -1;
  return RunProgramAndWait(command.front(), command);
}

namespace {

// Where a registration writes, under the user's data folder.
struct RegistrationFolders {
  explicit RegistrationFolders(const std::string& dataFolder)
      : mime(JoinPath(dataFolder, "mime")),
        packages(JoinPath(mime, "packages")),
        applications(JoinPath(dataFolder, "applications")),
        hicolor(JoinPath(dataFolder, "icons/hicolor")),
        appIcons(JoinPath(hicolor, "scalable/apps")),
        typeIcons(JoinPath(hicolor, "scalable/mimetypes")) {}
  // The folders the files go in.
  std::vector<std::string> Written() const { return {packages, applications, appIcons, typeIcons}; }
  std::string mime, packages, applications, hicolor, appIcons, typeIcons;
};

// Every file a registration writes, with what it holds, the icons first: the package and the entry
// name them.
std::vector<std::pair<std::string, std::string>> RegistrationFiles(const RegistrationFolders& folders,
                                                                   std::string_view executable) {
  std::vector<std::pair<std::string, std::string>> files = {
      {JoinPath(folders.appIcons, std::string(kProgramIconName) + ".svg"), ProgramIconSvg()}};
  for (const DesignFileType& type : DesignFileTypes())
    if (!type.iconColour.empty())
      files.emplace_back(JoinPath(folders.typeIcons, std::string(type.icon) + ".svg"),
                         DesignTypeIconSvg(type.extension, type.iconColour));
  files.emplace_back(JoinPath(folders.packages, kMimePackageName), BuildMimePackage());
  files.emplace_back(JoinPath(folders.applications, kDesktopFileName), BuildDesktopEntry(executable));
  return files;
}

}  // namespace

int RemoveCutRegistrationLeftovers(const std::string& dataFolder) {
  const RegistrationFolders folders(dataFolder);
  // Only the names the program writes: the folders are the desktop's, shared by every program.
  std::vector<std::string> ours;
  for (const auto& [path, content] : RegistrationFiles(folders, {})) ours.push_back(BaseName(path));
  auto isOurs = [&ours](std::string_view target) { return std::find(ours.begin(), ours.end(), target) != ours.end(); };
  int removed = 0;
  for (const std::string& folder : folders.Written())
    if (DirectoryExists(folder)) removed += RemoveEndedPassingFiles(folder, isOurs);
  return removed;
}

FileTypeRegistrationResult RegisterFileTypes(const std::string& dataFolder, std::string_view executable,
                                     const CommandRunner& run) {
  FileTypeRegistrationResult result;
  const RegistrationFolders folders(dataFolder);
  for (const std::string& folder : folders.Written()) {
    if (FileResult made = MakeDirectories(folder); !made) {
      result.error = made.error;
      return result;
    }
  }
  for (const auto& [path, content] : RegistrationFiles(folders, executable)) {
    if (FileResult w = WriteFileAtomic(path, content); !w) {
      result.error = w.error;
      return result;
    }
  }
  // An icon cache older than its theme folder is not trusted, so the new icons are seen.
  std::error_code touched;
  std::filesystem::last_write_time(folders.hicolor, std::filesystem::file_time_type::clock::now(), touched);
  result.ok = true;

  std::vector<std::vector<std::string>> commands = {
      {"update-mime-database", folders.mime},
      {"update-desktop-database", folders.applications},
  };
  std::vector<std::string> setDefault = {"xdg-mime", "default", std::string(kDesktopFileName)};
  for (const DesignFileType& type : DesignFileTypes())
    if (type.defaultHandler) setDefault.emplace_back(type.mimeType);
  commands.push_back(std::move(setDefault));
  for (const auto& command : commands) {
    int status = run(command);
    if (status == 0 && command.front() == "xdg-mime") result.defaultHandlerSet = true;
    if (status != 0)
      result.notes.push_back(command.front() + (status < 0 ? " no está disponible"
                                                           : " terminó con error " +
                                                                 std::to_string(status)));
  }
  return result;
}

bool FileTypesRegistered(const ISettingsStore& settings) {
  return ReadProfileInt(settings, kRegisteredSection, kRegisteredKey, 0) != 0;
}

void RememberFileTypesRegistered(ISettingsStore& settings) {
  WriteProfileInt(settings, kRegisteredSection, kRegisteredKey, 1);
}

std::optional<FileTypeRegistrationResult> RegisterFileTypesOnce(ISettingsStore& settings,
                                                                const std::string& dataFolder,
                                                                std::string_view executable,
                                                                const CommandRunner& run) {
  // A start cut while it wrote these files left their passing files beside them: each start
  // removes those of ended starts, registered or not.
  RemoveCutRegistrationLeftovers(dataFolder);
  if (FileTypesRegistered(settings)) return std::nullopt;
  FileTypeRegistrationResult result = RegisterFileTypes(dataFolder, executable, run);
  if (result.Done()) RememberFileTypesRegistered(settings);
  return result;
}

}  // namespace tolv
