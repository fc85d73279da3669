#include "support/PopulatedShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "colours/ThreadChart.h"
#include "colours/ThreadItem.h"
#include "platform/OleDateTime.h"
#include "support/DesignFiles.h"
#include "support/JobQueueFiles.h"
#include "support/TinyJpeg.h"
#include "support/TodayMinutes.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"

namespace fs = std::filesystem;

namespace tolv::testing {
namespace {

// One design sample per machine's jobs, so the queues do not all show the same thumbnail.
const char* const kJobSamples[] = {"star/Star.DST", "shamrockin/shamrockin.dst",
                                   "logo/Embroidermodder.dst"};

std::string JobName(int machine, const COleDateTime& start, const std::string& design, bool done, int pieces = 0) {
  JobNameFields j = QueueJob(machine, start.GetYear(), start.GetMonth(), start.GetDay(),
                             start.GetHour(), start.GetMinute(), design);
  j.done = done;
  if (pieces > 0) j.pieces = pieces;
  return BuildJobFileName(j);
}

std::string Numbered(const char* stem, int i) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%03d.dst", stem, i);
  return name;
}

// A design carried behind a picture, as some programs write it.
std::vector<uint8_t> BehindAPicture(const std::vector<uint8_t>& design) {
  // Sized once: the picture, a blank gap, then the design.
  const size_t picture = std::size(kTinyJpeg), gap = 4096;
  std::vector<uint8_t> file(picture + gap + design.size(), 0);
  std::copy(std::begin(kTinyJpeg), std::end(kTinyJpeg), file.begin());
  std::copy(design.begin(), design.end(), file.begin() + static_cast<std::ptrdiff_t>(picture + gap));
  return file;
}

}  // namespace

PopulatedShop::PopulatedShop() {
  m_year = COleDateTime::GetCurrentTime().GetYear();
  m_machineCable = std::make_unique<PtyPair>(kSerialPort);
  m_listeningCable = std::make_unique<PtyPair>(kFirstListeningPort);
  m_box = std::make_unique<FakeBox>();
  LayOutMachines();
  LayOutQueues();
  LayOutDesigns();
  LayOutRecords();
  WriteSettings();
}

bool PopulatedShop::DayEndsSoon() {
  // The planner's lead for a late job, the shift's own minutes and the longest test's run.
  constexpr long long kMinutesNeeded = 12;
  return MinutesLeftToday() < kMinutesNeeded;
}

std::string PopulatedShop::DataRoot() const { return m_root / ("Mis Bordados " + std::to_string(m_year)); }
std::string PopulatedShop::Queue(int machine) const {
  return DataRoot() + "/Maquinas/" + std::to_string(machine);
}
std::string PopulatedShop::DesignsFolder() const { return m_root / "Bordados"; }
std::string PopulatedShop::ProgramFolder() const { return m_root / "Tolvarine"; }
std::string PopulatedShop::ConfigHome() const { return m_root / "config"; }
std::string PopulatedShop::SettingsFile() const {
  return ConfigHome() + "/tolvarine/Aplication Tolvarine.ini";
}

std::vector<std::string> PopulatedShop::Jobs(int machine) const {
  std::vector<std::string> jobs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Queue(machine), ec)) {
    const std::string name = entry.path().filename().string();
    if (name != "config.txt" && name != "Desktop.ini") jobs.push_back(name);
  }
  std::sort(jobs.begin(), jobs.end());
  return jobs;
}

size_t PopulatedShop::JobCount() const {
  return Jobs(kSerialMachine).size() + Jobs(kNetworkMachine).size() + Jobs(kOtherMachine).size();
}

std::map<std::string, std::string> PopulatedShop::Environment() const {
  return {
      {"TOLVARINE_ROOT", Root()},
      {"XDG_CONFIG_HOME", ConfigHome()},
      {"XDG_DATA_HOME", m_root / "data"},
      {"TOLVARINE_SERIAL_MAP", "COM" + std::to_string(kSerialPort) + "=" + m_machineCable->SlavePath() +
                                   ",COM" + std::to_string(kFirstListeningPort) + "=" +
                                   m_listeningCable->SlavePath()},
      {"TOLVARINE_NETWORK_MAP", m_box->MapEntry(kBoxAddress, 80)},
  };
}

std::string PopulatedShop::FileJob(int machine, long long minutes, const std::string& design, int pieces) {
  const std::string name =
      JobName(machine, MinutesAfter(COleDateTime::GetCurrentTime(), minutes), design, false, pieces);
  WriteQueueFiles(Queue(machine), {name}, kJobSamples[(machine - 1) % 3]);
  return name;
}

void PopulatedShop::LayOutMachines() {
  const std::pair<int, std::string> machines[] = {
      {kSerialMachine, "1 Tajima 6 12 COM" + std::to_string(kSerialPort)},
      {kNetworkMachine, "2 Barudan 6 9 " + std::string(kBoxAddress)},
      {kOtherMachine, "3 Swf 9 12 COM3"}};
  for (const auto& [number, line] : machines) {
    fs::create_directories(Queue(number));
    std::ofstream(Queue(number) + "/config.txt", std::ios::binary) << line;
  }
}

void PopulatedShop::LayOutQueues() {
  const COleDateTime midnight = COleDateTime::GetCurrentTime().Midnight();
  struct Plan {
    int machine, done, ahead;
  };
  for (const Plan& p : {Plan{kSerialMachine, 110, 40}, Plan{kNetworkMachine, 80, 30}, Plan{kOtherMachine, 40, 12}}) {
    std::vector<std::string> names;
    // Months of finished work, a job or two a day, each at its own hour.
    for (int i = 0; i < p.done; ++i)
      names.push_back(JobName(p.machine, MinutesAfter(midnight, -1440LL * (i / 2 + 1) + 60 * (8 + i % 9)),
                              Numbered("HECHO", i), true));
    // Pending work from tomorrow on, the last of it more than a year ahead.
    for (int i = 0; i < p.ahead; ++i)
      names.push_back(JobName(p.machine, MinutesAfter(midnight, 1440LL * (1 + i * 12) + 60 * 9),
                              Numbered("PEDIDO", i), false));
    WriteQueueFiles(Queue(p.machine), names, kJobSamples[(p.machine - 1) % 3]);
  }
  // Late jobs of today: each started some minutes ago (never before midnight).
  const long long sinceMidnight = MinutesSinceMidnight();
  int n = 0;
  for (long long minutesAgo : {3LL, 17LL, 41LL}) {
    if (sinceMidnight < 1) break;
    m_lateJobs.push_back(FileJob(kSerialMachine, EarlierToday(minutesAgo), Numbered("TARDE", n++)));
  }
  if (sinceMidnight >= 1) m_otherLateJob = FileJob(kOtherMachine, EarlierToday(9), "OTRA.dst");
  // Names that nothing can read: the queues list them and nothing else touches them.
  for (const char* odd : {"pedido viejo.dst", "RDY_.dst", "1_2_3.PES", "~borrador.dst"})
    WriteQueueFiles(Queue(kSerialMachine), {odd});
  for (const char* odd : {"copia de seguridad.dst", "x.dst"}) WriteQueueFiles(Queue(kNetworkMachine), {odd});
}

void PopulatedShop::LayOutDesigns() {
  const std::string folder = DesignsFolder();
  fs::create_directories(folder);
  for (const char* sample : {"star", "logo", "shamrockin"})
    for (const auto& entry : fs::directory_iterator(SamplePath(sample))) {
      fs::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
      m_goodDesigns.push_back(entry.path().filename().string());
    }
  WriteBytes(folder + "/Foto.jpg", BehindAPicture(SampleBytes("star/Star.DST")));
  WriteBytes(folder + "/Foto PES.JPG", BehindAPicture(SampleBytes("star/Star.pes")));
  m_goodDesigns.insert(m_goodDesigns.end(), {"Foto.jpg", "Foto PES.JPG"});
  // Broken ones: text where a design should be, an empty file, a design cut short.
  WriteBytes(folder + "/Roto.dst", {'n', 'o', ' ', 'e', 's'});
  WriteBytes(folder + "/Vacio.pes", {});
  std::vector<uint8_t> cut = SampleBytes("star/Star.pes");
  cut.resize(20);
  WriteBytes(folder + "/Cortado.pes", cut);
  m_badDesigns = {"Roto.dst", "Vacio.pes", "Cortado.pes"};
  std::sort(m_goodDesigns.begin(), m_goodDesigns.end());
}

void PopulatedShop::LayOutRecords() {
  for (const char* name : {kOperator, "Turno B", "Maria"})
    fs::create_directories(DataRoot() + "/Operadores/" + name);
  for (const char* name : {kClient, "Boutique", "Colegio San Jose", "Hotel Mar"})
    fs::create_directories(DataRoot() + "/Clientes/" + name);
  // A stock of forty threads of two makers.
  std::vector<CThreadItem> rows;
  for (int i = 0; i < 40; ++i)
    rows.emplace_back(static_cast<COLORREF>((i * 6151) & 0xFFFFFF), "Hilo " + std::to_string(i),
                      std::to_string(1000 + i), 0, i % 2 ? "MADEIRA" : "GUNOLD", "RAYON", 0, 0, 0, "-", 0);
  fs::create_directories(ProgramFolder() + "/Hilos");
  ASSERT_TRUE(WriteThreadChart(ProgramFolder() + "/Hilos/Stock.tdb", "Stock", rows));
}

void PopulatedShop::WriteSettings() {
  fs::create_directories(ConfigHome() + "/tolvarine");
  // The shop's PC has no printer: the print dialog offers only the print to a file, whatever the
  // machine running the tests has installed.
  fs::create_directories(ConfigHome() + "/gtk-3.0");
  std::ofstream(ConfigHome() + "/gtk-3.0/settings.ini") << "[Settings]\ngtk-print-backends=file\n";
  WriteOptions("Registro=1\n");
}

void PopulatedShop::ForwardReceivedDesigns() { WriteOptions("Registro=0\nIntentaRed=1\n"); }

void PopulatedShop::BoxBehaves(FakeBox::Behaviour behaviour) { m_box = std::make_unique<FakeBox>(behaviour); }

void PopulatedShop::WriteOptions(const std::string& options) {
  // The explorer shows the designs folder. The file's backslashes are escaped, as the program
  // writes them.
  std::ofstream(SettingsFile(), std::ios::binary)
      << "[Versión 8.2]\n" << options
      << "[Ultimo Directorios de Bordados]\nBordado=C:\\\\Bordados\\\\\n"
         "[Directorios de Bordados]\nNumero de Directorios=1\nDirectorio 1=C:\\\\Bordados\\\\\n";
}

}  // namespace tolv::testing
