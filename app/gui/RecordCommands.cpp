#include "app/gui/RecordCommands.h"

#include <wx/window.h>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/MachineSettings.h"
#include "app/ShopSession.h"
#include "app/gui/SelfTest.h"
#include "workorders/RecordNameLists.h"
#include "workorders/RecordRegistration.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/gui/NewRecordDlg.h"

namespace tolv {

CRecordCommands::CRecordCommands(wxWindow& window, CShopSession& session, CEmbroideryManagerCore& app)
    : m_window(window), m_session(session), m_app(app) {}

void CRecordCommands::BindCommands() {
  m_window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNewMachine(); }, WxCommandId(cmd::kNewMachine));
  m_window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNewClient(); }, WxCommandId(cmd::kNewClient));
  m_window.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNewOperator(); }, WxCommandId(cmd::kNewOperator));
}

int CRecordCommands::LoadMachineFolders() {
  CShopRecords& shop = m_session.Records();
  int count = shop.m_records.LoadMachineFolders();
  shop.m_nMachines = shop.m_records.MachineCount();
  return count;
}

int CRecordCommands::LoadOperators() {
  return LoadRecordNames(m_session.Records().m_records, RecordKind::Operators, m_app.Settings());
}

int CRecordCommands::LoadClients() {
  return LoadRecordNames(m_session.Records().m_records, RecordKind::Clients, m_app.Settings());
}

void CRecordCommands::LoadMachines() {
  RecordTables& records = m_session.Records().m_records;
  records.LoadMachines();
  // Keep the registry copy in step with the folders, so that next year's data root starts with
  // these machines even before a work order lists them.
  StoreMachineRegistryCopy(m_app.Settings(), records.Machines());
}

int CRecordCommands::LoadMachineAddressList() {
  return m_session.Records().m_records.LoadMachineAddressList();
}

void CRecordCommands::GetMachineDescription(int machineNumber) {
  CShopRecords& shop = m_session.Records();
  shop.m_strCaptionPrefix = shop.m_records.GetMachineDescription(machineNumber);
}

void CRecordCommands::OnNewMachine() {
  CShopRecords& shop = m_session.Records();
  bool changed = RunMachinesDialog(&m_window, shop.m_records, [](int) {
    // A removed machine's tab goes with the rebuild that follows.
  });
  if (changed) OnMachinesChanged();
}

void CRecordCommands::OnMachinesChanged() {
  CShopRecords& shop = m_session.Records();
  // The dialog read the machine folders and the table again: the tabs follow them, and the
  // settings copy follows at once, so the close writes the machines added or removed.
  shop.m_nMachines = shop.m_records.MachineCount();
  StoreMachineRegistryCopy(m_app.Settings(), shop.m_records.Machines());
  if (machinesChanged) machinesChanged();
}

void CRecordCommands::OnNewClient() { RegisterNewRecord(RecordKind::Clients); }

void CRecordCommands::OnNewOperator() { RegisterNewRecord(RecordKind::Operators); }

void CRecordCommands::RegisterNewRecord(RecordKind kind) {
  std::string name;
  if (!AskNewRecordName(&m_window, kind, name)) return;
  RecordTables& records = m_session.Records().m_records;
  // The same registration as the work order's buttons; the tables follow at the next load.
  const std::string said = RegisterRecord(records.FolderOf(kind), kind, name).message;
  if (tell) tell(said);
  else TellUser(said, &m_window);
}

}  // namespace tolv
