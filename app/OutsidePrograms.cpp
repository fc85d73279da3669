#include "app/OutsidePrograms.h"

#include <algorithm>
#include <cctype>

#include "app/SettingsStore.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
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

LaunchPlan PlanMerlowEdit(std::string_view currentDesign, const OutsideProgramCommands& commands) {
  LaunchPlan plan;
  std::string path(currentDesign);
  std::replace(path.begin(), path.end(), '/', '\\');
  const size_t cut = path.rfind('\\');
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  std::string last = folder.empty() ? std::string() : folder.substr(0, folder.size() - 1);
  if (size_t slash = last.rfind('\\'); slash != std::string::npos) last = last.substr(slash);

  const std::string lower = AsciiLower(path);
  // Whole components: "c:\merlowx\a.dst" is not in the editors' tree.
  if (lower.rfind("c:\\merlow\\", 0) != 0) {
    plan.message = "Archivo no pertenece a un directorio del merlow";
    return plan;
  }
  if (last.size() > kLongestMerlowFolder + 1) {
    plan.message = "Directorio no valido, número de caracteres > 18";
    return plan;
  }
  const std::vector<std::string> arguments = {lower, folder, name, last,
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
