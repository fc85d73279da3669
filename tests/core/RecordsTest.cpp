#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"
#include "workorders/MachineRecords.h"
#include "workorders/RecordFolders.h"
#include "workorders/RecordNameLists.h"
#include "workorders/RecordNames.h"
#include "workorders/RecordTables.h"

using namespace tolv;
using tolv::testing::TempRoot;

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(DirName(path));
  ASSERT_TRUE(WriteFileAtomic(path, text));
}

std::string ReadText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadFileText(path, text)) << path;
  return text;
}

class Records : public ::testing::Test {
 protected:
  TempRoot root;
  std::string data = root / "Mis Bordados 2026";
  std::string machines = data + "/Maquinas";
  RecordTables tables{data};

  void AddMachine(int number, const std::string& line) {
    WriteText(machines + "/" + std::to_string(number) + "/config.txt", line);
  }
};

}  // namespace

TEST(RecordNames, RefusesNamesThatBreakFoldersOrJobNames) {
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "Club_Norte", "tab\there", std::string("nul\0x", 5),
                          "bell\x07", "c1\xC2\x85", "a:b", "a?b", "Ana;Juan", " lead", "trail ", "dot.",
                          std::string(41, 'x'), "日本"}) {
    EXPECT_FALSE(RecordNameProblem(bad).empty()) << bad;
  }
  for (const std::string& good : std::vector<std::string>{"Ana", "Club Norte", "José Peña", "Turno A", "O'Brien & Hijos", std::string(40, 'x'),
                           std::string(20, 'x') + std::string(10, 'x') + "ñññññññññá"}) {
    EXPECT_EQ(RecordNameProblem(good), "") << good;
  }
}

TEST(RecordNames, ReadsMachineFolderNumbers) {
  EXPECT_EQ(MachineNumberFromFolderName("1"), 1);
  EXPECT_EQ(MachineNumberFromFolderName("12"), 12);
  EXPECT_EQ(MachineNumberFromFolderName("01"), 0);
  EXPECT_EQ(MachineNumberFromFolderName("old"), 0);
  EXPECT_EQ(MachineNumberFromFolderName("-1"), 0);
  EXPECT_EQ(MachineNumberFromFolderName(""), 0);
}

TEST_F(Records, LoadsOperatorsAndTheirNameList) {
  for (const char* name : {"Pedro", "Ana", "Luis", ".hidden"})
    std::filesystem::create_directories(data + "/Operadores/" + name);
  WriteText(data + "/Operadores/notes.txt", "plain files are not records");
  EXPECT_EQ(tables.LoadOperators(), 3);
  EXPECT_EQ(tables.Operators(), (std::vector<std::string>{"Ana", "Luis", "Pedro"}));
  EXPECT_TRUE(tables.OperatorsWereRead());
  EXPECT_EQ(tables.OperatorNameList(), "Ana;Luis;Pedro;");

  std::filesystem::remove(data + "/Operadores/Luis");
  EXPECT_EQ(tables.LoadOperators(), 2);
  EXPECT_EQ(tables.Operators(), (std::vector<std::string>{"Ana", "Pedro"}));
}

// Every load keeps the settings' copy of the names in step with the folders, an empty folder
// too; a folder that was missing or cannot be read leaves the stored list alone, and a new year's
// data root is seeded from what was stored.
TEST_F(Records, LoadingTheNamesKeepsTheirSettingsCopy) {
  CMemorySettingsStore settings;
  settings.WriteString(keys::kOperators, keys::kNames, "Viejo;");
  settings.WriteString(keys::kClients, keys::kNames, "Antiguo;");
  // Missing folders are made and the stored lists stay.
  EXPECT_EQ(LoadRecordNames(tables, RecordKind::Operators, settings), 0);
  EXPECT_EQ(LoadRecordNames(tables, RecordKind::Clients, settings), 0);
  EXPECT_EQ(StoredNameList(settings, RecordKind::Operators), "Viejo;");
  EXPECT_EQ(StoredNameList(settings, RecordKind::Clients), "Antiguo;");

  for (const char* name : {"Pedro", "Ana", "Luis"}) std::filesystem::create_directories(data + "/Operadores/" + name);
  EXPECT_EQ(LoadRecordNames(tables, RecordKind::Operators, settings), 3);
  EXPECT_EQ(ReadProfileString(settings, keys::kOperators, keys::kNames, ""), "Ana;Luis;Pedro;");
  // The clients' folder is there now, with nobody in it: the list follows it.
  EXPECT_EQ(LoadRecordNames(tables, RecordKind::Clients, settings), 0);
  EXPECT_EQ(StoredNameList(settings, RecordKind::Clients), "");

  if (::geteuid() != 0) {  // root reads any folder
    ::chmod((data + "/Operadores").c_str(), 0);
    EXPECT_EQ(LoadRecordNames(tables, RecordKind::Operators, settings), 0);
    ::chmod((data + "/Operadores").c_str(), 0755);
    EXPECT_EQ(StoredNameList(settings, RecordKind::Operators), "Ana;Luis;Pedro;");
  }

  // Nothing stored yet: the defaults a first start seeds.
  CMemorySettingsStore fresh;
  EXPECT_EQ(StoredNameList(fresh, RecordKind::Operators), "Juan;");
  EXPECT_EQ(StoredNameList(fresh, RecordKind::Clients), "Boutique;");
}

TEST_F(Records, CreatesAMissingKindFolderAndLoadsNothing) {
  EXPECT_EQ(tables.LoadClients(), 0);
  EXPECT_FALSE(tables.ClientsWereRead());
  EXPECT_TRUE(DirectoryExists(data + "/Clientes"));
  EXPECT_EQ(tables.LoadClients(), 0);
  EXPECT_TRUE(tables.ClientsWereRead());
  EXPECT_EQ(tables.ClientNameList(), "");
}

TEST_F(Records, LoadsMoreThanTwoHundredClients) {
  for (int i = 0; i < 205; ++i) std::filesystem::create_directories(data + "/Clientes/c" + std::to_string(i));
  EXPECT_EQ(tables.LoadClients(), 205);
}

TEST_F(Records, ReadsExistingFoldersWhateverTheirNames) {
  // Folders made by hand or by an older version are still read, even with names one could not type.
  std::filesystem::create_directories(data + "/Clientes/Club_Norte");
  EXPECT_EQ(tables.LoadClients(), 1);
  EXPECT_EQ(tables.Clients().front(), "Club_Norte");
}

TEST(NameLists, SplitAndJoin) {
  EXPECT_EQ(JoinNameList({"A", "B", "C"}), "A;B;C;");
  EXPECT_EQ(SplitNameList("A;B;C;"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(SplitNameList("Juan;Pedro"), (std::vector<std::string>{"Juan", "Pedro"}));
  EXPECT_TRUE(SplitNameList("").empty());
}

TEST_F(Records, RecreatesFoldersFromANameListRefusingBadNames) {
  RecordCreation made = CreateRecordFolders(data + "/Clientes", "Boutique;../escape;Club_Norte;;Ana");
  EXPECT_EQ(made.created, (std::vector<std::string>{"Boutique", "Ana"}));
  EXPECT_EQ(made.refused.size(), 2u);
  EXPECT_TRUE(DirectoryExists(data + "/Clientes/Boutique"));
  EXPECT_FALSE(DirectoryExists(data + "/escape"));
  EXPECT_FALSE(DirectoryExists(data + "/Clientes/Club_Norte"));
}

TEST(MachineConfig, ParsesTokensAndLeavesMissingOnesEmpty) {
  MachineRecord full = ParseMachineConfig("12 Tajima 4 9 COM12", 12);
  EXPECT_EQ(full.numberText, "12");
  EXPECT_EQ(full.model, "Tajima");
  EXPECT_EQ(full.heads, "4");
  EXPECT_EQ(full.colors, "9");
  EXPECT_EQ(full.address, "COM12");
  EXPECT_EQ(full.extra, "");
  EXPECT_EQ(MachineLabel(full), "12 <Tajima>  COM12");
  EXPECT_EQ(MachineNumberFromLabel(MachineLabel(full)), 12);
  EXPECT_EQ(MachineDescription(full), "Número de la Maquina: 12    Modelo: Tajima    Cabezas: 4    Colores: 9");
  EXPECT_EQ(FormatMachineRecordLine(full), "12 Tajima 4 9 COM12");

  MachineRecord shortOne = ParseMachineConfig("3 Barudan\r\n", 3);
  EXPECT_EQ(shortOne.model, "Barudan");
  EXPECT_EQ(shortOne.heads, "");
  EXPECT_EQ(shortOne.address, "");
  MachineRecord six = ParseMachineConfig("1 Happy 2 6 192.168.0.201 extra", 1);
  EXPECT_EQ(six.extra, "extra");
  EXPECT_EQ(ParseMachineConfig("1 Se\xF1or 1 1 COM10", 1).model, "Señor");  // Windows-1252 on disk
}

TEST(MachineConfig, DesktopIniPointsAtTheMakersIcon) {
  EXPECT_EQ(MachineIconIniText("Tajima"),
            "[.ShellClassInfo]\r\nIconFile=C:\\Tolvarine\\Iconos\\Tajima.ico\r\nIconIndex=0\r\n");
}

TEST_F(Records, ScansNumberedFoldersByNumberWithGaps) {
  AddMachine(1, "1 Tajima 12 12 192.168.1.200");
  AddMachine(2, "2 Barudan 6 9 COM10");
  AddMachine(4, "4 Happy 1 15 COM11");
  AddMachine(12, "12 Tajima 4 9 COM12");
  std::filesystem::create_directories(machines + "/old");
  std::filesystem::create_directories(machines + "/.trash");
  std::filesystem::create_directories(machines + "/7");  // no config.txt
  WriteText(machines + "/9/Config.TXT", "9 Swf 1 1 COM13");  // not the exact name

  MachineScan scan = ScanMachineFolders(machines);
  ASSERT_TRUE(scan.listed);
  std::vector<int> numbers;
  for (const MachineFolder& f : scan.folders) numbers.push_back(f.number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 7, 9, 12}));

  tables.LoadMachines();
  const MachineTable& table = tables.Machines();
  EXPECT_EQ(table.Size(), 4u);
  ASSERT_TRUE(table.FindByNumber(12));
  EXPECT_EQ(table.FindByNumber(12)->address, "COM12");
  ASSERT_TRUE(table.FindByNumber(4));
  EXPECT_EQ(table.FindByNumber(4)->model, "Happy");
  EXPECT_EQ(table.FindByNumber(1)->heads, "12");
  EXPECT_EQ(table.FindByNumber(3), nullptr);
  EXPECT_EQ(table.FindByNumber(7), nullptr);
  EXPECT_EQ(table.FindByNumber(9), nullptr);

  MachineRegistryCopy copy = RegistryCopyOf(table);
  EXPECT_EQ(copy.highestNumber, 12);
  ASSERT_EQ(copy.lines.size(), 4u);
  EXPECT_EQ(copy.lines[2], (std::pair<std::string, std::string>{"4", "4 Happy 1 15 COM11"}));

  EXPECT_EQ(tables.LoadMachineFolders(), 6);
  EXPECT_EQ(tables.MachineFolderNames(), (std::vector<std::string>{"1", "2", "4", "7", "9", "12"}));
  EXPECT_EQ(tables.LoadMachineAddressList(), 4);
  EXPECT_EQ(tables.MachineLabels().back(), "12 <Tajima>  COM12");
  EXPECT_EQ(tables.GetMachineDescription(2), "Número de la Maquina: 2    Modelo: Barudan    Cabezas: 6    Colores: 9");
  EXPECT_EQ(tables.GetMachineDescription(3), "");
}

TEST_F(Records, KeepsMoreMachinesThanAnyFixedTable) {
  for (int n = 1; n <= 25; ++n) AddMachine(n, std::to_string(n) + " Tajima 1 12 COM" + std::to_string(n + 9));
  tables.LoadMachines();
  EXPECT_EQ(tables.Machines().Size(), 25u);
  ASSERT_TRUE(tables.Machines().FindByNumber(25));
  EXPECT_EQ(tables.Machines().FindByNumber(25)->address, "COM34");
  EXPECT_EQ(tables.LoadMachineFolders(), 25);
  EXPECT_EQ(tables.MachineFolderNames()[9], "10");  // by number, not "1", "10", "11", ...
}

TEST_F(Records, FindsTheKindFolderWhateverItsCase) {
  AddMachine(3, "3 Swf 1 1 COM10");
  std::filesystem::rename(machines, data + "/maquinas");
  tables.LoadMachines();
  EXPECT_TRUE(tables.Machines().FindByNumber(3));
  EXPECT_EQ(tables.FolderOf(RecordKind::Machines), data + "/maquinas");
}

TEST_F(Records, CreatesOneRecordFolderOnlyForAGoodName) {
  std::string clients = data + "/Clientes";
  EXPECT_TRUE(CreateRecordFolder(clients, "Club Norte"));
  EXPECT_TRUE(DirectoryExists(clients + "/Club Norte"));
  FileResult refused = CreateRecordFolder(clients, "..");
  EXPECT_FALSE(refused);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(Records, AShortConfigNeverInheritsThePreviousMachine) {
  AddMachine(1, "1 Tajima 12 12 192.168.1.200 sixth");
  AddMachine(2, "2 Brother");
  AddMachine(3, "");
  tables.LoadMachines();
  const MachineRecord* two = tables.Machines().FindByNumber(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->model, "Brother");
  EXPECT_EQ(two->heads, "");
  EXPECT_EQ(two->colors, "");
  EXPECT_EQ(two->address, "");
  EXPECT_EQ(two->extra, "");
  const MachineRecord* three = tables.Machines().FindByNumber(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->model, "");
  EXPECT_EQ(MachineLabel(*three), "3 <>  ");
  EXPECT_EQ(WithDialogDefaults(*three).address, "Comm1");
  EXPECT_EQ(WithDialogDefaults(*two).model, "Brother");
}

TEST_F(Records, MissingMachinesFolderReadsNothing) {
  tables.LoadMachines();
  EXPECT_EQ(tables.Machines().Size(), 0u);
  EXPECT_EQ(tables.LoadMachineAddressList(), 0);
  EXPECT_EQ(tables.LoadMachineFolders(), 0);
  EXPECT_TRUE(DirectoryExists(data + "/Maquinas"));
}

TEST_F(Records, SavesAMachineRecordInItsNumberedFolder) {
  MachineRecord r{12, "12", "Tajima", "4", "9", "COM12", ""};
  ASSERT_TRUE(SaveMachineRecord(machines, r));
  EXPECT_EQ(ReadText(machines + "/12/config.txt"), "12 Tajima 4 9 COM12");
  EXPECT_EQ(ReadText(machines + "/12/Desktop.ini"),
            "[.ShellClassInfo]\r\nIconFile=C:\\Tolvarine\\Iconos\\Tajima.ico\r\nIconIndex=0\r\n");
  RecordTables reread(data);
  reread.LoadMachines();
  ASSERT_TRUE(reread.Machines().FindByNumber(12));
  EXPECT_EQ(reread.Machines().FindByNumber(12)->colors, "9");
}

TEST_F(Records, RefusesMachineFieldsThatWouldBreakItsFiles) {
  MachineRecord blank{5, "5", "Tajima", "1 2", "9", "COM12", ""};
  MachineRecord underscore{5, "5", "Tajima", "4", "9_1", "COM12", ""};
  MachineRecord empty{5, "5", "", "4", "9", "COM12", ""};
  MachineRecord noNumber{0, "", "Tajima", "4", "9", "COM12", ""};
  for (const MachineRecord& r : {blank, underscore, empty, noNumber}) {
    FileResult result = SaveMachineRecord(machines, r);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_FALSE(DirectoryExists(machines + "/5"));
  MachineRecord maker{5, "5", "Barudan_DS", "4", "9", "192.168.0.201", ""};
  EXPECT_TRUE(SaveMachineRecord(machines, maker));  // a maker may hold "_": it is no job field
}

TEST_F(Records, AMachineFolderThatCannotBeMadeIsSaidOnTwoLinesWithItsReason) {
  ASSERT_TRUE(MakeDirectories(machines));
  WriteText(machines + "/7", "a file where the folder should be");
  FileResult saved = SaveMachineRecord(machines, {7, "7", "Tajima", "4", "9", "COM12", ""});
  EXPECT_FALSE(saved);
  const std::string said = "Maquina no pudo ser Incluido\nTrate de nuevo\n";
  EXPECT_EQ(saved.error.rfind(said, 0), 0u) << saved.error;
  EXPECT_GT(saved.error.size(), said.size());
}

TEST_F(Records, RemovesOnlyAMachineFolderWithoutJobs) {
  ASSERT_TRUE(SaveMachineRecord(machines, {3, "3", "Tajima", "1", "1", "COM10", ""}));
  ASSERT_TRUE(SaveMachineRecord(machines, {4, "4", "Tajima", "1", "1", "COM11", ""}));
  std::string job = machines + "/4/NOP_1_1_1_000001_P_0_255_255_255_4_1_Lunes 05 Enero 2009_14 30_001_A_B_R.dst";
  WriteText(job, "design");

  EXPECT_TRUE(RemoveMachineFolder(machines, 3));
  EXPECT_FALSE(DirectoryExists(machines + "/3"));

  FileResult kept = RemoveMachineFolder(machines, 4);
  EXPECT_FALSE(kept);
  EXPECT_NE(kept.error.find("Directory could not be deleted\nPlease remove it manually\n\nDelete Patch:\n"),
            std::string::npos);
  EXPECT_TRUE(FileExists(job));
  EXPECT_TRUE(FileExists(machines + "/4/config.txt"));
  EXPECT_TRUE(RemoveMachineFolder(machines, 99));  // nothing to remove
}

TEST(MachineCells, ChecksTypedTexts) {
  for (const auto* list : {&MachineHeadChoices(), &MachineColorChoices(), &MachineAddressChoices()})
    for (const std::string& choice : *list)
      for (int column : {2, 3, 4}) EXPECT_TRUE(IsAcceptableMachineCell(column, choice)) << choice;
  EXPECT_FALSE(IsAcceptableMachineCell(2, "1, 5"));
  EXPECT_FALSE(IsAcceptableMachineCell(2, "1,5.0"));
  EXPECT_FALSE(IsAcceptableMachineCell(2, "15,"));
  EXPECT_TRUE(IsAcceptableMachineCell(2, "12"));
  EXPECT_TRUE(IsAcceptableMachineCell(2, "1,5"));
  EXPECT_TRUE(IsAcceptableMachineCell(1, "any maker at all, really"));
  EXPECT_EQ(MachineMakerChoices().size(), 16u);
  EXPECT_EQ(MachineAddressChoices().size(), 56u);
  EXPECT_EQ(MachineAddressChoices()[7], "192.168.0.207");
  EXPECT_EQ(MachineAddressChoices()[8], "192.168.0.209");
  EXPECT_EQ(MachineAddressChoices().back(), "192.168.4.1");
}
