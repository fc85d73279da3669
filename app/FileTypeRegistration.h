#pragma once
// Registering the design file types with the desktop, so that a design opened from the file
// manager starts the program with that file (its command-line mode). The desktop keeps file types
// as a shared-mime-info package and programs as a .desktop entry, both in the user's data folder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class ISettingsStore;

// One registered design type: its extension, the document class the program names it by, its
// MIME type, whether the program becomes the type's default handler, and its icon. DAT and EXP
// are names other programs use too: for them the program is only offered under "Open with".
// KSM files show the program's own icon; every other type has one of its own.
struct DesignFileType {
  std::string_view extension;  // without its dot, lower case
  std::string_view docClass;   // "TolvarineDstFileType.Document"
  std::string_view mimeType;   // "application/x-tolvarine-dst"
  bool defaultHandler;
  std::string_view icon;        // the icon's name in the desktop's icon theme
  std::string_view iconColour;  // the band of its own icon; empty for the program's icon
};
const std::vector<DesignFileType>& DesignFileTypes();

// The shared-mime-info package describing every design type.
std::string BuildMimePackage();
// The desktop entry that starts `executable` with one file, under the program's icon.
std::string BuildDesktopEntry(std::string_view executable);
// An Exec value's argument quoted as desktop entries want it: in double quotes, with '"', '`',
// '$' and '\' escaped, then the string escape of '\', and '%' doubled.
std::string QuoteDesktopExecArgument(std::string_view argument);
// An Exec value's argument as written in the entry: as it is (with '%' doubled) unless it holds a
// character the entry's rules reserve, and only then quoted. The desktop's tools match an entry by
// its plain program path.
std::string DesktopExecArgument(std::string_view argument);

inline constexpr std::string_view kDesktopFileName = "tolvarine.desktop";
inline constexpr std::string_view kMimePackageName = "tolvarine.xml";

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataFolder();

// Runs one update command (program and its arguments); returns its exit status, -1 when it could
// not be started. Tests hand in their own.
using CommandRunner = std::function<int(const std::vector<std::string>& command)>;
int RunUpdateCommand(const std::vector<std::string>& command);

struct FileTypeRegistrationResult {
  bool ok = false;
  std::string error;               // why the files could not be written
  std::vector<std::string> notes;  // update commands that did not run; the files are in place
  bool defaultHandlerSet = false;  // xdg-mime made the program the default handler
  // The files are in place and the program is the default handler: what must happen only once,
  // since doing it again would undo a handler the user chose since. A database update that did
  // not run is only noted.
  bool Done() const { return ok && defaultHandlerSet; }
};

// Writes the package, the entry and the icons under `dataFolder`, then asks the desktop to read
// them again and makes the program the default for the embroidery-only types.
FileTypeRegistrationResult RegisterFileTypes(const std::string& dataFolder, std::string_view executable,
                                     const CommandRunner& run = RunUpdateCommand);

// Removes the passing files that registrations cut short (killed, or the power went) left beside
// the files they write under `dataFolder`; those of a process that still runs, and every file of
// another name, stay. The number removed.
int RemoveCutRegistrationLeftovers(const std::string& dataFolder);

// Registration is done once; the setting remembers it, so a start does not rewrite the user's
// choices each time.
bool FileTypesRegistered(const ISettingsStore& settings);
void RememberFileTypesRegistered(ISettingsStore& settings);

// The start's registration: nothing when one was done before; otherwise registers and remembers
// it only when it was done, so a missing xdg-mime is tried again at the next start. Either way the
// leftovers of cut registrations go first.
// Empty when nothing was tried.
std::optional<FileTypeRegistrationResult> RegisterFileTypesOnce(
    ISettingsStore& settings, const std::string& dataFolder, std::string_view executable,
    const CommandRunner& run = RunUpdateCommand);

}  // namespace tolv
