#pragma once
// The display-free half of the application object: the folders, the settings, the option
// integers, the planner options and the flags the listening side shares with the main window.
// The windows' application object (CEmbroideryManagerApp) derives from it, so every part of the
// program reads these under the names it knows (m_strThreadsDir, m_bSound, m_bReceiving ...).
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFolders.h"
#include "app/AppOptions.h"
#include "planner/PlannerOptions.h"
#include "platform/SettingsStore.h"

namespace tolv {

// The listening side (the six virtual ports and the receive thread) plugs in here: the main
// window's receive commands set these, so without a main window they stay empty and start-up
// skips them.
struct CReceiveHooks {
  std::function<void()> openListeningPorts;  // COM110 to COM115
  std::function<void()> startReceiveThread;
  std::function<void()> stopReceiveThread;  // before the application object goes
};

// Fills the map from serial port names ("COM5") to this machine's devices: the stored map
// ("Puertos Serie"/"Dispositivos", "COM5=/dev/ttyUSB0,...") first, then TOLVARINE_SERIAL_MAP.
void LoadSerialDevices(const ISettingsStore& settings);

// What a start says when its machines pane has no machine to show, before it ends.
inline constexpr const char* kNoMachineToShowMessage = "Archivo no se encuentra, por favor reinstale el Tolvarine.";

class CEmbroideryManagerCore : public CAppFolders, public CAppOptions {
 public:
  CEmbroideryManagerCore();
  virtual ~CEmbroideryManagerCore();
  CEmbroideryManagerCore(const CEmbroideryManagerCore&) = delete;
  CEmbroideryManagerCore& operator=(const CEmbroideryManagerCore&) = delete;

  // The start-up steps that need no window, in their order: the settings, the gateway, the
  // program folder, the year's data root, the folder paths, the planner options, the option
  // integers, the serial devices, the command-line mode and this run's temporary folder.
  // Whatever cannot be done is described in StartupProblems() and the defaults stay; nothing
  // here ends the program.
  void StartUp(std::unique_ptr<ISettingsStore> settings, const std::vector<std::string>& arguments,
               int year);
  // The steps after the main window closed: planner options saved, receive thread stopped,
  // temporary folder removed, settings written. In command-line mode, and after a start that
  // ended the run, nothing is saved.
  void ShutDown();

  ISettingsStore& Settings() { return *m_settings; }
  const std::vector<std::string>& StartupProblems() const { return m_problems; }
  void ReportProblem(std::string text) { m_problems.push_back(std::move(text)); }

  // The current year, as the data root is chosen.
  static int CurrentYear(std::time_t now = std::time(nullptr));

  // Whether a start whose machines pane made `machineTabs` queue tabs ends there, saying
  // kNoMachineToShowMessage and saving nothing. Only a data root that was there before this start
  // and holds no machine does so. A first start of the year's data root goes on: one made now
  // without a machine (the settings keep none), or one that could not be made (start-up says
  // why), opens the window with an empty machines pane, where "New Machine ..." adds the first.
  bool EndsForWantOfMachines(int machineTabs) const;

  // Writes the settings file now (the planner options with it), while the main window can still
  // tell the user; the message to show when it could not be written, else empty.
  std::string SaveSettings();

  // Stops the receive thread once: the main window's close does it before the window goes, so the
  // thread never hands a design to a destroyed window; the shut-down makes sure of it.
  void StopReceiving();

  // Deletes the ".dst" files of the program folder at close; the message to show when the
  // program folder is missing, else empty.
  std::string DeleteTemporaryDesigns();

  // --- state other parts share -----------------------------------------------------------
  CPlannerOptions m_plannerOptions;
  std::atomic<int> m_bReceiving{0};  // set by the receive thread while bytes arrive
  std::atomic<int> m_nReceivePort{0};  // the listening port that delivered the last design
  int m_bDetails = 0;
  int m_bCommandLineMode = 0;
  int m_nGateway = 1;
  bool m_bDataRootCreated = false;
  bool m_bEndedAtStart = false;  // the start ended the run: the shut-down saves nothing
  std::string m_strDesignArgument;  // the design named on the command line, case kept
  std::string m_strHelpFile;        // the help file in the program folder
  // What the start tells the user of the pending jobs last year's data root still holds; empty
  // when it holds none, and in command-line mode.
  std::string m_strJobsLeftBehind;
  CReceiveHooks m_receive;

 private:
  std::unique_ptr<ISettingsStore> m_settings;
  std::vector<std::string> m_problems;
  bool m_bStarted = false;
};

}  // namespace tolv
