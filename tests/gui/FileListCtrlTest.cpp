// The list of the folder views: view modes, sorting by a header click with each column's key,
// alternating row colours, rows found by their id whatever the order shown.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "ui/FileListCtrl.h"

using namespace tolv;

namespace {

class FileList : public ::testing::Test {
 protected:
  wxFrame* frame = nullptr;
  CFileListCtrl* list = nullptr;
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "list");
    list = new CFileListCtrl(frame, 212);
    list->SetColumns({{"Name", 100, CFileListCtrl::kText},
                      {"Stitches", 70, CFileListCtrl::kNumber},
                      {"Date", 80, CFileListCtrl::kDate}});
    std::vector<CFileListCtrl::Row> rows;
    auto add = [&](const char* name, const char* stitches, const char* date, long long dateKey = 0) {
      rows.push_back({rows.size(), {name, stitches, date}, -1, dateKey});
    };
    add("  rosa", "900", "05  Mar  2024");
    add("  Ancla", "10000", "01  Ene  2025");
    add("  barco", "75", "28  Dic  2023");
    add("  ZORRO", "900", "05  Mar  2024");
    list->SetRows(rows);
    frame->Show();
  }
  void TearDown() override {
    frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  std::vector<wxString> Names() {
    std::vector<wxString> out;
    for (long i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetItemText(i, 0).Mid(2));
    return out;
  }
  void ClickHeader(int column) {
    wxListEvent event(wxEVT_LIST_COL_CLICK, list->GetId());
    event.SetEventObject(list);
    event.m_col = column;
    list->GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(FileList, ViewModes) {
  struct Case {
    int mode;
    bool accepted;
    long style;
  } cases[] = {{1, true, wxLC_ICON}, {2, true, wxLC_SMALL_ICON}, {3, true, wxLC_LIST},
               {0, true, wxLC_REPORT}, {4, false, wxLC_REPORT}, {-1, false, wxLC_REPORT}};
  for (const Case& c : cases) {
    EXPECT_EQ(list->SetViewMode(c.mode), c.accepted) << c.mode;
    EXPECT_TRUE(list->HasFlag(c.style)) << c.mode;
    EXPECT_EQ(list->GetItemCount(), 4) << c.mode;
  }
  EXPECT_EQ(list->ViewMode(), 0);
}

TEST_F(FileList, HeaderClicksSortByTheColumnsKey) {
  ClickHeader(0);  // a column not sorted yet starts descending
  EXPECT_EQ(Names(), (std::vector<wxString>{"ZORRO", "rosa", "barco", "Ancla"}));
  ClickHeader(0);
  EXPECT_EQ(Names(), (std::vector<wxString>{"Ancla", "barco", "rosa", "ZORRO"}));
  ClickHeader(1);  // numbers as numbers; equal ones keep their first order
  EXPECT_EQ(Names(), (std::vector<wxString>{"Ancla", "rosa", "ZORRO", "barco"}));
  list->SortByColumn(2, true);  // "dd  Mmm  yyyy" dates
  EXPECT_EQ(Names(), (std::vector<wxString>{"barco", "rosa", "ZORRO", "Ancla"}));
  EXPECT_EQ(list->SortColumn(), 2);
  EXPECT_TRUE(list->SortAscending());
  for (long i = 0; i < list->GetItemCount(); ++i) {
    ASSERT_NE(list->RowAt(i), nullptr);
    EXPECT_EQ(list->RowAt(i)->cells[0], list->GetItemText(i, 0));
    EXPECT_EQ(list->ItemOfRow(list->RowAt(i)->id), i);
  }
  EXPECT_EQ(list->RowAt(4), nullptr);
  EXPECT_EQ(list->RowAt(-1), nullptr);
}

TEST_F(FileList, RowsAlternateTheirBackgroundInEveryOrder) {
  const wxColour even(CFileListCtrl::kEvenRow[0], CFileListCtrl::kEvenRow[1], CFileListCtrl::kEvenRow[2]);
  const wxColour odd(CFileListCtrl::kOddRow[0], CFileListCtrl::kOddRow[1], CFileListCtrl::kOddRow[2]);
  for (int column : {-1, 0, 1}) {
    if (column >= 0) ClickHeader(column);
    for (long i = 0; i < list->GetItemCount(); ++i)
      EXPECT_EQ(list->GetItemBackgroundColour(i), i % 2 ? odd : even) << column << "/" << i;
  }
}

TEST_F(FileList, ARowsOwnDateKeyGoesBeforeItsText) {
  std::vector<CFileListCtrl::Row> rows = {{0, {"b", "", "Lunes 05 Enero 2009"}, -1, 200901051430LL},
                                          {1, {"a", "", "Martes 06 Enero 2009"}, -1, 200901060800LL},
                                          {2, {"c", "", "Lunes 05 Enero 2009"}, -1, 200901050700LL}};
  list->SetRows(rows);
  list->SortByColumn(2, true);
  std::vector<wxString> order;
  for (long i = 0; i < list->GetItemCount(); ++i) order.push_back(list->GetItemText(i, 0));
  EXPECT_EQ(order, (std::vector<wxString>{"c", "b", "a"}));
}

}  // namespace
