#pragma once
// The application object: starts the program, runs the command-line mode and ends the program.
// Its display-free half (folders, settings, options, shared flags) is CEmbroideryManagerCore.
#include <wx/app.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

#include "app/EmbroideryManagerCore.h"

namespace tolv {

class CMainFrame;
class CEmbroideryDesign;
struct CDesignBuffers;
class COpenModalDialogs;
class CProgramDriver;

// The exit code of a command-line run whose design could not be opened.
inline constexpr int kExitDesignNotOpened = 2;

class CEmbroideryManagerApp : public wxApp, public CEmbroideryManagerCore {
 public:
  CEmbroideryManagerApp();
  ~CEmbroideryManagerApp() override;

  static CEmbroideryManagerApp* Instance();

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

  // Closes the main window as the user would, once no modal dialog is open over it (the session
  // ending or an interrupt does so).
  void CloseMainWindowWhenFree();

  // Applies the planner options to the planner views; nothing when `apply` is false.
  void ApplyPlannerOptions(bool apply);

  // The main window: null until it exists, never changed afterwards.
  CMainFrame* m_pMainFrame = nullptr;

  // The planner document applies the options to its views here.
  std::function<void(const CPlannerOptions&)> m_applyPlannerOptions;

 private:
  void OnAppAbout(wxCommandEvent& event);
  void OnViewDetails(wxCommandEvent& event);
  void OnUpdateViewDetails(wxUpdateUIEvent& event);
  void ReportProblems();
  void RegisterFileTypesOnce();
  int RunCommandLineMode();
  // The start found no machine to show: says so (after what start-up could not do) and marks the
  // run as ended.
  void EndForWantOfMachines();
  void RunSelfTest();

  std::unique_ptr<COpenModalDialogs> m_modalDialogs;
  // Only with TOLVARINE_DRIVER set: the tests' driver of the running program.
  std::unique_ptr<CProgramDriver> m_driver;
  wxTimer m_closeRetry;
};

}  // namespace tolv
