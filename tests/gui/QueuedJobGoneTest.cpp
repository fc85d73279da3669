// A row of a machine's queue whose job file went after the queue was read (sent, moved or deleted
// by another program): opening it says the job is no longer there, opens no work order, and the
// queue is read again.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>

#include "GuiPump.h"
#include "MessageBoxAnswer.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "app/gui/WxSettingsStore.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "ui/Tabulador.h"
#include "workorders/JobFileName.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

// Leaves any work order that opens as Cancel does, and remembers that one did; never waits for one.
class OrderWatch {
 public:
  OrderWatch() {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (CWorkOrderDlg* dialog = RunningWorkOrder()) {
        m_opened = true;
        dialog->WorkOrder()->OnExit();
      }
    });
    m_timer.Start(20);
  }
  bool Opened() const { return m_opened; }

 private:
  wxTimer m_timer;
  bool m_opened = false;
};

class QueuedJobGone : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    ASSERT_TRUE(MakeDirectories(Queue()));
    ASSERT_TRUE(WriteFileAtomic(JoinPath(Queue(), "config.txt"), "12 Barudan 6 9 COM12"));
    WriteQueueFiles(Queue(), {m_gone, m_stays});
    m_frame = new CMainFrame(m_app);
    m_frame->Records().LoadMachines();
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  std::string Queue() { return JoinPath(m_app.m_strMachinesDir, "12"); }
  std::vector<std::string> Listed(CSimpleDirViewOPE& view) {
    std::vector<std::string> names;
    for (const JobQueueRow& row : view.Rows()) names.push_back(row.fileName);
    std::sort(names.begin(), names.end());
    return names;
  }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
  std::string m_gone = BuildJobFileName(QueueJob(12, 2026, 3, 2, 9, 0, "ido.dst"));
  std::string m_stays = BuildJobFileName(QueueJob(12, 2026, 3, 3, 9, 0, "queda.dst"));
};

}  // namespace

TEST_F(QueuedJobGone, OpeningARowWhoseFileIsGoneSaysSoAndReadsTheQueueAgain) {
  CMachinesBar* bar = m_frame->MachinesBar();
  const int tab = bar->TabOfMachine(12);
  ASSERT_GE(tab, 0);
  bar->Tabs().SetSelection(static_cast<size_t>(tab));
  CSimpleDirViewOPE* view = bar->ViewAt(tab);
  ASSERT_EQ(Listed(*view), (std::vector<std::string>{m_gone, m_stays}));
  ASSERT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));

  // Another program sends the job: its pending file goes while the row still shows it.
  size_t id = view->Rows()[0].fileName == m_gone ? 0 : 1;
  view->List().SetItemState(view->List().ItemOfRow(id), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(DeleteFile(JoinPath(Queue(), m_gone)));

  OrderWatch orders;
  MessageBoxAnswer ok(GTK_RESPONSE_OK);
  view->OnJobDoubleClick();
  EXPECT_FALSE(orders.Opened()) << "no work order opens on a job that is gone";
  ASSERT_TRUE(ok.Answered());
  EXPECT_EQ(ok.Question().rfind("El trabajo ya no está en la carpeta de su máquina:\n" + m_gone + "\n", 0), 0u)
      << ok.Question();
  EXPECT_EQ(ok.Question().find("Sin diseño"), std::string::npos) << ok.Question();
  EXPECT_EQ(Listed(*view), std::vector<std::string>{m_stays});
  EXPECT_EQ(m_frame->Session().Busy(), 0);
  EXPECT_EQ(RunningWorkOrder(), nullptr);

  // The job still there opens as before.
  view->List().SetItemState(view->List().ItemOfRow(0), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  view->OnJobDoubleClick();
  EXPECT_TRUE(orders.Opened());
}
