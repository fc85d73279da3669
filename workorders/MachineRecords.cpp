/*
 * Reads and writes the machine table kept as one numbered folder per machine under a machines
 * folder, each holding a one-line config file and an icon file. ScanMachineFolders lists the
 * folders and parses each readable config with ParseMachineConfig; MachineTable::Load keeps only
 * folders that have a config as its rows. SaveMachineRecord validates a record with
 * MachineRecordProblem before writing both files, and MachineRemovalProblem is the check that
 * stops the last machine from being removed by RemoveMachineFolder. The remaining functions format
 * labels and settings lines and supply the dialog's choice lists and cell check.
 */
#include "workorders/MachineRecords.h"

#include <unistd.h>

#include <algorithm>

#include "links/SerialPaneSettings.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "workorders/RecordNames.h"

namespace tolv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A record's number comes from its folder, so the text read from the file is only shown when that
// number is not positive.
std::string NumberText(const MachineRecord& r) {
  return r.number > 0 ? std::to_string(r.number) : r.numberText;
}

std::string OrDefault(const std::string& value, std::string_view fallback) {
  return value.empty() ? std::string(fallback) : value;
}

const std::string kRemoveFailed = "Directory could not be deleted\nPlease remove it manually\n\nDelete Patch:\n";

}  // namespace

// The file is decoded from CP1252 and split on blanks into at most six tokens in a fixed order;
// tokens missing from a short file stay empty, and anything after the sixth is ignored.
MachineRecord ParseMachineConfig(std::string_view fileBytes, int folderNumber) {
  std::string text = Cp1252ToUtf8(fileBytes);
  std::string* tokens[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  MachineRecord r;
  // The folder's number wins over the number written in the file, which is kept only as
  // numberText.
  r.number = folderNumber;
  tokens[0] = &r.numberText;
  tokens[1] = &r.model;
  tokens[2] = &r.heads;
  tokens[3] = &r.colors;
  tokens[4] = &r.address;
  tokens[5] = &r.extra;
  size_t i = 0;
  for (std::string* token : tokens) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    *token = text.substr(start, i - start);
  }
  return r;
}

// The sixth token (extra) is not written back, so a save drops it.
std::string FormatMachineRecordLine(const MachineRecord& r) {
  return NumberText(r) + " " + r.model + " " + r.heads + " " + r.colors + " " + r.address;
}

std::string MachineIconIniText(std::string_view maker) {
  return "[.ShellClassInfo]\r\nIconFile=C:\\Tolvarine\\Iconos\\" + std::string(maker) +
         ".ico\r\nIconIndex=0\r\n";
}

std::string MachineLabel(const MachineRecord& r) {
  return NumberText(r) + " <" + r.model + ">  " + r.address;
}

// Only the leading digits count: "12 <Tajima>  COM3" gives the number of "12", which the
// folder-name rule then reads.
int MachineNumberFromLabel(std::string_view label) {
  size_t end = 0;
  while (end < label.size() && label[end] >= '0' && label[end] <= '9') ++end;
  return MachineNumberFromFolderName(label.substr(0, end));
}

std::string MachineDescription(const MachineRecord& r) {
  return "Número de la Maquina: " + NumberText(r) + "    Modelo: " + r.model + "    Cabezas: " + r.heads +
         "    Colores: " + r.colors;
}

MachineScan ScanMachineFolders(const std::string& machinesFolder) {
  MachineScan scan;
  // The folder must exist and be readable and searchable; otherwise listed stays false and the
  // scan is empty.
  if (!DirectoryExists(machinesFolder) || ::access(machinesFolder.c_str(), R_OK | X_OK) != 0)
    return scan;
  scan.listed = true;
  for (const std::string& name : ListDirectory(machinesFolder, true)) {
    int number = MachineNumberFromFolderName(name);
    // Entries whose names do not read as a machine number give 0 and are skipped.
    if (number == 0) continue;
    MachineFolder folder;
    folder.number = number;
    folder.path = JoinPath(machinesFolder, name);
    folder.record.number = number;
    std::string config = JoinPath(folder.path, kMachineConfigName);
    std::vector<uint8_t> bytes;
    // A config that is missing or cannot be read within 64 KiB leaves hasConfig false and the
    // record holding only the folder's number.
    if (FileExists(config) && ReadFileBytes(config, bytes, 64 * 1024)) {
      folder.hasConfig = true;
      folder.record = ParseMachineConfig({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, number);
    }
    scan.folders.push_back(std::move(folder));
  }
  // Sorted by number so the table and its labels come out in machine order whatever order the disk
  // lists.
  std::sort(scan.folders.begin(), scan.folders.end(),
            [](const MachineFolder& a, const MachineFolder& b) { return a.number < b.number; });
  return scan;
}

void MachineTable::Load(const std::string& machinesFolder) {
  MachineScan scan = ScanMachineFolders(machinesFolder);
  m_read = scan.listed;
  if (!scan.listed) return;  // keep what was known rather than forget every machine
  m_rows.clear();
  // Folders without a readable config are left out of the table.
  for (MachineFolder& folder : scan.folders)
    if (folder.hasConfig) m_rows.push_back(std::move(folder.record));
}

const MachineRecord* MachineTable::FindByNumber(int number) const {
  for (const MachineRecord& r : m_rows)
    if (r.number == number) return &r;
  return nullptr;
}

std::vector<std::string> MachineTable::Labels() const {
  std::vector<std::string> labels;
  for (const MachineRecord& r : m_rows) labels.push_back(MachineLabel(r));
  return labels;
}

MachineRegistryCopy RegistryCopyOf(const MachineTable& table) {
  MachineRegistryCopy copy;
  for (const MachineRecord& r : table.Rows()) {
    // highestNumber is the largest row number, and each line is keyed by that number's text.
    copy.highestNumber = std::max(copy.highestNumber, r.number);
    copy.lines.emplace_back(std::to_string(r.number), FormatMachineRecordLine(r));
  }
  return copy;
}

MachineRecord WithDialogDefaults(MachineRecord r) {
  r.model = OrDefault(r.model, kDefaultMaker);
  r.heads = OrDefault(r.heads, kDefaultHeads);
  r.colors = OrDefault(r.colors, kDefaultColors);
  r.address = OrDefault(r.address, kDefaultAddress);
  return r;
}

std::string MachineRecordProblem(const MachineRecord& r) {
  // Numbers run from 1 to 999999; the other fields are then checked in the order Maker, Heads,
  // Colors, Protocol, and the first problem found is the one returned, empty when all pass.
  if (r.number <= 0 || r.number > 999999) return "Número de máquina no válido.";
  struct Field {
    const char* caption;
    const std::string& value;
    bool inJobName;
  } fields[] = {{"Maker", r.model, false},
                {"Heads", r.heads, true},
                {"Colors", r.colors, true},
                {"Protocol", r.address, false}};
  for (const Field& f : fields)
    if (std::string problem = MachineTokenProblem(f.value, f.inJobName); !problem.empty())
      return "Máquina " + std::to_string(r.number) + ", " + f.caption + " \"" + f.value + "\": " + problem;
  return {};
}

FileResult SaveMachineRecord(const std::string& machinesFolder, const MachineRecord& record) {
  if (std::string problem = MachineRecordProblem(record); !problem.empty())
    return FileResult::Fail(problem);
  // The config is written before the icon file, so a failure on the icon leaves a config that the
  // next scan still lists.
  if (FileResult r = MakeDirectories(machinesFolder); !r) return r;
  std::string folder = JoinPath(machinesFolder, std::to_string(record.number));
  if (FileResult made = MakeDirectories(folder); !made)
    return FileResult::Fail("Maquina no pudo ser Incluido\nTrate de nuevo\n" + made.error);
  if (FileResult r = WriteFileAtomic(JoinPath(folder, kMachineConfigName),
                                     Utf8ToCp1252(FormatMachineRecordLine(record)));
      !r)
    return r;
  return WriteFileAtomic(JoinPath(folder, kMachineIconIniName), Utf8ToCp1252(MachineIconIniText(record.model)));
}

std::string MachineRemovalProblem(const std::string& machinesFolder, int number) {
  // A machine with no folder has nothing to remove, so there is no problem.
  if (!DirectoryExists(JoinPath(machinesFolder, std::to_string(number)))) return {};
  // A machines folder that cannot be listed shows no other machine: nothing is removed then.
  for (const MachineFolder& other : ScanMachineFolders(machinesFolder).folders)
    if (other.number != number) return {};
  return "La máquina " + std::to_string(number) +
         " es la única del taller y no se puede quitar: el taller necesita al menos una máquina.\n"
         "Agregue otra máquina antes de quitar esta.";
}

FileResult RemoveMachineFolder(const std::string& machinesFolder, int number) {
  std::string folder = JoinPath(machinesFolder, std::to_string(number));
  if (!DirectoryExists(folder)) return {};
  // Any entry other than the config and icon files stops the removal before anything is deleted,
  // so the folder is never emptied part way.
  for (const std::string& name : ListDirectory(folder))
    if (name != kMachineConfigName && name != kMachineIconIniName) return FileResult::Fail(kRemoveFailed + folder);
  for (std::string_view name : {kMachineConfigName, kMachineIconIniName}) {
    std::string file = JoinPath(folder, name);
    if (FileExists(file) && !DeleteFile(file)) return FileResult::Fail(kRemoveFailed + folder);
  }
  // The folder must be empty for this to succeed, which the two deletes above ensure.
  if (::rmdir(folder.c_str()) != 0) return FileResult::Fail(kRemoveFailed + folder);
  return {};
}

const std::vector<std::string>& MachineMakerChoices() {
  static const std::vector<std::string> makers = {
      "Tajima",     "Tajima_TMBE", "Barudan",    "Barudan_DS", "Happy",      "Brother",
      "Swf",        "Beija",       "Ultramatic", "SERIAL9600", "DISQUETERA", "Barudan_2M",
      "Barudan_4M", "Barudan_5M",  "Barudan_6M", "SERIAL4800"};
  return makers;
}

const std::vector<std::string>& MachineHeadChoices() {
  static const std::vector<std::string> heads = {"1", "2", "3", "4", "6", "8", "12", "15", "18", "20"};
  return heads;
}

const std::vector<std::string>& MachineColorChoices() {
  static const std::vector<std::string> colors = {"1", "5", "6", "7", "9", "10", "12", "15", "16"};
  return colors;
}

const std::vector<std::string>& MachineAddressChoices() {
  static const std::vector<std::string> addresses = [] {
    std::vector<std::string> list;
    // The list is built once: sixteen hosts on the first subnet minus one, sixteen on the second,
    // the serial ports that are not listening ports, then one more address.
    for (int host = 200; host <= 215; ++host)
      if (host != 208) list.push_back("192.168.0." + std::to_string(host));  // 208 is not offered
    for (int host = 200; host <= 215; ++host) list.push_back("192.168.1." + std::to_string(host));
    // The shop's machines sit on the first ports; the program's own listening ports are left out.
    for (int port = 1; port <= kSerialPortCount; ++port)
      if (!IsListeningPortNumber(port)) list.push_back("COM" + std::to_string(port));
    list.push_back("192.168.4.1");
    return list;
  }();
  return addresses;
}

bool IsAcceptableMachineCell(int column, std::string_view text) {
  // The first two columns and empty cells are always accepted; the rest are checked from their
  // first digit on, trimmed of spaces.
  if (column == 0 || column == 1 || text.empty()) return true;
  size_t digit = text.find_first_of("0123456789");
  std::string_view d = digit == std::string_view::npos ? text : text.substr(digit);
  while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
  while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
  // Example: "12, 5" fails on its inner space; "1,5" passes; "1,5." fails because a dot follows
  // the comma; "x 1.5" passes as "1.5".
  if (d.find(' ') != std::string_view::npos) return false;
  size_t comma = d.find(',');
  if (comma == std::string_view::npos) return true;
  if (d.back() == ',') return false;
  return d.find('.', comma) == std::string_view::npos;
}

}  // namespace tolv
