// A work order opened as the main window opens one: its "CHENILLE" page lists the design's
// colours, and a double-click on a work-order colour opens the threads inventory dialog, whose
// Cancel brings back both the work-order row and the chenille row.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "app/gui/WorkOrderRunner.h"
#include "colours/ThreadStock.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "designs/DesignBuffers.h"
#include "ModalAnswer.h"
#include "platform/SettingsStore.h"
#include "support/TempRoot.h"
#include "ui/Tabulador.h"
#include "workorders/RecordTables.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

namespace fs = std::filesystem;

// Builds a stock thread that differs from the others only by name, code and colour; every other
// constructor argument is the same for each row.
CThreadItem Thread(const std::string& name, const std::string& code, COLORREF color) {
  return CThreadItem(color, name, code, 0, "Madeira", "RAYON", 0, 0, 0, "-", 0);
}

// The checks run inside the modal work-order dialog. CallAfter queues them so they run once
// RunWorkOrder's loop is going, and the Close at the end ends that loop, so RunWorkOrder returns
// wxID_CANCEL.
TEST(WorkOrderThreads, ChenillePageAndInventoryDialogActOnTheOrder) {
  testing::TempRoot root;
  const std::string data = root / "Mis Bordados 2026";
  fs::create_directories(data + "/Maquinas/1");
  std::ofstream(data + "/Maquinas/1/config.txt") << "1 Tajima 6 12 COM3";
  RecordTables records{data};
  CThreadStock stock;
  // Three stock threads, so the inventory dialog lists three rows, and row 2 is Rojo.
  stock.List().ReplaceAll({Thread("Negro", "01000", MakeRgb(0, 0, 0)),
                           Thread("Blanco", "01001", MakeRgb(255, 255, 255)),
                           Thread("Rojo", "01800", MakeRgb(250, 0, 0))});
  CMemorySettingsStore settings;
  CDesignBuffers buffers;
  CAppOptions options;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
  WorkOrderHost host(frame, records, stock, settings, buffers, options);

  bool checked = false;
  frame->CallAfter([&] {
    CWorkOrderDlg* dlg = RunningWorkOrder();
    ASSERT_NE(dlg, nullptr);
    CDialog_Chenille* chenille = nullptr;
    // The page is looked up by its tab text; if no tab reads CHENILLE, chenille stays null and the
    // assertion below stops the lambda.
    for (size_t i = 0; i < dlg->Tabs()->GetPageCount(); ++i)
      if (dlg->Tabs()->GetPageText(i) == "CHENILLE")
        chenille = dynamic_cast<CDialog_Chenille*>(dlg->Tabs()->GetPage(i));
    ASSERT_NE(chenille, nullptr);
    CThreadRowList& colours = dlg->WorkOrder()->ColorList().Rows();
    ASSERT_EQ(chenille->Rows().GetCount(), 2u);  // the star's two colours
    ASSERT_EQ(colours.GetCount(), 2u);
    // Copies are taken before any pick, so the rows can be compared with them after Cancel.
    const CThreadItem orderRow = colours.GetAt(1);
    const CThreadItem chenilleRow = chenille->Rows().GetAt(1);

    colours.SetCurSel(1);
    // The handler must be registered before the double-click is sent, because it runs inside the
    // inventory dialog's own modal loop. Picking row 2 changes both lists at once, before Cancel
    // is pressed.
    testing::WhenModal<CThreadsInventoryDlg>([&](CThreadsInventoryDlg& inventory) {
      EXPECT_EQ(inventory.m_wndStockList->Rows().GetCount(), 3u);
      inventory.PickRow(2);
      EXPECT_EQ(colours.GetAt(1).m_strName, "Rojo");
      EXPECT_EQ(chenille->Rows().GetAt(1).m_strName, "Rojo");
      inventory.CancelPicks();
    });
    // A hand-made double-click from the colour list; with row 1 selected, it opens the inventory
    // dialog for that row.
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, CWorkOrderBar::kColorList);
    twice.SetEventObject(&dlg->WorkOrder()->ColorList());
    dlg->WorkOrder()->ColorList().GetEventHandler()->ProcessEvent(twice);

    EXPECT_EQ(colours.GetAt(1).m_strName, orderRow.m_strName);
    EXPECT_EQ(colours.GetAt(1).m_crColor, orderRow.m_crColor);
    EXPECT_EQ(chenille->Rows().GetAt(1).m_strName, chenilleRow.m_strName);
    checked = true;
    dlg->Close();
  });
  CWorkOrderInputs inputs = NewWorkOrderFor(testing::SamplePath("star/Star.DST"));
  EXPECT_EQ(RunWorkOrder(host, inputs), wxID_CANCEL);
  EXPECT_TRUE(checked);
  // Destroy is deferred; ProcessIdle carries it out before the host and the stock go out of scope.
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

}  // namespace
}  // namespace tolv
