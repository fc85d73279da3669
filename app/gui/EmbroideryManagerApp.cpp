#include "app/gui/EmbroideryManagerApp.h"

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <execinfo.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/CommandIds.h"
#include "app/DirectoryList.h"
#include "app/FileTypeRegistration.h"
#include "app/gui/AboutBox.h"
#include "app/gui/MainFrame.h"
#include "app/gui/ProgramDriver.h"
#include "platform/SettingsStore.h"
#include "workorders/HoopPictures.h"
#include "app/gui/SelfTest.h"
#include "app/gui/WorkOrderRunner.h"
#include "app/gui/WxSettingsStore.h"
#include "app/CompanyData.h"
#include "colours/ThreadStock.h"
#include "colours/gui/StockThreadsBar.h"
#include "designs/EmbroideryDesign.h"
#include "platform/MemoryTuning.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/JobFiles.h"
#include "workorders/RecordTables.h"
#include "workorders/SendsUnderWay.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

CEmbroideryManagerApp* g_app = nullptr;

std::vector<std::string> Arguments(const wxCmdLineArgsArray& argv, int argc) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i].utf8_str());
  return out;
}

// A self-test never waits on an assertion box: it fails at once.
void FailSelfTestOnAssert(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "assertion %s failed in %s (%s:%d): %s\n",
               static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
               static_cast<const char*>(file.utf8_str()), line,
               static_cast<const char*>(msg.utf8_str()));
  // Where it was met, for the test that meets one: the toolkit's own frames often say more than
  // the assertion does.
  void* frames[64];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), 2);
  std::_Exit(70);
}

// The session ending, or an interrupt, closes the main window as the user would, so that the
// layout, the options and the folder list are kept. Runs from the event loop, not the signal.
void CloseOnSignal(int) {
  if (CEmbroideryManagerApp* app = CEmbroideryManagerApp::Instance())
    app->CallAfter([app] { app->CloseMainWindowWhenFree(); });
}

// In command-line mode the work order is the only window: the session's end leaves it as its
// Cancel button would.
void CancelWorkOrderOnSignal(int) {
  if (CEmbroideryManagerApp* app = CEmbroideryManagerApp::Instance())
    app->CallAfter([] {
      if (CWorkOrderDlg* dialog = RunningWorkOrder()) dialog->WorkOrder()->OnExit();
      else StopTransfers();  // the order was sent and its design is still going out
    });
}

}  // namespace

// Counts the modal dialogs and message boxes open: the main window is not closed from under one.
class COpenModalDialogs : public wxModalDialogHook {
 public:
  int m_nOpen = 0;

 protected:
  int Enter(wxDialog*) override {
    ++m_nOpen;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { --m_nOpen; }
};

CEmbroideryManagerApp::CEmbroideryManagerApp()
    : m_modalDialogs(std::make_unique<COpenModalDialogs>()), m_closeRetry(this) {
  g_app = this;
  SetAppName("tolvarine");
  SetVendorName("Vel&Mora");
}

CEmbroideryManagerApp::~CEmbroideryManagerApp() {
  if (g_app == this) g_app = nullptr;
}

CEmbroideryManagerApp* CEmbroideryManagerApp::Instance() { return g_app; }

bool CEmbroideryManagerApp::OnInit() {
  KeepFreedMemoryForDesigns();
  if (IsSelfTest()) {
    wxSetAssertHandler(FailSelfTestOnAssert);
    // The toolkit's own errors and warnings would open a box of their own: they go to standard
    // error with every other message.
    delete wxLog::SetActiveTarget(new wxLogStderr);
  }
  // Settings and paths: the year's data root, the folders, the planner options, the mode.
  std::vector<std::string> problems;
  auto settings = OpenSettingsFile(SettingsFilePath(), problems);
  StartUp(std::move(settings), Arguments(argv, argc), CurrentYear());
  for (std::string& problem : problems) ReportProblem(std::move(problem));
  if (m_bCommandLineMode) {
    // A design opened from the file manager starts this mode: it registers as the window does.
    RegisterFileTypesOnce();
    return true;  // OnRun opens the design; no main window is shown
  }

  Bind(wxEVT_MENU, &CEmbroideryManagerApp::OnAppAbout, this, WxCommandId(cmd::kAbout));
  Bind(wxEVT_MENU, &CEmbroideryManagerApp::OnViewDetails, this, WxCommandId(cmd::kDetails));
  Bind(wxEVT_UPDATE_UI, &CEmbroideryManagerApp::OnUpdateViewDetails, this,
       WxCommandId(cmd::kDetails));

  // The main window with every pane and its timers.
  auto* frame = new CMainFrame(*this);
  if (!frame->IsCreated()) {
    frame->Destroy();
    ShutDown();  // this run's temporary folder goes; the program then ends
    return false;
  }
  // A data root that holds no machine leaves the window nothing to show: the run ends here, saying
  // so, and saves nothing. A first start of the year's data root goes on (see the rule).
  if (EndsForWantOfMachines(frame->MachinesBar() ? frame->MachinesBar()->TabCount() : 0)) {
    frame->Destroy();
    EndForWantOfMachines();
    return true;  // OnRun ends the run at once
  }
  m_pMainFrame = frame;
  SetTopWindow(frame);
  // After the main window is built: the splash shows before the desktop's tools are run.
  RegisterFileTypesOnce();
  m_strHelpFile =
      JoinPath(m_strInstallDir, FindEntryIgnoringCase(m_strInstallDir, "tolvarine.chm"));
  ApplyPlannerOptions(true);
  // A missing or empty stock file leaves the stock holding the basic colours.
  frame->StockBar()->RebuildStockPalette();
  // The explorer shows its last folder; the machines pane fills its active queue once the window
  // shows.
  frame->ShowExplorerFolder();
  CShopSession& session = frame->Session();
  session.Records().m_strMachineLabel = "Maquina";
  session.Records().m_strCurrentMachine = '1';
  session.Records().m_strCaptionPrefix =
      "Nombre del Operador: " + session.Records().m_strCurrentMachine;
  session.Explorer().m_astrExplorerFolders = LoadDirectoryList(Settings());
  frame->LoadExplorerHistory();
  frame->Records().LoadMachines();

  frame->Show();
  // Sends an earlier run left under way (killed, or the power went): their jobs are offered back
  // before the queue and the planner are filled.
  CDiskJobFiles jobFiles;
  OfferInterruptedSends(
      SendsUnderWayFolder(ProgramFolder()), session.Records().m_records.FolderOf(RecordKind::Machines), jobFiles,
      [frame](const std::string& q) { return AskUser(q, frame); },
      [frame](const std::string& text) { TellUser(text, frame); });
  frame->ShowActiveMachine(false);  // the active queue and the planner, refilled; the welcome stays
  frame->PlannerJobs().RebuildPendingJobs();
  frame->TimerWork().ShiftLateJob(0);
  // Then the listening side starts, last, once every pane exists.
  if (m_receive.openListeningPorts) m_receive.openListeningPorts();
  m_bReceiving = 0;
  if (m_receive.startReceiveThread) m_receive.startReceiveThread();

  m_modalDialogs->Register();
  // Bound by its id: any other timer's event that no window took ends up here too.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseMainWindowWhenFree(); }, m_closeRetry.GetId());
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, CloseOnSignal);

  if (IsSelfTest()) CallAfter([this] { RunSelfTest(); });
  m_driver = CProgramDriver::StartIfAsked(frame);
  CallAfter([this] { ReportProblems(); });
  // Once per start: last year's pending jobs are not this year's planner's.
  if (!m_strJobsLeftBehind.empty())
    CallAfter([this] { TellUser(m_strJobsLeftBehind, m_pMainFrame, "Tolvarine", wxICON_INFORMATION); });
  return true;
}

int CEmbroideryManagerApp::OnRun() {
  if (m_bEndedAtStart) return 0;
  if (m_bCommandLineMode) return RunCommandLineMode();
  return wxApp::OnRun();
}

void CEmbroideryManagerApp::EndForWantOfMachines() {
  m_bEndedAtStart = true;
  // What start-up could not do comes first: it may be why no machine is there.
  std::string text;
  for (const std::string& problem : StartupProblems()) text += problem + "\n";
  TellUser(text + kNoMachineToShowMessage);
}

int CEmbroideryManagerApp::RunCommandLineMode() {
  for (const std::string& problem : StartupProblems())
    std::fprintf(stderr, "%s\n", problem.c_str());
  // The path keeps its case: it is the file to open.
  const std::string path = ToLocalPath(m_strDesignArgument);
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  if (!design.OpenFile(path, buffers)) {
    // Opened from the file manager, the user would otherwise see nothing happen: the true reason
    // goes to a message box and to standard error, and the run ends as failed.
    std::string why = design.LastError().empty() ? "no se pudo leer" : design.LastError();
    std::string message = "No se pudo abrir el diseño \"" + path + "\": " + why;
    std::fprintf(stderr, "%s\n", message.c_str());
    if (!IsSelfTest()) TellUser(message, nullptr, "Tolvarine", wxICON_ERROR);
    return kExitDesignNotOpened;
  }
  // A companion that is there but no file (a folder, a pipe) was skipped: the user hears why.
  if (!design.CompanionError().empty()) std::fprintf(stderr, "%s\n", design.CompanionError().c_str());
  // The main window stays hidden (it is never made): only the work order for the design shows,
  // and the program ends when it closes. Nothing of this run is saved.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) SetSignalHandler(signal, CancelWorkOrderOnSignal);
  RecordTables records(m_strDataRoot);
  CThreadStock stock;
  stock.SetThreadsDir(m_strThreadsDir);
  stock.LoadAtStart();
  // The colours of the order are named after the stock's threads, as in the running program: a
  // shop without a stock file works with the basic colours.
  stock.RebuildStockPalette();
  CCompanyData company;
  company.Read(Settings());
  WorkOrderHost host(nullptr, records, stock, Settings(), buffers, *this);
  host.stitchPrice = company.m_dStitchPrice;
  host.threadCost = company.m_dThreadCost;
  HoopLists hoops = BuildHoopLists(m_strHoopsDir, m_strInstallDir);
  hoops.imagesFolder = m_strImagesDir;
  host.hoops = &hoops;
  host.status = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  m_driver = CProgramDriver::StartIfAsked(nullptr);
  RunWorkOrder(host, NewWorkOrderFor(path));
  // Nothing else runs in this mode: the program ends once the design has gone out.
  WaitForTransfers();
  return 0;
}

int CEmbroideryManagerApp::OnExit() {
  m_closeRetry.Stop();
  m_driver.reset();
  SelfTestLine("exit: planner options and settings");
  size_t before = StartupProblems().size();
  ShutDown();
  // The window is gone: what could not be saved goes to standard error.
  for (size_t i = before; i < StartupProblems().size(); ++i)
    std::fprintf(stderr, "%s\n", StartupProblems()[i].c_str());
  return wxApp::OnExit();
}

void CEmbroideryManagerApp::RegisterFileTypesOnce() {
  // Once per user: later starts leave the user's own choices of handler alone.
  const std::string executable(wxStandardPaths::Get().GetExecutablePath().utf8_str());
  auto result = tolv::RegisterFileTypesOnce(Settings(), UserDataFolder(), executable);
  if (!result) return;
  for (const std::string& note : result->notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!result->ok) std::fprintf(stderr, "%s\n", result->error.c_str());  // tried again at the next start
  if (!result->Done()) return;
  // Kept in the settings file at once, not only when the window closes: the command-line mode,
  // which the file manager starts, saves nothing else, and the next design opened from there must
  // not take back a default the user has chosen since.
  std::string error;
  if (!UpdateSettingsFile(SettingsFilePath(), RememberFileTypesRegistered, error))
    std::fprintf(stderr, "No se pudo guardar el registro de los tipos de archivo: %s\n", error.c_str());
}

void CEmbroideryManagerApp::ApplyPlannerOptions(bool apply) {
  if (apply && m_applyPlannerOptions) m_applyPlannerOptions(m_plannerOptions);
}

void CEmbroideryManagerApp::ReportProblems() {
  const auto& problems = StartupProblems();
  if (problems.empty()) return;
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  TellUser(text, m_pMainFrame);
}

void CEmbroideryManagerApp::CloseMainWindowWhenFree() {
  wxWindow* frame = m_pMainFrame;
  if (!frame || !wxTopLevelWindows.Find(frame) || wxPendingDelete.Member(frame)) return;
  if (m_modalDialogs->m_nOpen > 0) {
    m_closeRetry.StartOnce(500);  // the dialog's owner answers it first
    return;
  }
  frame->Close();
}

void CEmbroideryManagerApp::RunSelfTest() {
  for (const std::string& line : m_pMainFrame->DescribeParts()) SelfTestLine(line);
  if (!SelfTestKeepsWindow()) m_pMainFrame->Close();
}

void CEmbroideryManagerApp::OnAppAbout(wxCommandEvent&) {
  CAboutDlg about(m_pMainFrame);
  about.ShowModal();
}

void CEmbroideryManagerApp::OnViewDetails(wxCommandEvent&) {
  m_bDetails = !m_bDetails;
  if (m_pMainFrame) m_pMainFrame->SetDesignViewStyle(m_bDetails ? 0 : 1);
}

void CEmbroideryManagerApp::OnUpdateViewDetails(wxUpdateUIEvent& event) {
  event.Check(m_bDetails != 0);
}

}  // namespace tolv
