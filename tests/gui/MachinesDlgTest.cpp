/*
 * Tests for the connected-machines dialog against a temporary machines folder. Each test writes
 * numbered machine folders with a config.txt line of number, maker, two numeric fields and
 * address, then opens the dialog and drives it through its public calls. Messages, questions and
 * removals go to fixture handlers instead of real message boxes, so a test can read them and set
 * the answer to each question. Results are checked both in the list's cells and in the files the
 * dialog leaves on disk.
 */
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/menu.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/RecordTables.h"

using namespace tolv;
using tolv::testing::TempRoot;

namespace {

// Fixture state is fresh for each test. The handlers installed by Open fill these vectors, so they
// only see what happens after the dialog is constructed.
class MachinesDialog : public ::testing::Test {
 protected:
  TempRoot root;
  // Every test works under this folder inside the temporary root, which need not exist when a test
  // starts.
  std::string machines = root / "Mis Bordados 2026/Maquinas";
  std::vector<wxString> told;
  std::vector<wxString> asked;
  // Returned to every question the dialog asks, so a test can flip it between two removal
  // attempts.
  bool answer = true;
  // Machine numbers passed to the dialog's removal handler, in the order they were removed.
  std::vector<int> removed;

  // Creates the parent folders first so a nested path like "4/config.txt" works on an empty root.
  // A failed write ends only this helper, per gtest's rule for fatal assertions in void functions.
  void Write(const std::string& relative, const std::string& text) {
    std::string path = JoinPath(machines, relative);
    std::filesystem::create_directories(DirName(path));
    ASSERT_TRUE(WriteFileAtomic(path, text));
  }

  // The deleter calls Destroy instead of delete, as wx windows require, so the dialog is torn down
  // when the test's pointer goes out of scope.
  std::unique_ptr<CMachinesDlg, void (*)(CMachinesDlg*)> Open() {
    std::unique_ptr<CMachinesDlg, void (*)(CMachinesDlg*)> dlg(new CMachinesDlg(nullptr, machines),
                                                               [](CMachinesDlg* d) { d->Destroy(); });
    dlg->SetMessageHandlers([this](const wxString& t) { told.push_back(t); },
                            [this](const wxString& t) {
                              asked.push_back(t);
                              return answer;
                            });
    dlg->SetMachineRemovedHandler([this](int n) { removed.push_back(n); });
    return dlg;
  }

  static wxString Row(CMachinesDlg& dlg, long row) {
    wxString out;
    for (int c = 0; c < 5; ++c) out += dlg.List().GetItemText(row, c) + (c < 4 ? "|" : "");
    return out;
  }

  // Sets or clears the selected state on every row, so exactly one row stays selected. Passing -1
  // matches no row and clears them all.
  static void SelectOnly(CMachinesDlg& dlg, long row) {
    for (long r = 0; r < dlg.List().GetItemCount(); ++r)
      dlg.List().SetItemState(r, r == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  }
};

}  // namespace

// Rows follow numeric order, so 12 comes after 7. The folder "old" is not listed. Folder 7, which
// has no config.txt, shows the maker Desconocido and the default fields.
TEST_F(MachinesDialog, ListsEveryNumberedFolderByItsNumber) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("2/config.txt", "2 Barudan");  // short: the rest shows the defaults, not machine 1's values
  Write("4/config.txt", "4 Happy 1 15 COM11");
  Write("12/config.txt", "12 Tajima 4 9 COM12");
  std::filesystem::create_directories(machines + "/7");
  std::filesystem::create_directories(machines + "/old");

  auto dlg = Open();
  EXPECT_EQ(dlg->GetTitle(), "Connected machines");
  ASSERT_EQ(dlg->List().GetItemCount(), 5);
  EXPECT_EQ(Row(*dlg, 0), "1|Tajima|12|12|192.168.1.200");
  EXPECT_EQ(Row(*dlg, 1), "2|Barudan|1|1|Comm1");
  EXPECT_EQ(Row(*dlg, 2), "4|Happy|1|15|COM11");
  EXPECT_EQ(Row(*dlg, 3), "7|Desconocido|1|1|Comm1");
  EXPECT_EQ(Row(*dlg, 4), "12|Tajima|4|9|COM12");
  // LastNumber is the highest folder number, not the row count of 5.
  EXPECT_EQ(dlg->LastNumber(), "12");
  // Every row is selected when the dialog opens.
  EXPECT_EQ(dlg->List().GetSelectedItemCount(), 5);
}

TEST_F(MachinesDialog, CreatesAMissingMachinesFolder) {
  auto dlg = Open();
  EXPECT_EQ(dlg->List().GetItemCount(), 0);
  EXPECT_TRUE(DirectoryExists(machines));
  // With no folders at all, LastNumber reports "0".
  EXPECT_EQ(dlg->LastNumber(), "0");
}

TEST_F(MachinesDialog, OffersRemovalOnlyForTheLastRow) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("2/config.txt", "2 Tajima 12 12 192.168.1.201");
  auto dlg = Open();
  EXPECT_FALSE(dlg->CanRemoveSelected());  // all selected, the first is not the last
  SelectOnly(*dlg, 1);
  EXPECT_TRUE(dlg->CanRemoveSelected());
  std::unique_ptr<wxMenu> menu(dlg->BuildContextMenu());
  EXPECT_TRUE(menu->IsEnabled(CMachinesDlg::kRemoveMachineId));
  EXPECT_TRUE(menu->IsEnabled(CMachinesDlg::kInsertMachineId));
  EXPECT_EQ(menu->GetLabelText(CMachinesDlg::kInsertMachineId), "Insert new machine");
  SelectOnly(*dlg, 0);
  menu.reset(dlg->BuildContextMenu());
  EXPECT_FALSE(menu->IsEnabled(CMachinesDlg::kRemoveMachineId));
  // Row -1 leaves nothing selected, and removal is then unavailable.
  SelectOnly(*dlg, -1);
  EXPECT_FALSE(dlg->CanRemoveSelected());
}

// The new number is the highest existing one plus one, 4 + 1 = 5, not the row count plus one,
// which would be 3.
TEST_F(MachinesDialog, InsertsAfterTheHighestNumberAndSavesEachRowUnderItsOwnNumber) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("4/config.txt", "4 Happy 1 15 COM11");
  // Folder 4 also holds a job file, so saving must keep this machine under its own number.
  Write("4/NOP_1_1_1_000001_P_0_255_255_255_4_1_Lunes 05 Enero 2009_14 30_001_A_B_R.dst", "job");
  auto dlg = Open();
  dlg->OnInsertMachine();
  ASSERT_EQ(dlg->List().GetItemCount(), 3);
  EXPECT_EQ(dlg->List().GetItemText(2, 0), "5");
  EXPECT_EQ(dlg->LastNumber(), "5");
  dlg->List().SetItem(2, 1, "Brother");
  dlg->List().SetItem(2, 4, "COM15");
  ASSERT_TRUE(dlg->SaveAll());
  EXPECT_TRUE(told.empty());

  std::string text;
  ASSERT_TRUE(ReadFileText(machines + "/5/config.txt", text));
  EXPECT_EQ(text, "5 Brother 1 1 COM15");
  ASSERT_TRUE(ReadFileText(machines + "/4/config.txt", text));
  EXPECT_EQ(text, "4 Happy 1 15 COM11");  // not renumbered to 2
  EXPECT_FALSE(DirectoryExists(machines + "/2"));
  // Saving also writes a Desktop.ini whose icon path is built from the maker's name.
  ASSERT_TRUE(ReadFileText(machines + "/5/Desktop.ini", text));
  EXPECT_NE(text.find("IconFile=C:\\Tolvarine\\Iconos\\Brother.ico"), std::string::npos);

  // A fresh RecordTables loading the folder confirms the saved address can be read back.
  RecordTables tables(root / "Mis Bordados 2026");
  tables.LoadMachines();
  ASSERT_TRUE(tables.Machines().FindByNumber(5));
  EXPECT_EQ(tables.Machines().FindByNumber(5)->address, "COM15");
}

TEST_F(MachinesDialog, ResetsARejectedCellAndRefusesToSaveABadRow) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  auto dlg = Open();
  // The list is changed first and the edit callback follows, in the order a real cell edit
  // produces them.
  dlg->List().SetItem(0, 2, "1, 5");
  dlg->OnCellEdited(0, 2, "1, 5");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Invalid text entered. The text will be reset");
  // The rejected value is replaced by an empty cell, not by the previous "12".
  EXPECT_EQ(dlg->List().GetItemText(0, 2), "");
  dlg->OnCellEdited(0, 2, "12");
  // Any maker text is accepted without a message.
  dlg->OnCellEdited(0, 1, "any maker at all");
  EXPECT_EQ(told.size(), 1u);

  dlg->List().SetItem(0, 3, "9_1");  // would split the job file names of this machine
  // SaveAll refuses the whole save and says so once. The file on disk keeps its old line.
  EXPECT_FALSE(dlg->SaveAll());
  EXPECT_EQ(told.size(), 2u);
  std::string text;
  ASSERT_TRUE(ReadFileText(machines + "/1/config.txt", text));
  EXPECT_EQ(text, "1 Tajima 12 12 192.168.1.200");
}

TEST_F(MachinesDialog, OffersTheShopsPortsButNeverAListeningPortAndSaysWhy) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("4/config.txt", "4 Happy 1 15 COM11");  // stored before: still read as it is
  Write("5/config.txt", "5 Tajima 6 9 COM3");
  auto dlg = Open();
  EXPECT_EQ(dlg->List().GetItemText(1, CMachinesDlg::kProtocol), "COM11");
  // The port choices include COM1, COM9 and COM16 but none of COM10 to COM15.
  const wxArrayString ports = dlg->OnGetCellChoices(CMachinesDlg::kProtocol);
  EXPECT_NE(ports.Index("COM1"), wxNOT_FOUND);
  EXPECT_NE(ports.Index("COM9"), wxNOT_FOUND);
  EXPECT_NE(ports.Index("COM16"), wxNOT_FOUND);
  for (const char* listening : {"COM10", "COM11", "COM12", "COM13", "COM14", "COM15"})
    EXPECT_EQ(ports.Index(listening), wxNOT_FOUND) << listening;
  // The dialog carries a static note naming the excluded range.
  auto* note = dynamic_cast<wxStaticText*>(dlg->FindWindow(CMachinesDlg::kListeningNoteId));
  ASSERT_NE(note, nullptr);
  EXPECT_NE(note->GetLabel().Find("COM10 a COM15"), wxNOT_FOUND);

  // A listening port that still reaches the cell is refused with the reason.
  dlg->List().SetItem(0, CMachinesDlg::kProtocol, "COM12");
  dlg->OnCellEdited(0, CMachinesDlg::kProtocol, "COM12");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].Find("puerto de escucha"), wxNOT_FOUND);
  // The cell gets the address it had back, not a blank that would save as "Comm1".
  EXPECT_EQ(dlg->List().GetItemText(0, CMachinesDlg::kProtocol), "192.168.1.200");
  dlg->List().SetItem(0, CMachinesDlg::kProtocol, "COM16");
  dlg->OnCellEdited(0, CMachinesDlg::kProtocol, "COM16");
  EXPECT_EQ(told.size(), 1u);

  // A listening port typed over a machine's working port, or over an address accepted in this
  // dialog: refused, said, and the address it had kept.
  const std::pair<long, wxString> kept[] = {{2, "COM3"}, {0, "COM16"}};
  for (const auto& [row, address] : kept) {
    SCOPED_TRACE(address);
    const size_t toldBefore = told.size();
    dlg->List().SetItem(row, CMachinesDlg::kProtocol, "COM12");
    dlg->OnCellEdited(row, CMachinesDlg::kProtocol, "COM12");
    ASSERT_EQ(told.size(), toldBefore + 1);
    EXPECT_NE(told.back().Find("puerto de escucha"), wxNOT_FOUND);
    EXPECT_EQ(dlg->List().GetItemText(row, CMachinesDlg::kProtocol), address);
  }
  // The save writes the kept addresses, showing the refused COM12 never reached a file.
  ASSERT_TRUE(dlg->SaveAll());
  std::string text;
  ASSERT_TRUE(ReadFileText(machines + "/5/config.txt", text));
  EXPECT_EQ(text, "5 Tajima 6 9 COM3");
  ASSERT_TRUE(ReadFileText(machines + "/1/config.txt", text));
  EXPECT_EQ(text, "1 Tajima 12 12 COM16");
}

TEST_F(MachinesDialog, RemovesTheLastMachineButNeverItsJobs) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("2/config.txt", "2 Tajima 12 12 192.168.1.201");
  Write("2/Desktop.ini", "[.ShellClassInfo]\r\n");
  Write("12/config.txt", "12 Tajima 4 9 COM12");
  Write("12/RDY_1_1_1_000001_P_0_255_255_255_12_4_Lunes 05 Enero 2009_14 30_001_A_B_R.dst", "job");
  auto dlg = Open();

  SelectOnly(*dlg, 2);
  // A declined confirmation leaves the list as it was and reports no removal.
  answer = false;
  dlg->OnRemoveMachine();
  EXPECT_EQ(dlg->List().GetItemCount(), 3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Are you sure? \nAll records will be deleted from that machine.");

  answer = true;
  // Folder 12 still holds a job file, so its deletion fails with a message and its config stays.
  dlg->OnRemoveMachine();  // machine 12 still has a job
  EXPECT_EQ(dlg->List().GetItemCount(), 3);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].StartsWith("Directory could not be deleted\nPlease remove it manually\n\nDelete Patch:\n"));
  EXPECT_TRUE(FileExists(machines + "/12/config.txt"));
  EXPECT_TRUE(removed.empty());

  // Removing the row directly makes machine 2 the last row. Its folder holds only config.txt and
  // Desktop.ini, so it can be deleted.
  dlg->List().DeleteItem(2);  // as if machine 12 had been listed elsewhere
  SelectOnly(*dlg, 1);
  dlg->OnRemoveMachine();
  EXPECT_EQ(told.back(), "Directory removed");
  EXPECT_EQ(dlg->List().GetItemCount(), 1);
  EXPECT_FALSE(DirectoryExists(machines + "/2"));
  EXPECT_EQ(removed, std::vector<int>{2});
}

TEST_F(MachinesDialog, OffersTheChoicesOfEachColumn) {
  auto dlg = Open();
  EXPECT_EQ(dlg->OnGetCellChoices(0).size(), 0u);
  EXPECT_EQ(dlg->OnGetCellChoices(1).size(), 16u);
  EXPECT_EQ(dlg->OnGetCellChoices(1)[0], "Tajima");
  EXPECT_EQ(dlg->OnGetCellChoices(2).size(), 10u);
  EXPECT_EQ(dlg->OnGetCellChoices(3).size(), 9u);
  EXPECT_EQ(dlg->OnGetCellChoices(4).size(), 56u);
  EXPECT_TRUE(dlg->List().IsReadOnlyColumn(0));
  EXPECT_TRUE(dlg->List().IsComboColumn(4));
}

TEST_F(MachinesDialog, NewMachineCommandReloadsTheTablesOnOk) {
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  RecordTables tables(root / "Mis Bordados 2026");
  // Press OK once the modal loop runs, after inserting a machine.
  wxTheApp->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dlg = dynamic_cast<CMachinesDlg*>(w); dlg && dlg->IsModal()) {
        dlg->OnInsertMachine();
        // The address is never set, so it saves as the default "Comm1".
        dlg->List().SetItem(1, CMachinesDlg::kMaker, "Swf");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dlg->ProcessWindowEvent(ok);
      }
  });
  // After OK the tables are reloaded, so they see both machines.
  EXPECT_TRUE(RunMachinesDialog(nullptr, tables, nullptr));
  EXPECT_EQ(tables.MachineCount(), 2);
  ASSERT_TRUE(tables.Machines().FindByNumber(2));
  EXPECT_EQ(tables.Machines().FindByNumber(2)->model, "Swf");
  EXPECT_EQ(tables.Machines().FindByNumber(2)->address, "Comm1");
}

// The shop's last machine is never removed: a start that finds no machine folder ends, so the
// dialog says why and leaves the folder as it is. The choice stays offered, so that it can say so.
TEST_F(MachinesDialog, RefusesToRemoveTheShopsOnlyMachineAndSaysWhy) {
  const wxString onlyMachine = wxString::FromUTF8(
      "La máquina 1 es la única del taller y no se puede quitar: el taller necesita al menos una máquina.\n"
      "Agregue otra máquina antes de quitar esta.");
  auto read = [this](const std::string& relative) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(JoinPath(machines, relative), bytes, 4096)) return std::string("<none>");
    return std::string(bytes.begin(), bytes.end());
  };
  // Goes through the context menu's command event, the same path a user click takes, after
  // checking that the entry is enabled.
  auto chooseRemove = [](CMachinesDlg& dlg) {
    std::unique_ptr<wxMenu> menu(dlg.BuildContextMenu());
    EXPECT_TRUE(menu->IsEnabled(CMachinesDlg::kRemoveMachineId));
    wxCommandEvent remove(wxEVT_MENU, CMachinesDlg::kRemoveMachineId);
    remove.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(remove);
  };
  Write("1/config.txt", "1 Tajima 12 12 192.168.1.200");
  Write("1/Desktop.ini", "[.ShellClassInfo]\r\n");
  Write("2/config.txt", "2 Barudan 6 9 COM2");
  auto dlg = Open();

  // Machine 2 goes while machine 1 stays.
  SelectOnly(*dlg, 1);
  chooseRemove(*dlg);
  EXPECT_EQ(removed, std::vector<int>{2});
  ASSERT_EQ(dlg->List().GetItemCount(), 1);
  ASSERT_EQ(asked.size(), 1u);

  // Machine 1 is now the shop's only one: refused before any question, nothing touched.
  SelectOnly(*dlg, 0);
  chooseRemove(*dlg);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), onlyMachine);
  // The unchanged question count shows the refusal happens before any confirmation is asked.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(dlg->List().GetItemCount(), 1);
  EXPECT_EQ(removed, std::vector<int>{2});
  EXPECT_EQ(read("1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_EQ(read("1/Desktop.ini"), "[.ShellClassInfo]\r\n");
  ASSERT_EQ(ScanMachineFolders(machines).folders.size(), 1u);

  // A row inserted and never saved has no folder: taking it back leaves machine 1 alone.
  dlg->OnInsertMachine();
  chooseRemove(*dlg);
  EXPECT_EQ(dlg->List().GetItemCount(), 1);
  EXPECT_EQ(read("1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_EQ(removed, (std::vector<int>{2, 2}));
}
