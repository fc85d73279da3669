// The main window's record tables: machine, operator and client folders, the machine table and
// the "New Machine ..." command.
#include "app/EmbroideryManagerCore.h"
#include "app/MachineSettings.h"
#include "app/SettingsKeys.h"
#include "app/gui/MainFrame.h"
#include "app/gui/SelfTest.h"
#include "workorders/RecordRegistration.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/gui/NewRecordDlg.h"

namespace tolv {

int CMainFrame::LoadMachineFolders() {
  CShopRecords& shop = m_session.Records();
  int count = shop.m_records.LoadMachineFolders();
  shop.m_nMachines = shop.m_records.MachineCount();
  return count;
}

int CMainFrame::LoadOperators() {
  RecordTables& records = m_session.Records().m_records;
  int count = records.LoadOperators();
  // A folder that could not be read leaves the stored list as it was.
  if (records.OperatorsWereRead())
    m_app.Settings().WriteString(keys::kOperators, keys::kNames, records.OperatorNameList());
  return count;
}

int CMainFrame::LoadClients() {
  RecordTables& records = m_session.Records().m_records;
  int count = records.LoadClients();
  if (records.ClientsWereRead())
    m_app.Settings().WriteString(keys::kClients, keys::kNames, records.ClientNameList());
  return count;
}

void CMainFrame::LoadMachines() {
  RecordTables& records = m_session.Records().m_records;
  records.LoadMachines();
  // Keep the registry copy in step with the folders, so that next year's data root starts with
  // these machines even before a work order lists them.
  StoreMachineRegistryCopy(m_app.Settings(), records.Machines());
}

int CMainFrame::LoadMachineAddressList() {
  return m_session.Records().m_records.LoadMachineAddressList();
}

void CMainFrame::GetMachineDescription(int machineNumber) {
  CShopRecords& shop = m_session.Records();
  shop.m_strCaptionPrefix = shop.m_records.GetMachineDescription(machineNumber);
}

void CMainFrame::OnNewMachine() {
  CShopRecords& shop = m_session.Records();
  bool changed = RunMachinesDialog(this, shop.m_records, [](int) {
    // A removed machine's tab goes with the rebuild below.
  });
  if (changed) OnMachinesChanged();
}

void CMainFrame::OnMachinesChanged() {
  CShopRecords& shop = m_session.Records();
  // The dialog read the machine folders and the table again: the tabs follow them, and the
  // settings copy follows at once, so the close writes the machines added or removed.
  shop.m_nMachines = shop.m_records.MachineCount();
  StoreMachineRegistryCopy(m_app.Settings(), shop.m_records.Machines());
  CreateMachineTabs();
  ShowActiveMachine();
  // A new machine's jobs count as pending (and late) from now on, not from the next start.
  m_plannerJobs.RebuildPendingJobs();
}

void CMainFrame::OnNewClient() { RegisterNewRecord(RecordKind::Clients); }

void CMainFrame::OnNewOperator() { RegisterNewRecord(RecordKind::Operators); }

void CMainFrame::RegisterNewRecord(RecordKind kind) {
  std::string name;
  if (!AskNewRecordName(this, kind, name)) return;
  RecordTables& records = m_session.Records().m_records;
  // The same registration as the work order's buttons; the tables follow at the next load.
  TellUser(RegisterRecord(records.FolderOf(kind), kind, name).message, this);
}

}  // namespace tolv
