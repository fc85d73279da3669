#include "app/OutsidePrograms.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "workorders/JobFileName.h"

namespace tolv {
namespace {

constexpr std::string_view kProgramsSection = "Programas Externos";
constexpr size_t kLongestMerlowFolder = 18;

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The program's stored path becomes a local one; with a launcher, the launcher runs it.
ProgramStart Start(const OutsideProgramCommands& commands, const std::string& storedPath,
                   std::string programName, std::vector<std::string> arguments) {
  std::string local = ToLocalPath(storedPath);
  if (commands.launcher.empty()) {
    arguments.insert(arguments.begin(), std::move(programName));
    return {local, std::move(arguments)};
  }
  arguments.insert(arguments.begin(), local);
  arguments.insert(arguments.begin(), commands.launcher);
  return {commands.launcher, std::move(arguments)};
}

// The folders and the name of a path written with either separator; "." is dropped and ".."
// takes its folder away, so no path climbs out of a tree that it seems to lie in.
std::vector<std::string> PathComponents(std::string_view path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = path.size();
    std::string part(path.substr(i, j - i));
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  return parts;
}

}  // namespace

OutsideProgramCommands LoadOutsideProgramCommands(const ISettingsStore& settings) {
  OutsideProgramCommands c;
  auto read = [&](std::string_view key, std::string& value) {
    value = ReadProfileString(settings, kProgramsSection, key, value);
  };
  read("Lanzador", c.launcher);
  read("Pindlet", c.pindlet);
  read("Quorrel", c.quorrel);
  read("Ambrel", c.ambrel);
  read("Pes2Card", c.pes2card);
  read("Pes2Card Alternativo", c.pes2cardAlternative);
  return c;
}

std::optional<std::string> MerlowEditorPath(std::string_view design) {
  const bool drivePath = design.size() >= 2 && design[1] == ':';
  std::vector<std::string> parts = PathComponents(design);
  // The editors know their tree as c:\merlow: a local path is theirs when it lies in the folder
  // that stands for it here, whatever the case the path spells its folders in.
  const std::vector<std::string> tree =
      drivePath ? std::vector<std::string>{"c:", "merlow"} : PathComponents(ToLocalPath("C:\\merlow"));
  if (parts.size() <= tree.size()) return std::nullopt;
  for (size_t i = 0; i < tree.size(); ++i)
    if (AsciiLower(parts[i]) != AsciiLower(tree[i])) return std::nullopt;
  std::string path = drivePath ? parts[0] : std::string("C:");
  for (size_t i = drivePath ? 1 : tree.size() - 1; i < parts.size(); ++i) path += "\\" + parts[i];
  return path;
}

LaunchPlan PlanMerlowEdit(std::string_view currentDesign, const OutsideProgramCommands& commands) {
  LaunchPlan plan;
  const std::optional<std::string> inTree = MerlowEditorPath(currentDesign);
  if (!inTree) {
    plan.message = "Archivo no pertenece a un directorio del merlow";
    return plan;
  }
  const std::string& path = *inTree;
  const size_t cut = path.rfind('\\');
  const std::string folder = path.substr(0, cut + 1);
  const std::string name = path.substr(cut + 1);
  std::string last = folder.substr(0, folder.size() - 1);
  last = last.substr(last.rfind('\\'));
  if (last.size() > kLongestMerlowFolder + 1) {
    plan.message = "Directorio no valido, número de caracteres > 18";
    return plan;
  }
  const std::vector<std::string> arguments = {AsciiLower(path), folder, name, last,
                                              std::string(kMerlowEditorKey)};
  plan.attempts.push_back(Start(commands, commands.pindlet, "Pindlet", arguments));
  plan.attempts.push_back(Start(commands, commands.quorrel, "Quorrel", arguments));
  plan.attempts.push_back(Start(commands, commands.ambrel, "Ambrel", arguments));
  return plan;
}

LaunchPlan PlanPes2CardEdit(std::string_view currentDesign, const OutsideProgramCommands& commands) {
  LaunchPlan plan;
  const std::vector<std::string> arguments = {std::string(currentDesign)};
  plan.attempts.push_back(Start(commands, commands.pes2card, "LinkP2C", arguments));
  plan.attempts.push_back(Start(commands, commands.pes2cardAlternative, "LinkP2C", arguments));
  return plan;
}

std::string Pes2CardMissingMessage() {
  return "Error abriendo Pes2Card\nsi no está instalado puede entrar en la página:\n\n"
         "http://www.pes2card.com/\n\n"
         "y bajar esta aplicación que le permite\ngrabar tarjetas de memoria de maquinas "
         "domesticas\nVerifique que instaló Pes2Card-Español.exe";
}

std::vector<std::string> FindUnsentJobFiles(const std::string& machinesFolder) {
  std::vector<std::string> files;
  for (const std::string& machine : ListDirectory(machinesFolder, true)) {
    if (machine.empty() ||
        !std::all_of(machine.begin(), machine.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const std::string queue = JoinPath(machinesFolder, machine);
    for (const std::string& name : ListDirectory(queue)) {
      if (!IsWellFormedJobName(name) || GetJobStatus(name) != kPendingState) continue;
      std::string path = JoinPath(queue, name);
      if (FileExists(path)) files.push_back(std::move(path));
    }
  }
  return files;
}

}  // namespace tolv
