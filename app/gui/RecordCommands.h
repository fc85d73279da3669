#pragma once
// The record tables in the main window: the machine, operator and client folders of the year's
// data root, the machine table and its settings copy, the caption prefix of a machine, and the
// "New Machine ...", "New Client..." and "New Operator ..." commands. What follows a change of
// the machines in the window (its queue tabs, the shown machine) is plugged in as a call.
#include <functional>
#include <string>

#include "workorders/RecordFolders.h"

class wxWindow;

namespace tolv {

class CEmbroideryManagerCore;
class CShopSession;

class CRecordCommands {
 public:
  // `window` is the parent of the dialogs and messages; `session` holds the record tables.
  CRecordCommands(wxWindow& window, CShopSession& session, CEmbroideryManagerCore& app);

  void BindCommands();

  // Each returns the number of records found. The operator and client loads also keep the
  // names' registry copy ("Operadores"/"Nombres", "Clientes"/"Nombres") when their folder was read.
  int LoadMachineFolders();
  int LoadOperators();
  int LoadClients();
  // The machine table from the machine folders; the registry copy ("Maquinas") follows it.
  void LoadMachines();
  int LoadMachineAddressList();
  // The caption prefix for a machine, found by its number.
  void GetMachineDescription(int machineNumber);
  // "New Machine ...": the machines dialog; on OK the machine folders and table are read again.
  void OnNewMachine();
  // After the machines dialog changed the machines (from the menu or from a work order): the
  // settings copy follows, then the window (machinesChanged).
  void OnMachinesChanged();
  // "New Client..." and "New Operator ...": a name asked for and registered as a record folder.
  void OnNewClient();
  void OnNewOperator();

  // The window follows changed machines: the queue tabs, the shown machine, the pending list.
  std::function<void()> machinesChanged;
  // How the user is told (message boxes unless set).
  std::function<void(const std::string&)> tell;

 private:
  void RegisterNewRecord(RecordKind kind);

  wxWindow& m_window;
  CShopSession& m_session;
  CEmbroideryManagerCore& m_app;
};

}  // namespace tolv
