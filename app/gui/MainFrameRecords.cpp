// The main window's record tables: machine, operator and client folders, the machine table and
// the "New Machine ..." command.
#include "app/EmbroideryManagerCore.h"
#include "app/MachineSettings.h"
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
  StoreMachineRegistryCopy(m_app.Settings(), m_records.Machines());
}

int CMainFrame::LoadMachineAddressList() { return m_records.LoadMachineAddressList(); }

void CMainFrame::GetMachineDescription(int machineNumber) {
  m_strCaptionPrefix = m_records.GetMachineDescription(machineNumber);
}

void CMainFrame::OnNewMachine() {
  bool changed = RunMachinesDialog(this, m_records, [](int) {
    // The machines pane drops the removed machine's queue tab here once it is in the program.
  });
  if (!changed) return;
  // The dialog read the machine folders and the table again; the machines pane rebuilds its
  // queue tabs from them once it is in the program. The settings copy follows at once, so the
  // close writes the machines added or removed.
  m_nMachines = m_records.MachineCount();
  StoreMachineRegistryCopy(m_app.Settings(), m_records.Machines());
}

}  // namespace tolv
