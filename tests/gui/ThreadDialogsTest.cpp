// The thread dialogs and the chenille page: the inventory dialog over the stock in memory, its
// picks and Cancel on both colour rows; the thread data dialog behind command 156; the chenille
// page filled from a design and set by a pasted colour sequence.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "colours/ThreadStock.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/StockThreadsBar.h"
#include "colours/gui/ThreadDataDlg.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "GuiPump.h"
#include "platform/FileAccess.h"
#include "support/RecordingSound.h"
#include "ModalAnswer.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

CThreadItem Thread(const std::string& name, const std::string& code, COLORREF color) {
  return CThreadItem(color, name, code, 0, "Madeira", "RAYON", 0, 0, 0, "-", 0);
}

class ThreadDialogs : public ::testing::Test {
 protected:
  testing::TempRoot root;
  CThreadStock stock;
  wxFrame* frame = nullptr;
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "work order", wxDefaultPosition, wxSize(600, 500));
    frame->Show();
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }
};

TEST_F(ThreadDialogs, InventoryListsTheStockInMemoryAndCancelRestoresBothRows) {
  // The file on disk says one thing, the stock in memory (unsaved) another: the dialog shows memory.
  ASSERT_TRUE(MakeDirectories(root / "Tolvarine/Hilos"));
  ASSERT_TRUE(WriteThreadChart(root / "Tolvarine/Hilos/Stock.tdb", "Stock",
                               std::vector<CThreadItem>{Thread("En disco", "1", 0)}));
  stock.List().ReplaceAll({Thread("Negro", "01000", MakeRgb(0, 0, 0)),
                           Thread("Rojo", "01800", MakeRgb(250, 0, 0)),
                           Thread("Rojo bis", "01801", MakeRgb(250, 0, 0)),
                           Thread("Azul", "01900", MakeRgb(0, 0, 250))});
  CThreadRowList workOrder, chenille;
  workOrder.ReplaceAll({Thread("uno", "1", MakeRgb(1, 1, 1)), Thread("dos", "2", MakeRgb(250, 0, 0))});
  chenille.ReplaceAll({Thread("uno", "1", MakeRgb(1, 1, 1)), Thread("dos-ch", "2", MakeRgb(250, 0, 0))});
  workOrder.SetCurSel(1);

  auto* dlg = new CThreadsInventoryDlg(frame, stock, &workOrder, &chenille);
  CThreadRowList& listed = dlg->m_wndStockList->Rows();
  ASSERT_EQ(listed.GetCount(), 4u);
  EXPECT_EQ(listed.GetAt(0).m_strName, "Negro");
  EXPECT_EQ(listed.GetAt(3).m_nPosition, 3);  // numbered 1 ... 4
  EXPECT_EQ(listed.GetCurSel(), 1);           // the first stock row of that colour
  EXPECT_EQ(dlg->m_strStartName, "dos");
  EXPECT_EQ(dlg->Edit(CThreadsInventoryDlg::IDC_NAME)->GetValue(), "dos");
  EXPECT_EQ(dlg->Edit(CThreadsInventoryDlg::IDC_COLOR)->GetValue(), "250");
  EXPECT_FALSE(dlg->Edit(CThreadsInventoryDlg::IDC_COLOR)->IsShown());

  // A pick through the list itself, then two more.
  dlg->m_wndStockList->SetSelection(3);
  wxCommandEvent select(wxEVT_LISTBOX, CThreadsInventoryDlg::IDC_LIST);
  select.SetInt(3);
  select.SetEventObject(dlg->m_wndStockList);
  dlg->m_wndStockList->GetEventHandler()->ProcessEvent(select);
  ASSERT_TRUE(testing::PumpUntil([&] { return workOrder.GetAt(1).m_strName == "Azul"; }));
  EXPECT_EQ(chenille.GetAt(1).m_strName, "Azul");
  dlg->PickRow(0);
  dlg->PickRow(2);
  EXPECT_EQ(workOrder.GetAt(1).m_strCode, "01801");
  EXPECT_EQ(chenille.GetAt(1).m_strCode, "01801");
  EXPECT_EQ(dlg->Edit(CThreadsInventoryDlg::IDC_CODE)->GetValue(), "01801");

  // Inside the dialog a double-click opens nothing.
  bool opened = false;
  dlg->m_wndStockList->SetInventoryOpener([&](COLORREF) { opened = true; });
  wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, CThreadsInventoryDlg::IDC_LIST);
  twice.SetEventObject(dlg->m_wndStockList);
  dlg->m_wndStockList->GetEventHandler()->ProcessEvent(twice);
  EXPECT_FALSE(opened);

  dlg->CancelPicks();
  EXPECT_EQ(workOrder.GetAt(1), Thread("dos", "2", MakeRgb(250, 0, 0)));
  EXPECT_EQ(chenille.GetAt(1), Thread("dos-ch", "2", MakeRgb(250, 0, 0)));
  EXPECT_EQ(workOrder.GetAt(0).m_strName, "uno");
  dlg->Destroy();
}

TEST_F(ThreadDialogs, InventoryWithoutAWorkOrderRowOnlyShowsTheStock) {
  stock.List().ReplaceAll({Thread("Negro", "01000", 0)});
  CThreadRowList workOrder;
  auto* dlg = new CThreadsInventoryDlg(frame, stock, &workOrder, nullptr);
  EXPECT_EQ(dlg->m_wndStockList->Rows().GetCount(), 1u);
  EXPECT_EQ(dlg->m_wndStockList->Rows().GetCurSel(), -1);
  dlg->PickRow(0);
  dlg->CancelPicks();
  EXPECT_EQ(workOrder.GetCount(), 0u);
  dlg->Destroy();
}

// Answers the next modal thread data dialog: types `code` and `name` and presses OK.
void AnswerThreadDataDialog(const std::string& code, const std::string& name) {
  testing::WhenModal<CThreadDataDlg>([=](CThreadDataDlg& dlg) {
    dlg.Edit(CThreadDataDlg::IDC_CODE)->ChangeValue(wxString::FromUTF8(code.c_str()));
    dlg.Edit(CThreadDataDlg::IDC_DESCRIPTION)->ChangeValue(wxString::FromUTF8(name.c_str()));
    dlg.Edit(CThreadDataDlg::IDC_MAKER)->ChangeValue("typed maker");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dlg.GetEventHandler()->ProcessEvent(ok);
  });
}

TEST_F(ThreadDialogs, EditThreadCodeOpensTheThreadDataDialog) {
  testing::RecordingSoundOutput speaker;
  CSoundPlayer sound(speaker);
  stock.List().ReplaceAll({Thread("Rojo", "01800", MakeRgb(250, 0, 0))});
  auto* pane = new CStockThreadsBar(frame, stock, sound);
  pane->SetThreadDataEditor(&CThreadDataDlg::EditThread);
  stock.List().SetCurSel(0);
  ASSERT_TRUE(pane->IsCommandEnabled(CStockThreadsBar::ID_EDIT_THREAD));

  AnswerThreadDataDialog("1800-B", "Rojo vivo");
  wxCommandEvent edit(wxEVT_MENU, CStockThreadsBar::ID_EDIT_THREAD);
  pane->GetEventHandler()->ProcessEvent(edit);
  const CThreadItem& row = stock.List().GetAt(0);
  EXPECT_EQ(row.m_strCode, "1800-B");
  EXPECT_EQ(row.m_strName, "Rojo vivo");
  EXPECT_EQ(row.m_strMaker, "Madeira");            // typed maker not kept
}

TEST_F(ThreadDialogs, ThreadDataDialogShowsAndReturnsItsFourTexts) {
  CThreadDataDlg dlg(frame);
  dlg.m_strCode = "00042";
  dlg.m_strDescription = "Ni\xC3\xB1o";
  dlg.m_strMaker = "Madeira";
  dlg.m_strMaterial = std::string(60, 'm');  // longer than a chart holds: shown cut, not blank
  dlg.TransferDataToWindow();
  EXPECT_EQ(dlg.Edit(CThreadDataDlg::IDC_DESCRIPTION)->GetValue().utf8_string(), "Ni\xC3\xB1o");
  EXPECT_EQ(dlg.Edit(CThreadDataDlg::IDC_MATERIAL)->GetValue(), wxString(49, 'm'));
  // Typing stops at the limit.
  dlg.Edit(CThreadDataDlg::IDC_MATERIAL)->AppendText("zz");
  dlg.TransferDataFromWindow();
  EXPECT_EQ(dlg.m_strMaterial, std::string(49, 'm'));
  EXPECT_EQ(dlg.m_strDescription, "Ni\xC3\xB1o");
  EXPECT_EQ(dlg.m_strCode, "00042");
}

// --- the chenille page ---------------------------------------------------------------------

class StarWorkOrder final : public IWorkOrderColours {
 public:
  std::string path = testing::SamplePath("star/Star.DST");
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  CThreadRowList colours;
  std::string DesignPath() const override { return path; }
  CEmbroideryDesign& Design() override { return design; }
  CDesignBuffers& DesignBuffers() override { return buffers; }
  CThreadRowList& ColourList() override { return colours; }
};

TEST_F(ThreadDialogs, ChenillePageFollowsTheDesignAndAPastedSequence) {
  stock.List().ReplaceAll({Thread("Negro", "01000", MakeRgb(0, 0, 0)),
                           Thread("Blanco", "01001", MakeRgb(255, 255, 255)),
                           Thread("Rojo", "01800", MakeRgb(250, 0, 0))});
  StarWorkOrder order;
  auto* page = new CDialog_Chenille(frame, order, stock);
  ASSERT_TRUE(page->RefreshColors());
  ASSERT_EQ(page->Rows().GetCount(), 2u);  // the star has two colours
  EXPECT_EQ(page->Rows().GetAt(1).m_nPosition, 1);
  order.colours.ReplaceAll(page->Rows().Rows());  // as the work-order pane lists them

  struct Case {
    const char* pasted;
    std::vector<std::string> applied;  // the rows' codes after it; none: not applied
    const char* says;  // a word of what is shown; "": nothing (a paste that does not fit)
  } cases[] = {
      {"1800", {}, ""},
      {"1800 1001", {"01800", "01001"}, ""},
      {"1800 1001\r\n", {}, ""},          // the line break adds a third, empty code
      {"1800 ", {"01800", "01000"}, ""},  // the empty code takes the first stock thread
      {"1800 7777", {}, "7777"},          // a code the stock lacks
      {"01000  1800", {}, ""},            // two blanks: three codes
      {"01000 1800", {"01000", "01800"}, ""},
      {"1800 1001 1000", {}, ""},
  };
  std::vector<std::string> lastApplied;
  for (const CThreadItem& row : page->Rows().Rows()) lastApplied.push_back(row.m_strCode);
  for (const Case& c : cases) {
    page->m_wndPasteEdit->SetValue(c.pasted);  // each change is evaluated
    if (!c.applied.empty()) lastApplied = c.applied;
    if (*c.says) {
      EXPECT_NE(page->PasteStatus().find(c.says), std::string::npos)
          << c.pasted << ": " << page->PasteStatus();
    } else {
      EXPECT_EQ(page->PasteStatus(), "") << c.pasted;
    }
    ASSERT_EQ(page->Rows().GetCount(), 2u) << c.pasted;
    ASSERT_EQ(order.colours.GetCount(), 2u) << c.pasted;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(page->Rows().GetAt(i).m_strCode, lastApplied[i]) << c.pasted;
      EXPECT_EQ(order.colours.GetAt(i).m_strCode, lastApplied[i]) << c.pasted;
    }
  }
  EXPECT_EQ(order.design.m_colors[1], MakeRgb(250, 0, 0));

  // A design that cannot be opened leaves the page as it was.
  order.path = root / "missing.dst";
  EXPECT_FALSE(page->FillFromDesign());
  EXPECT_EQ(page->Rows().GetCount(), 2u);
}

}  // namespace
}  // namespace tolv
