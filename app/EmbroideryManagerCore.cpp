#include "app/EmbroideryManagerCore.h"

#include <cstdlib>
#include <optional>

#include "app/CommandLine.h"
#include "app/JobsLeftBehind.h"
#include "app/SettingsKeys.h"
#include "app/StartLeftovers.h"
#include "platform/TempFolder.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "platform/SerialDevices.h"
#include "workorders/FilingLeftovers.h"

namespace tolv {

CEmbroideryManagerCore::CEmbroideryManagerCore()
    : m_settings(std::make_unique<CMemorySettingsStore>()) {}

CEmbroideryManagerCore::~CEmbroideryManagerCore() = default;

int CEmbroideryManagerCore::CurrentYear(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  return local.tm_year + 1900;
}

void CEmbroideryManagerCore::StartUp(std::unique_ptr<ISettingsStore> settings,
                                     const std::vector<std::string>& arguments, int year) {
  if (settings) m_settings = std::move(settings);
  m_nGateway = ReadProfileInt(*m_settings, keys::kConnection, keys::kGateway, 1);
  const std::string shipped = ResourceFolder();
  if (shipped.empty()) m_problems.push_back(MissingResourcesMessage());
  // Before anything is made: what a start cut short left half made goes, and is made again whole.
  RemoveCutStartLeftovers(shipped);
  SeedProgramFolder(shipped, m_problems);
  m_bDataRootCreated = SeedDataRoot(year, *m_settings, m_problems);
  static_cast<CAppFolders&>(*this) = CAppFolders::ForYear(year);
  m_plannerOptions.Load(*m_settings);
  LoadCustomState(*m_settings);
  LoadSerialDevices(*m_settings);
  m_strDesignArgument = DesignPathFromArguments(arguments);
  m_bCommandLineMode = m_strDesignArgument.empty() ? 0 : 1;
  if (!m_bCommandLineMode)
    if (std::optional<JobsLeftBehind> left = FindJobsLeftBehind(year))
      m_strJobsLeftBehind = JobsLeftBehindMessage(*left, year);
  if (std::string error; !PrepareProcessTempFolder(error))
    m_problems.push_back("No se pudo crear la carpeta temporal: " + error);
  // Before anything lists the queues: a run killed while filing left half-made copies there.
  RemoveFilingLeftovers(m_strMachinesDir);
  m_bStarted = true;
}

void LoadSerialDevices(const ISettingsStore& settings) {
  LoadSerialDeviceMap(ReadProfileString(settings, keys::kSerialDevices, keys::kSerialDeviceMap, ""));
  // The environment names the devices of this run: it goes over the stored map.
  if (const char* map = std::getenv("TOLVARINE_SERIAL_MAP")) LoadSerialDeviceMap(map);
}

void CEmbroideryManagerCore::ShutDown() {
  if (!m_bStarted) return;
  m_bStarted = false;
  // In command-line mode, and when the start ended the run, nothing is saved.
  std::string message = m_bCommandLineMode || m_bEndedAtStart ? std::string() : SaveSettings();
  StopReceiving();
  RemoveProcessTempFolder();
  if (!message.empty()) m_problems.push_back(message);
}

bool CEmbroideryManagerCore::EndsForWantOfMachines(int machineTabs) const {
  if (machineTabs > 0 || m_bCommandLineMode || m_bDataRootCreated) return false;
  return DirectoryExists(m_strDataRoot);
}

std::string CEmbroideryManagerCore::SaveSettings() {
  m_plannerOptions.Save(*m_settings);
  std::string error;
  if (m_settings->Flush(error)) return {};
  return "No se pudieron guardar las opciones: " + error;
}

void CEmbroideryManagerCore::StopReceiving() {
  std::function<void()> stop = std::move(m_receive.stopReceiveThread);
  m_receive.stopReceiveThread = nullptr;
  if (stop) stop();
}

std::string CEmbroideryManagerCore::DeleteTemporaryDesigns() {
  std::string tempFolder = ProcessTempFolder();
  DeleteDesignFilesIn(tempFolder);
  if (DeleteDesignFilesIn(m_strInstallDir) < 0) return "No encontro el directorio";
  return {};
}

}  // namespace tolv
