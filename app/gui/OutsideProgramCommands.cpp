/*
 * Runs the main window's commands that start outside programs, open the help file and delete
 * unsent job files. Every message, question, status text and program start goes through the
 * injected hooks. The constructor fills the start and desktop-open hooks with the platform
 * launchers when none were given. currentDesign, helpFile and afterJobsDeleted are checked before
 * use, while setStatusText, tell and ask are called directly, so they must be set. Edit commands
 * build a plan from the stored outside-program settings and try its starts in order.
 */
#include "app/gui/OutsideProgramCommands.h"

#include "app/CommandIds.h"
#include "platform/FileAccess.h"

namespace tolv {

COutsideProgramCommands::COutsideProgramCommands(ISettingsStore& settings,
                                                 std::string machinesFolder, Hooks hooks)
    : m_settings(settings), m_machinesFolder(std::move(machinesFolder)), m_hooks(std::move(hooks)) {
  if (!m_hooks.start)
    m_hooks.start = [](const ProgramStart& s) { return StartProgram(s.program, s.arguments); };
  if (!m_hooks.openWithDesktop) m_hooks.openWithDesktop = OpenWithDesktop;
}

void COutsideProgramCommands::Bind(wxEvtHandler& handler) {
  // The bound handler copies `action`, because the parameter ends when this helper returns.
  auto on = [&handler](int id, std::function<void()> action) {
    handler.Bind(
        wxEVT_MENU, [action](wxCommandEvent&) { action(); }, WxCommandId(id));
  };
  on(cmd::kEditInMerlow, [this] { OnEditExternal(); });
  on(cmd::kEditOnPes2Card, [this] { OnEditPes2Card(); });
  on(cmd::kDeleteUnsentJobs, [this] { OnDeleteUnsent(); });
  on(cmd::kShowExtensions, [this] { OnShowExtensions(); });
  on(cmd::kHelp, [this] { OnHelp(); });
  // Edit-in-Merlow is enabled only when a current-design hook exists and returns a non-empty path.
  handler.Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        e.Enable(m_hooks.currentDesign && !m_hooks.currentDesign().empty());
      },
      WxCommandId(cmd::kEditInMerlow));
}

bool COutsideProgramCommands::StartFirst(const LaunchPlan& plan) {
  // Stops at the first start that succeeds; a plan with no attempts returns false.
  for (const ProgramStart& attempt : plan.attempts)
    if (m_hooks.start(attempt)) return true;
  return false;
}

void COutsideProgramCommands::OnEditExternal() {
  const std::string design = m_hooks.currentDesign ? m_hooks.currentDesign() : std::string();
  if (design.empty()) {
    m_hooks.setStatusText("Seleccione un bordado");
    return;
  }
  LaunchPlan plan = PlanMerlowEdit(design, LoadOutsideProgramCommands(m_settings));
  // A plan that carries a message is not tried: the message is shown in place of a start.
  if (!plan.message.empty()) {
    m_hooks.tell(plan.message);
    return;
  }
  if (!StartFirst(plan)) m_hooks.tell(std::string(kMerlowEditFailed));
}

void COutsideProgramCommands::OnEditPes2Card() {
  const std::string design = m_hooks.currentDesign ? m_hooks.currentDesign() : std::string();
  if (!StartFirst(PlanPes2CardEdit(design, LoadOutsideProgramCommands(m_settings))))
    m_hooks.tell(Pes2CardMissingMessage());
}

void COutsideProgramCommands::OnDeleteUnsent() {
  if (!DirectoryExists(m_machinesFolder)) {
    m_hooks.tell("No encontro el directorio");
    return;
  }
  const std::vector<std::string> files = FindUnsentJobFiles(m_machinesFolder);
  if (files.empty()) {
    m_hooks.tell("No hay órdenes de trabajo sin enviar.");
    return;
  }
  if (!m_hooks.ask("Se borrarán " + std::to_string(files.size()) +
                   " órdenes de trabajo sin enviar. ¿Desea continuar?"))
    return;
  // Deletion goes on past a failure and keeps each error. With 5 files and 2 failures, the message
  // counts 2 and lists both reasons.
  std::vector<std::string> failed;
  for (const std::string& file : files)
    if (FileResult gone = DeleteFile(file); !gone) failed.push_back(gone.error);
  // The refresh runs even after partial failures, so the lists show the files that are really
  // gone.
  if (m_hooks.afterJobsDeleted) m_hooks.afterJobsDeleted();
  if (!failed.empty()) {
    std::string text = "No se pudieron borrar " + std::to_string(failed.size()) + " archivos:\n";
    for (const std::string& why : failed) text += why + "\n";
    m_hooks.tell(text);
  } else {
    m_hooks.setStatusText("Órdenes sin enviar borradas: " + std::to_string(files.size()));
  }
}

void COutsideProgramCommands::OnShowExtensions() { m_hooks.tell(std::string(kExtensionsAlwaysShown)); }

void COutsideProgramCommands::OnHelp() {
  const std::string helpFile = m_hooks.helpFile ? m_hooks.helpFile() : std::string();
  if (!FileExists(helpFile)) {
    m_hooks.tell("No se encontró el archivo de ayuda " + helpFile);
    return;
  }
  if (LaunchResult opened = m_hooks.openWithDesktop(helpFile); !opened)
    m_hooks.tell("No se pudo abrir la ayuda: " + opened.error);
}

}  // namespace tolv
