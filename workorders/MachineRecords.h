#pragma once
// A machine is a numbered folder in the machines folder: "config.txt" holds its record line
// ("number maker heads colours address"), "Desktop.ini" gives the folder its maker's icon, and
// the machine's job files sit beside them. A machine is always found by its number.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileAccess.h"

namespace tolv {

inline constexpr std::string_view kMachineConfigName = "config.txt";
inline constexpr std::string_view kMachineIconIniName = "Desktop.ini";

// The tokens of one config.txt. Tokens missing from a short file are empty.
struct MachineRecord {
  int number = 0;  // the folder's number: what finds the machine
  std::string numberText;
  std::string model;
  std::string heads;
  std::string colors;
  std::string address;
  std::string extra;  // a sixth token, which written files never have
};

// Up to six blank-separated tokens of a config.txt (Windows-1252 text) into a record.
MachineRecord ParseMachineConfig(std::string_view fileBytes, int folderNumber);
// "number maker heads colours address", no line end: the file's text and the registry copy.
std::string FormatMachineRecordLine(const MachineRecord& record);
// The three lines of Desktop.ini pointing the folder icon at the maker's icon.
std::string MachineIconIniText(std::string_view maker);
// "12 <Tajima>  COM12".
std::string MachineLabel(const MachineRecord& record);
// The number at the start of a machine label (all its digits); 0 when there is none.
int MachineNumberFromLabel(std::string_view label);
// "Número de la Maquina: 2    Modelo: Tajima    Cabezas: 6    Colores: 12".
std::string MachineDescription(const MachineRecord& record);

// One numbered folder found in the machines folder.
struct MachineFolder {
  int number = 0;
  std::string path;
  bool hasConfig = false;  // "config.txt", spelt exactly so, was read
  MachineRecord record;    // its tokens; empty fields when it has no config
};

struct MachineScan {
  bool listed = false;  // the machines folder could be read
  std::vector<MachineFolder> folders;  // ascending by number; gaps are fine
};

// Every folder of the machines folder whose name is a machine number, in number order. Other
// names ("old", ".x", "01") are not machines and are left alone.
MachineScan ScanMachineFolders(const std::string& machinesFolder);

// The machines whose config.txt could be read: the rows every part looks machines up in.
class MachineTable {
 public:
  void Load(const std::string& machinesFolder);
  void Clear() { m_rows.clear(); }
  // Whether the last Load could list the machines folder (else the rows are what was known).
  bool WasRead() const { return m_read; }

  const std::vector<MachineRecord>& Rows() const { return m_rows; }
  size_t Size() const { return m_rows.size(); }
  // The machine with that number, or nullptr.
  const MachineRecord* FindByNumber(int number) const;
  // Labels of every row, for the lists that offer machines.
  std::vector<std::string> Labels() const;

 private:
  std::vector<MachineRecord> m_rows;
  bool m_read = false;
};

// The registry copy of the machine records (section "Maquinas"): one record line per machine,
// named by its number, and "Numero". "Numero" is the highest machine number, not the count, so
// that re-creating the folders 1 to "Numero" reaches every machine; a number without a value is a
// gap and gets no folder.
struct MachineRegistryCopy {
  int highestNumber = 0;
  std::vector<std::pair<std::string, std::string>> lines;  // number -> record line
};
MachineRegistryCopy RegistryCopyOf(const MachineTable& table);

// What the machines dialog shows for a folder without config.txt or with a short one.
inline constexpr std::string_view kDefaultMaker = "Desconocido";
inline constexpr std::string_view kDefaultHeads = "1";
inline constexpr std::string_view kDefaultColors = "1";
inline constexpr std::string_view kDefaultAddress = "Comm1";
// The record as the machines dialog shows it: missing tokens take the defaults above.
MachineRecord WithDialogDefaults(MachineRecord record);

// Empty when the record can be saved; else the message naming the field at fault.
std::string MachineRecordProblem(const MachineRecord& record);

// Writes the folder of machine `record.number` with its config.txt and Desktop.ini. Nothing is
// written when the record has a bad field; the folder is made when missing.
FileResult SaveMachineRecord(const std::string& machinesFolder, const MachineRecord& record);

// Empty when machine `number` may be removed; else why not. The shop keeps at least one machine
// folder: a start that finds none ends at once, so the last one is never removed (a row that has
// no folder yet may go).
std::string MachineRemovalProblem(const std::string& machinesFolder, int number);

// Removes a machine's folder when it holds nothing but its config.txt and Desktop.ini. A folder
// that still holds job files (or anything else) is left untouched and reported.
FileResult RemoveMachineFolder(const std::string& machinesFolder, int number);

// The choices of the machines dialog's cells.
const std::vector<std::string>& MachineMakerChoices();
const std::vector<std::string>& MachineHeadChoices();
const std::vector<std::string>& MachineColorChoices();
const std::vector<std::string>& MachineAddressChoices();

// The check of a typed cell of the machines dialog (columns 2..4: heads, colours, address): a
// text from its first digit, blank-trimmed, may hold no blank, end in no ",", and have no "."
// after a ",". Columns 0 and 1 and empty texts pass.
bool IsAcceptableMachineCell(int column, std::string_view text);

}  // namespace tolv
