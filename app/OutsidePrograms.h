#pragma once
// What the commands that hand work to other programs start, with which arguments, and what they
// tell the user when they cannot. The earlier editors and the card writer are programs of another
// system: their commands are settings, so a shop can run them through a compatibility layer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class ISettingsStore;

// One way to start an outside program: the program to run and the argument vector it gets.
struct ProgramStart {
  std::string program;
  std::vector<std::string> arguments;
};

// A command's plan: the starts to try in order (the first that starts wins), or the message that
// stops it before anything is started.
struct LaunchPlan {
  std::vector<ProgramStart> attempts;
  std::string message;
};

// The number the earlier editors are started with, the same for all three.
inline constexpr std::string_view kMerlowEditorKey = "4728301956014823";

// The stored command of an outside program ("Programas Externos"/name): its default is the path
// the program has on its own system; the optional launcher ("Lanzador", e.g. "wine") goes in
// front of every program's path.
struct OutsideProgramCommands {
  std::string launcher;
  std::string pindlet = "C:\\merlow\\pindlet.exe";
  std::string quorrel = "C:\\merlow\\Quorrel.exe";
  std::string ambrel = "C:\\merlow\\ambrel.exe";
  std::string pes2card = "C:\\Archivos de Programa\\Computerservice SSHSBV\\LinkP2C.exe";
  std::string pes2cardAlternative = "C:\\Program Files\\Computerservice SSHSBV\\LinkP2C.exe";
};
OutsideProgramCommands LoadOutsideProgramCommands(const ISettingsStore& settings);

// The design's path as the earlier editors name it ("C:\merlow\flores\rosa.dst"), when it lies
// inside their tree: a stored path under c:\merlow, or a local one under the folder that stands
// for it. Folder names are compared whole and whatever their case. Nothing otherwise.
std::optional<std::string> MerlowEditorPath(std::string_view design);

// "Editing in Merlow": the current design in the first of the earlier editors that starts. Only a
// design inside their tree in a folder whose name has at most 18 characters is handed over.
LaunchPlan PlanMerlowEdit(std::string_view currentDesign, const OutsideProgramCommands& commands);
inline constexpr std::string_view kMerlowEditFailed = "Error abriendo Merlow";

// "Edit on Pes2Card": the current design in the card writer, from either of its install folders.
LaunchPlan PlanPes2CardEdit(std::string_view currentDesign, const OutsideProgramCommands& commands);
// Shown when neither start works.
std::string Pes2CardMissingMessage();

// Help > "If the system is slow ...": the pending job files of the year's machine queues: files
// whose names are well-formed job names in the "NOP" state, in each numbered machine folder.
std::vector<std::string> FindUnsentJobFiles(const std::string& machinesFolder);

// Help > "show extensions": the desktop always shows them.
inline constexpr std::string_view kExtensionsAlwaysShown =
    "Este sistema siempre muestra las extensiones de los archivos: no hace falta cambiar nada.";

}  // namespace tolv
