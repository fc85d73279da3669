#pragma once
// "Connected machines": the table of machine records, one row per numbered machine folder, where
// the user inserts, edits and removes machines. OK writes every row to the folder of its own
// machine number; nothing is renumbered, so each machine keeps its queue of jobs.
#include <wx/dialog.h>
#include <wx/menu.h>

#include <functional>
#include <map>
#include <string>

#include "ui/EditableListCtrl.h"
#include "workorders/MachineRecords.h"
#include "workorders/RecordTables.h"

namespace tolv {

class CMachinesDlg : public wxDialog {
 public:
  enum { kListId = 212, kInsertMachineId = 178, kRemoveMachineId = 177, kListeningNoteId = 179 };
  enum Column { kNumber = 0, kMaker = 1, kHeads = 2, kColors = 3, kProtocol = 4 };

  // `machinesFolder`: local path of the data root's machines folder.
  CMachinesDlg(wxWindow* parent, std::string machinesFolder);

  // Told the number of a machine whose folder was removed, so its queue tab can go too.
  void SetMachineRemovedHandler(std::function<void(int number)> handler) { m_onRemoved = std::move(handler); }
  // Replace the message boxes (tests answer them).
  void SetMessageHandlers(std::function<void(const wxString&)> tell, std::function<bool(const wxString&)> ask) {
    m_tell = std::move(tell);
    m_ask = std::move(ask);
  }

  CEditableListCtrl& List() { return *m_wndList; }
  const wxString& LastNumber() const { return m_strLastNumber; }

  void FillMachineList();
  void AddMachineRow(int number, const MachineRecord& shown);
  // The machine number of a row (its first column).
  int NumberOfRow(long row) const;
  // The record a row shows.
  MachineRecord RowRecord(long row) const;

  // "Remove a machine" is offered only for the last row, alone selected.
  bool CanRemoveSelected() const;
  wxMenu* BuildContextMenu() const;

  void OnInsertMachine();
  void OnRemoveMachine();
  wxArrayString OnGetCellChoices(int column) const;
  void OnCellEdited(long row, int column, const wxString& text);
  // Saves every row; true (and the dialog ends with OK) when all were saved.
  bool SaveAll();

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void ShowMenu();
  void Tell(const wxString& text);
  bool Ask(const wxString& text);

  std::string m_machinesFolder;
  // Each machine's address as last accepted, by machine number: a refused address puts it back,
  // so the machine keeps its route.
  std::map<int, wxString> m_acceptedAddress;
  wxString m_strLastNumber = "0";
  CEditableListCtrl* m_wndList = nullptr;
  std::function<void(int)> m_onRemoved;
  std::function<void(const wxString&)> m_tell;
  std::function<bool(const wxString&)> m_ask;
};

// The "New Machine ..." command: runs the dialog on the tables' machines folder and, when it ends
// with OK or removed a machine, reloads the machine folder names and the machine table. True
// then: the caller rebuilds the machines pane's queue tabs. `onRemoved` hears each machine whose folder was removed.
bool RunMachinesDialog(wxWindow* parent, RecordTables& tables, std::function<void(int number)> onRemoved);

}  // namespace tolv
