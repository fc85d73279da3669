#pragma once
// A shop as it stands after months of work, laid out in a temporary "C:\": three machines (a
// Tajima on a serial cable played by a pty pair, a Barudan behind a transmission box played on
// 127.0.0.1, a Swf of another make on a port nobody listens to), a few hundred job files in their
// queues (done, pending, late today, far ahead, and names nothing can read), a folder of designs
// in every format the program reads with broken and empty ones among them, clients, operators, a
// thread stock and the settings file: received designs become work orders, and the explorer shows
// the designs folder. In-process window tests and tests that start the real
// program both use it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeBox.h"
#include "support/PtyPair.h"
#include "support/TempRoot.h"

namespace tolv::testing {

class PopulatedShop {
 public:
  static constexpr int kSerialMachine = 1;   // Tajima on COM1
  static constexpr int kNetworkMachine = 2;  // Barudan at kBoxAddress
  static constexpr int kOtherMachine = 3;    // Swf on COM3, with no cable
  static constexpr int kSerialPort = 1;
  static constexpr int kFirstListeningPort = 110;  // "COM110", the first machine's listening port
  static constexpr const char* kBoxAddress = "192.168.1.200";
  static constexpr const char* kOperator = "Turno A";
  static constexpr const char* kClient = "Club Norte";

  // Lays the shop out for the current year (the year the program's data root is for).
  PopulatedShop();
  PopulatedShop(const PopulatedShop&) = delete;
  PopulatedShop& operator=(const PopulatedShop&) = delete;

  const std::string& Root() const { return m_root.Path(); }
  int Year() const { return m_year; }
  std::string DataRoot() const;            // "C:\Mis Bordados <year>"
  std::string Queue(int machine) const;    // a machine's queue folder
  std::string DesignsFolder() const;       // "C:\Bordados": the explorer's folder
  std::string ProgramFolder() const;       // "C:\Tolvarine"
  std::string ConfigHome() const;          // XDG_CONFIG_HOME of the program's runs
  std::string SettingsFile() const;

  // The job files of a machine's queue (config.txt and Desktop.ini left out), sorted.
  std::vector<std::string> Jobs(int machine) const;
  size_t JobCount() const;  // over every queue
  // The pending jobs of the serial machine filed as late today, as laid out.
  const std::vector<std::string>& LateJobs() const { return m_lateJobs; }
  // The late job of the other machine: its tab is not the one shown, so it never moves.
  const std::string& OtherMachineLateJob() const { return m_otherLateJob; }

  // The design files of the designs folder that open, and those that must not (broken, empty).
  const std::vector<std::string>& GoodDesigns() const { return m_goodDesigns; }
  const std::vector<std::string>& BadDesigns() const { return m_badDesigns; }

  // The cable of the serial machine, the cable into the first listening port, and the box.
  PtyPair& MachineCable() { return *m_machineCable; }
  PtyPair& ListeningCable() { return *m_listeningCable; }
  FakeBox& Box() { return *m_box; }

  // Whether today ends too soon for the tests that watch today's planner. The planner shows a late
  // job some minutes ahead of now, so in the day's last minutes it stands in tomorrow, which the
  // day view does not show, and the late-job shift leaves it for the next day; a job saved then
  // is not in today's planner either. Those tests are skipped in these few minutes.
  static bool DayEndsSoon();

  // The environment a run of the program needs to find all of this.
  std::map<std::string, std::string> Environment() const;

  // Settings in which a received design is not filed as a work order but forwarded raw to the
  // transmission box of its port's machine (the box of port 0 is the fake box).
  void ForwardReceivedDesigns();
  // A box of another behaviour in place of the one that confirms every transfer; before the
  // program starts.
  void BoxBehaves(FakeBox::Behaviour behaviour);

  // A pending job of `machine` starting `minutes` from now, filed now as another PC would file
  // it (of `pieces` pieces, which its length follows; the queues' own number when 0); its file name.
  std::string FileJob(int machine, long long minutes, const std::string& design, int pieces = 0);

 private:
  void LayOutMachines();
  void LayOutQueues();
  void LayOutDesigns();
  void LayOutRecords();
  void WriteSettings();
  void WriteOptions(const std::string& options);

  TempRoot m_root;
  int m_year = 0;
  std::vector<std::string> m_lateJobs;
  std::string m_otherLateJob;
  std::vector<std::string> m_goodDesigns;
  std::vector<std::string> m_badDesigns;
  std::unique_ptr<PtyPair> m_machineCable;
  std::unique_ptr<PtyPair> m_listeningCable;
  std::unique_ptr<FakeBox> m_box;
};

}  // namespace tolv::testing
