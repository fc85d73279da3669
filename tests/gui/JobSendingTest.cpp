// The main road of a job, in the program's own windows: a sample design opened in a new work
// order (as "Send to Embroidery" and the command line open it), the order filled, Send pressed,
// the design arriving byte for byte at machine 1 over a cable, and the job filed as done.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/AppOptions.h"
#include "app/gui/WorkOrderRunner.h"
#include "colours/ThreadStock.h"
#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "platform/OleDateTime.h"
#include "platform/SettingsStore.h"
#include "workorders/JobFileName.h"
#include "workorders/RecordTables.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "support/GoldenDst.h"
#include "support/PtyPair.h"
#include "support/TempRoot.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int kPort = 9;

// Messages go to standard error instead of boxes that would wait for a click, and the order stays
// open for the test to fill.
struct QuietMessages {
  QuietMessages() { ::setenv("TOLVARINE_SELF_TEST", "open", 1); }
  ~QuietMessages() { ::unsetenv("TOLVARINE_SELF_TEST"); }
};

void Choose(wxComboBox* combo, const char* text) { combo->SetSelection(combo->FindString(text, true)); }

// A data root with machine 1 at `address`, an operator, a client and a sample design.
struct Shop {
  TempRoot root;
  std::string data = root / "Mis Bordados 2026";
  std::string queue = data + "/Maquinas/1";
  std::string design = root / "Bordados/Star.DST";
  RecordTables records{data};
  CThreadStock stock;
  CMemorySettingsStore settings;
  CDesignBuffers buffers;
  CAppOptions options;
  // What the program's openers hand a work order, without a main window.
  WorkOrderHost host{nullptr, records, stock, settings, buffers, options};
  explicit Shop(const std::string& address) {
    fs::create_directories(queue);
    std::ofstream(queue + "/config.txt") << "1 Tajima 6 12 " << address;
    fs::create_directories(data + "/Operadores/Juan");
    fs::create_directories(data + "/Clientes/Boutique");
    fs::create_directories(root / "Bordados");
    fs::copy_file(SamplePath("star/Star.DST"), design);
  }
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (const std::string& name : ListDirectory(queue))
      if (name != "config.txt") jobs.push_back(name);
    return jobs;
  }
};

void FillTheOrder(CWorkOrderBar& pane) {
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  Choose(pane.OperatorCombo(), "Juan");
  Choose(pane.ClientCombo(), "Boutique");
  pane.ChooseRoute();
  pane.SetPieces(12);
  pane.SelectHoop(2);
  pane.SetFabricColor(kAutomaticFabricColor);
}

}  // namespace

TEST(JobMainRoad, SentDesignArrivesAtMachineOneAndTheJobIsDone) {
  QuietMessages quiet;
  Shop shop("COM" + std::to_string(kPort));
  const std::string& design = shop.design;

  // What machine 1 must receive: every record of the design, the end mark and the trailer.
  CEmbroideryDesign read;
  CDesignBuffers readBuffers;
  ASSERT_TRUE(read.OpenFile(design, readBuffers));
  std::vector<GoldenRecord> records;
  for (unsigned i = 0; i < read.m_nStitches; ++i)
    records.push_back({read.m_pMoves[i].dx, read.m_pMoves[i].dy, read.m_pFlags[i]});
  std::vector<uint8_t> expected = GoldenBuffer(records);
  expected.insert(expected.end(), 180, 0);

  PtyPair cable(kPort);
  std::vector<uint8_t> received;
  std::thread machine([&] { received = cable.ReadExactly(expected.size(), 30s); });

  bool sent = false;
  wxTheApp->CallAfter([&] {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    ASSERT_NE(dialog, nullptr);
    CWorkOrderBar& pane = *dialog->WorkOrder();
    FillTheOrder(pane);
    sent = true;
    pane.OnSend();
  });
  const int result = RunWorkOrder(shop.host, NewWorkOrderFor(design));
  machine.join();
  WaitForTransfers();  // the order hears its transfer's end before the shop goes

  EXPECT_TRUE(sent);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(received, expected);
  const std::vector<std::string> jobs = shop.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(GetJobStatus(jobs[0]), "RDY");
  EXPECT_EQ(GetJobMachine(jobs[0]), "1");
  EXPECT_EQ(GetJobOperator(jobs[0]), "Juan");
  EXPECT_EQ(GetJobDesign(jobs[0]), "STAR.DST");
  EXPECT_EQ(GetJobPieces(jobs[0]), "012");
}

// Without a link to its box, a network machine's send says so, sends nothing, files nothing, and
// the order stays open.
TEST(JobMainRoad, NetworkMachineWithoutALinkKeepsTheOrderOpen) {
  QuietMessages quiet;
  Shop shop("192.168.1.200");
  bool stillOpen = false;
  wxTheApp->CallAfter([&] {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    ASSERT_NE(dialog, nullptr);
    CWorkOrderBar& pane = *dialog->WorkOrder();
    FillTheOrder(pane);
    pane.OnSend();
    stillOpen = dialog->IsModal();
    pane.OnExit();
  });
  EXPECT_EQ(RunWorkOrder(shop.host, NewWorkOrderFor(shop.design)), wxID_CANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(shop.Jobs().empty());
}
