#pragma once
// The main window's commands that hand work to other programs: the earlier editors, the card
// writer, the help viewer; and the two Help commands for unsent jobs and file extensions.
#include <wx/event.h>

#include <functional>
#include <string>
#include <vector>

#include "app/OutsidePrograms.h"
#include "platform/ProcessLaunch.h"

namespace tolv {

class ISettingsStore;

class COutsideProgramCommands {
 public:
  struct Hooks {
    std::function<std::string()> currentDesign;               // the design picked last
    std::function<std::string()> helpFile;                    // the help file's local path
    std::function<void(const std::string&)> setStatusText;    // the status line
    std::function<void(const std::string&)> tell;             // a message box
    std::function<bool(const std::string&)> ask;              // a yes/no question
    std::function<void()> afterJobsDeleted;                   // pending list and planner again
    std::function<LaunchResult(const ProgramStart&)> start;   // starts a program
    std::function<LaunchResult(const std::string&)> openWithDesktop;
  };

  COutsideProgramCommands(ISettingsStore& settings, std::string machinesFolder, Hooks hooks);

  // Binds the commands on `handler` (the main window).
  void Bind(wxEvtHandler& handler);

  void OnEditExternal();
  void OnEditPes2Card();
  void OnDeleteUnsent();
  void OnShowExtensions();
  void OnHelp();

 private:
  // The first start of the plan that works; false when none did.
  bool StartFirst(const LaunchPlan& plan);

  ISettingsStore& m_settings;
  std::string m_machinesFolder;
  Hooks m_hooks;
};

}  // namespace tolv
