// The main window's record tables: machine, operator and client folders, the machine table and
// the "New Machine ..." command.
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/gui/MainFrame.h"
#include "workorders/gui/MachinesDlg.h"

namespace tolv {

int CMainFrame::LoadMachineFolders() {
  int count = m_records.LoadMachineFolders();
  m_nMachines = m_records.MachineCount();
  return count;
}

int CMainFrame::LoadOperators() {
  int count = m_records.LoadOperators();
  // A folder that could not be read leaves the stored list as it was.
  if (m_records.OperatorsWereRead())
    m_app.Settings().WriteString(keys::kOperators, keys::kNames, m_records.OperatorNameList());
  return count;
}

int CMainFrame::LoadClients() {
  int count = m_records.LoadClients();
  if (m_records.ClientsWereRead())
    m_app.Settings().WriteString(keys::kClients, keys::kNames, m_records.ClientNameList());
  return count;
}

void CMainFrame::LoadMachines() {
  m_records.LoadMachines();
  // Keep the registry copy in step with the folders, so that next year's data root starts with
  // these machines even before a work order lists them.
  MachineRegistryCopy copy = RegistryCopyOf(m_records.Machines());
  ISettingsStore& settings = m_app.Settings();
  WriteProfileInt(settings, keys::kMachines, keys::kMachineCount, copy.highestNumber);
  for (const auto& [number, line] : copy.lines) settings.WriteString(keys::kMachines, number, line);
}

int CMainFrame::LoadMachineAddressList() { return m_records.LoadMachineAddressList(); }

void CMainFrame::GetMachineDescription(int machineNumber) {
  m_strCaptionPrefix = m_records.GetMachineDescription(machineNumber);
}

void CMainFrame::OnNewMachine() {
  bool changed = RunMachinesDialog(this, m_records, [](int) {
    // A removed machine's tab goes with the rebuild below.
  });
  if (!changed) return;
  // The dialog read the machine folders and the table again: the tabs follow them.
  m_nMachines = m_records.MachineCount();
  CreateMachineTabs();
  ShowActiveMachine();
}

}  // namespace tolv
