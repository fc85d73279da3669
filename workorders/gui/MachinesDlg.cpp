/*
 * Shows one editable row per numbered machine folder, with maker, heads, colors and address picked
 * from combo lists. Edits are checked cell by cell as they are made. Removing a machine deletes
 * its folder on disk at once, while OK checks every row before any machine's record is written.
 * Messages and questions go to handlers set by the owner, or to message boxes when none is set.
 * RunMachinesDialog runs the dialog modally and reloads the record tables whenever the machines
 * may have changed.
 */
#include "workorders/gui/MachinesDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

#include "platform/LenientNumber.h"
#include "workorders/MachineRoute.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

// Conversions between UTF-8 std::string and wxString, used for every cell read and written.
wxString Wx(const std::string& utf8) { return wxString::FromUTF8(utf8); }
std::string Utf8(const wxString& text) { return text.utf8_string(); }

wxArrayString ToArray(const std::vector<std::string>& list) {
  wxArrayString out;
  for (const std::string& s : list) out.Add(Wx(s));
  return out;
}

}  // namespace

CMachinesDlg::CMachinesDlg(wxWindow* parent, std::string machinesFolder)
    : wxDialog(parent, wxID_ANY, "Connected machines", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_machinesFolder(std::move(machinesFolder)) {
  m_wndList = new CEditableListCtrl(this, kListId, wxDefaultPosition, wxSize(440, 240),
                                    wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_wndList->InsertColumn(kNumber, "Number", wxLIST_FORMAT_LEFT, 80);
  m_wndList->InsertColumn(kMaker, "Maker", wxLIST_FORMAT_LEFT, 80);
  m_wndList->InsertColumn(kHeads, "Heads", wxLIST_FORMAT_CENTRE, 80);
  m_wndList->InsertColumn(kColors, "Colors", wxLIST_FORMAT_CENTRE, 80);
  m_wndList->InsertColumn(kProtocol, "Protocol", wxLIST_FORMAT_LEFT, 100);
  // The number is assigned by the dialog, so its column cannot be edited; every other column
  // offers a combo list taken from OnGetCellChoices.
  m_wndList->SetReadOnlyColumn(kNumber, true);
  for (int c = kMaker; c <= kProtocol; ++c) m_wndList->MarkComboColumn(c, true);
  // Typed cell text is limited to digits and dots.
  m_wndList->SetValidChars("0123456789.");
  m_wndList->EnableComboVScroll(true);
  m_wndList->SetChoicesProvider([this](int column) { return OnGetCellChoices(column); });
  m_wndList->SetCellEditedHandler(
      [this](long row, int column, const wxString& text) { OnCellEdited(row, column, text); });

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndList, 1, wxEXPAND | wxALL, 8);
  sizer->Add(new wxStaticText(this, wxID_ANY,
                              "To insert machine, use the right mouse button, select insert new machine, "
                              "configure it by filling the fieds."),
             0, wxLEFT | wxRIGHT, 8);
  sizer->Add(new wxStaticText(this, wxID_ANY, "Each KT3 device must be programmed with specific IP."), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
  sizer->Add(new wxStaticText(this, kListeningNoteId, Wx(kListeningPortsNote)), 0, wxALL, 8);
  sizer->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(sizer);

  // The context menu comes up over rows and over the empty list alike (where a first machine is
  // inserted).
  m_wndList->Bind(wxEVT_CONTEXT_MENU, &CMachinesDlg::OnContextMenu, this);
  Bind(wxEVT_MENU, &CMachinesDlg::OnMenu, this, kInsertMachineId);
  Bind(wxEVT_MENU, &CMachinesDlg::OnMenu, this, kRemoveMachineId);
  Bind(wxEVT_BUTTON, &CMachinesDlg::OnOk, this, wxID_OK);

  FillMachineList();
}

void CMachinesDlg::Tell(const wxString& text) {
  // A handler set by the owner takes the message; otherwise it goes to a message box titled with
  // the dialog's caption.
  if (m_tell) m_tell(text);
  else TellUser(text.utf8_string(), this, GetTitle().utf8_string(), 0);
}

bool CMachinesDlg::Ask(const wxString& text) {
  // Routed like Tell: the owner's handler answers when set, otherwise a question box does.
  if (m_ask) return m_ask(text);
  return AskUser(text.utf8_string(), this, GetTitle().utf8_string());
}

void CMachinesDlg::FillMachineList() {
  m_wndList->DeleteAllItems();
  // A missing machines folder is created, and the list stays empty.
  if (!DirectoryExists(m_machinesFolder)) {
    MakeDirectories(m_machinesFolder);
    return;
  }
  // Every numbered folder gets a row, by number; a folder without config.txt shows the defaults.
  for (const MachineFolder& folder : ScanMachineFolders(m_machinesFolder).folders)
    AddMachineRow(folder.number, WithDialogDefaults(folder.record));
}

void CMachinesDlg::AddMachineRow(int number, const MachineRecord& shown) {
  // The new row is selected and focused, and its address is remembered as the last accepted one
  // for that machine number; OnCellEdited puts that address back after a bad edit.
  m_strLastNumber = wxString::Format("%d", number);
  long row = m_wndList->InsertItem(m_wndList->GetItemCount(), m_strLastNumber);
  m_wndList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_wndList->SetItem(row, kMaker, Wx(shown.model));
  m_wndList->SetItem(row, kHeads, Wx(shown.heads));
  m_wndList->SetItem(row, kColors, Wx(shown.colors));
  m_wndList->SetItem(row, kProtocol, Wx(shown.address));
  m_acceptedAddress[number] = Wx(shown.address);
}

int CMachinesDlg::NumberOfRow(long row) const { return LenientDecimal(Utf8(m_wndList->GetItemText(row, kNumber))); }

MachineRecord CMachinesDlg::RowRecord(long row) const {
  MachineRecord r;
  r.number = NumberOfRow(row);
  // The text is rebuilt from the parsed number, so whatever the cell held, it is saved in plain
  // decimal form.
  r.numberText = std::to_string(r.number);
  r.model = Utf8(m_wndList->GetItemText(row, kMaker));
  r.heads = Utf8(m_wndList->GetItemText(row, kHeads));
  r.colors = Utf8(m_wndList->GetItemText(row, kColors));
  r.address = Utf8(m_wndList->GetItemText(row, kProtocol));
  return r;
}

bool CMachinesDlg::CanRemoveSelected() const {
  long first = m_wndList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // Only the last row may be removed. With three rows, a selection on row 2 gives 2 + 1 == 3, but
  // one on row 0 does not; with no selection the result is -1 and removal is refused.
  return first >= 0 && first + 1 == m_wndList->GetItemCount();
}

wxMenu* CMachinesDlg::BuildContextMenu() const {
  auto* menu = new wxMenu;
  menu->Append(kInsertMachineId, "Insert new machine");
  menu->Append(kRemoveMachineId, "Remove a machine");
  menu->Enable(kRemoveMachineId, CanRemoveSelected());
  return menu;
}

void CMachinesDlg::ShowMenu() {
  // The menu belongs to this function and is deleted once PopupMenu returns, which happens only
  // after the menu is dismissed.
  std::unique_ptr<wxMenu> menu(BuildContextMenu());
  PopupMenu(menu.get());
}

void CMachinesDlg::OnContextMenu(wxContextMenuEvent&) { ShowMenu(); }

void CMachinesDlg::OnMenu(wxCommandEvent& event) {
  if (event.GetId() == kInsertMachineId) OnInsertMachine();
  else if (event.GetId() == kRemoveMachineId && CanRemoveSelected()) OnRemoveMachine();
}

void CMachinesDlg::OnInsertMachine() {
  // One past the highest number shown: never the number of a machine that already exists.
  int highest = 0;
  for (long row = 0; row < m_wndList->GetItemCount(); ++row) highest = std::max(highest, NumberOfRow(row));
  // Every row is deselected first because AddMachineRow selects the new row, which leaves it the
  // only selection. With an empty list the new machine is number 1.
  for (long row = 0; row < m_wndList->GetItemCount(); ++row) m_wndList->SetItemState(row, 0, wxLIST_STATE_SELECTED);
  MachineRecord empty;
  AddMachineRow(highest + 1, empty);
  m_wndList->EnsureVisible(m_wndList->GetItemCount() - 1);
}

void CMachinesDlg::OnRemoveMachine() {
  long row = m_wndList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0) return;
  int number = NumberOfRow(row);
  // Said before the question: the answer could change nothing.
  if (std::string problem = MachineRemovalProblem(m_machinesFolder, number); !problem.empty()) {
    Tell(Wx(problem));
    return;
  }
  if (!Ask("Are you sure? \nAll records will be deleted from that machine.")) return;
  // The in-place editor is closed before the row it may be editing is deleted.
  m_wndList->EndEditing();
  FileResult removed = RemoveMachineFolder(m_machinesFolder, number);
  if (!removed) {
    // The folder still holds jobs: the machine stays, row and tab included.
    Tell(Wx(removed.error));
    return;
  }
  Tell("Directory removed");
  // The row goes only after its folder is gone, and the owner's handler then learns the machine
  // number.
  m_wndList->DeleteItem(row);
  if (m_onRemoved) m_onRemoved(number);
}

wxArrayString CMachinesDlg::OnGetCellChoices(int column) const {
  switch (column) {
    case kMaker: return ToArray(MachineMakerChoices());
    case kHeads: return ToArray(MachineHeadChoices());
    case kColors: return ToArray(MachineColorChoices());
    case kProtocol: return ToArray(MachineAddressChoices());
    default: return {};
  }
}

void CMachinesDlg::OnCellEdited(long row, int column, const wxString& text) {
  if (column == kProtocol) {
    // Addresses are checked first; a bad one puts back the last address accepted for that machine.
    if (std::string problem = MachineAddressProblem(Utf8(text)); !problem.empty()) {
      Tell(Wx(problem));
      // Not blank: a blank address is saved as the default one, and the machine would lose its route.
      m_wndList->SetItem(row, column, m_acceptedAddress[NumberOfRow(row)]);
      return;
    }
  }
  // Every column, addresses that passed included, must also pass the general cell check; only an
  // address that passes both is stored as accepted.
  if (IsAcceptableMachineCell(column, Utf8(text))) {
    if (column == kProtocol) m_acceptedAddress[NumberOfRow(row)] = text;
    return;
  }
  Tell("Invalid text entered. The text will be reset");
  // Text that fails the cell check is cleared.
  m_wndList->SetItem(row, column, wxString());
}

bool CMachinesDlg::SaveAll() {
  // An open edit is finished first, so its text is in the row before the rows are read.
  m_wndList->EndEditing();
  // Check every row before writing any, so a bad row leaves all folders as they were.
  std::vector<MachineRecord> records;
  for (long row = 0; row < m_wndList->GetItemCount(); ++row) {
    // Blank cells take the dialog's defaults before the check, as rows loaded from folders do.
    MachineRecord r = WithDialogDefaults(RowRecord(row));
    if (std::string problem = MachineRecordProblem(r); !problem.empty()) {
      Tell(Wx(problem));
      return false;
    }
    records.push_back(std::move(r));
  }
  // A write error stops at that record and is shown; the records before it are already written.
  for (const MachineRecord& r : records) {
    if (FileResult saved = SaveMachineRecord(m_machinesFolder, r); !saved) {
      Tell(Wx(saved.error));
      return false;
    }
  }
  return true;
}

void CMachinesDlg::OnOk(wxCommandEvent&) {
  // When the save fails, the dialog stays open with its rows unchanged.
  if (SaveAll()) EndModal(wxID_OK);
}

bool RunMachinesDialog(wxWindow* parent, RecordTables& tables, std::function<void(int number)> onRemoved) {
  CMachinesDlg dlg(parent, tables.FolderOf(RecordKind::Machines));
  bool removed = false;
  // The handler notes that a removal happened and passes the number on to the caller's handler, if
  // there is one.
  dlg.SetMachineRemovedHandler([&removed, onRemoved = std::move(onRemoved)](int number) {
    removed = true;
    if (onRemoved) onRemoved(number);
  });
  // A removal is done on disk at once: a dialog then cancelled has still changed the machines.
  if (dlg.ShowModal() != wxID_OK && !removed) return false;
  // The tables are reloaded after OK or after any removal; the result is false only when the
  // dialog was cancelled with nothing removed.
  tables.LoadMachineFolders();
  tables.LoadMachines();
  return true;
}

}  // namespace tolv
