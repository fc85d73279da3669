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

  // Opens the design named on the command line (already read, with its companions in `buffers`)
  // in a new work order and returns when that dialog closes. Filled by the work-order dialog;
  // until then the command line only reads the design.
  std::function<void(CEmbroideryDesign& design, CDesignBuffers& buffers, const std::string& path)>
      m_openDesignInWorkOrder;
  // The planner document applies the options to its views here.
  std::function<void(const CPlannerOptions&)> m_applyPlannerOptions;

 private:
  void OnAppAbout(wxCommandEvent& event);
  void OnViewDetails(wxCommandEvent& event);
  void OnUpdateViewDetails(wxUpdateUIEvent& event);
  void ReportProblems();
  int RunCommandLineMode();
  void RunSelfTest();

  std::unique_ptr<COpenModalDialogs> m_modalDialogs;
  wxTimer m_closeRetry;
};

}  // namespace tolv
