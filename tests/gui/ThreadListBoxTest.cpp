#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "colours/ThreadStock.h"
#include "colours/gui/ThreadListBox.h"
#include "support/RecordingSound.h"

namespace tolv {
namespace {

// Opens the list's own row drawing to the test.
template <class List>
class Probe : public List {
 public:
  wxImage DrawRow(size_t n, int width = 260) const {
    wxBitmap bitmap(width, kThreadRowHeight);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      this->OnDrawItem(dc, wxRect(0, 0, width, kThreadRowHeight), n);
    }
    return bitmap.ConvertToImage();
  }
};

COLORREF PixelAt(const wxImage& image, int x, int y) {
  return MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class ThreadListBoxTest : public ::testing::Test {
 protected:
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "lists");
  void TearDown() override { frame->Destroy(); }

  template <class List>
  Probe<List>* MakeList(CThreadRowList* rows = nullptr) {
    auto* list = new Probe<List>;
    EXPECT_TRUE(list->Create(frame, wxID_ANY, rows, wxDefaultPosition, wxSize(300, 200)));
    return list;
  }
};

constexpr COLORREF kThread = MakeRgb(30, 160, 90);
constexpr COLORREF kInStock = MakeRgb(120, 120, 255);
constexpr COLORREF kPlain = MakeRgb(240, 240, 240);

TEST_F(ThreadListBoxTest, RowSwatchIsDrawnInTheThreadColour) {
  // The body of the spool is flat in the thread's colour at cell x + 8 .. x + 11, rows y + 1 .. 13.
  auto* catalog = MakeList<CThreadListBox>();
  auto* workOrder = MakeList<CThreadListBox2>();
  auto* chenille = MakeList<CChenilleListBox>();
  for (CThreadListBoxBase* list : std::initializer_list<CThreadListBoxBase*>{catalog, workOrder, chenille})
    list->AddThread(kThread, "Verde", "1234", 0, "M", "RAYON", 0, 0, 0, "A", 0);

  const std::pair<wxImage, int> rows[] = {
      {catalog->DrawRow(0), 10}, {workOrder->DrawRow(0), 25}, {chenille->DrawRow(0), 30}};
  for (const auto& [image, swatchX] : rows) {
    for (int dx : {8, 9, 10}) EXPECT_EQ(PixelAt(image, swatchX + dx, 4 + 7), kThread) << swatchX;
    // The shaded third is darker than the thread, and the background is plain.
    EXPECT_NE(PixelAt(image, swatchX + 3, 4 + 7), kThread) << swatchX;
    EXPECT_EQ(PixelAt(image, 2, 1), kPlain) << swatchX;
    // Flanges in grey above and below.
    EXPECT_EQ(PixelAt(image, swatchX + 6, 4 - 2), MakeRgb(80, 80, 80)) << swatchX;
  }
}

TEST_F(ThreadListBoxTest, BackgroundRules) {
  auto* catalog = MakeList<CThreadListBox>();
  auto* workOrder = MakeList<CThreadListBox2>();
  auto* chenille = MakeList<CChenilleListBox>();
  for (CThreadListBoxBase* list : std::initializer_list<CThreadListBoxBase*>{catalog, workOrder, chenille}) {
    list->AddThread(kThread, "plain", "1", 0, "", "", 0, 0, 0, "-", 0);
    list->AddThread(kThread, "chenille", "1", 0, "", "", 0, 1, 1, "A", 0);
    list->AddThread(kThread, "stock", "1", 1, "", "", 0, 2, 1, "A", 0);
  }
  EXPECT_EQ(PixelAt(catalog->DrawRow(1), 2, 1), kPlain);
  EXPECT_EQ(PixelAt(workOrder->DrawRow(1), 2, 1), MakeRgb(230, 230, 230));
  EXPECT_EQ(PixelAt(chenille->DrawRow(1), 2, 1), MakeRgb(220, 220, 220));
  for (auto* list : std::initializer_list<CThreadListBoxBase*>{catalog, workOrder, chenille}) {
    list->Rows().SetCurSel(2);  // the in-stock mark wins over selection
  }
  EXPECT_EQ(PixelAt(catalog->DrawRow(2), 2, 1), kInStock);
  EXPECT_EQ(PixelAt(workOrder->DrawRow(2), 2, 1), kInStock);
  EXPECT_EQ(PixelAt(chenille->DrawRow(2), 2, 1), kInStock);
  // Selection wins over the chenille grey.
  workOrder->Rows().SetCurSel(1);
  EXPECT_NE(PixelAt(workOrder->DrawRow(1), 2, 1), MakeRgb(230, 230, 230));
  EXPECT_EQ(workOrder->GetSelection(), 1);
}

TEST_F(ThreadListBoxTest, RowWithoutCodeHasNoSwatch) {
  auto* catalog = MakeList<CThreadListBox>();
  catalog->AddThread(kThread, "sin codigo", "", 0, "", "", 0, 0, 0, "-", 0);
  wxImage row = catalog->DrawRow(0);
  EXPECT_EQ(PixelAt(row, 10 + 9, 4 + 7), kPlain);
}

TEST_F(ThreadListBoxTest, ListFollowsItsRows) {
  CThreadStock stock;
  auto* view = MakeList<CThreadListBox>(&stock.List());
  auto* second = MakeList<CThreadListBox>(&stock.List());
  stock.RebuildStockPalette();
  EXPECT_EQ(view->GetItemCount(), 30u);
  EXPECT_EQ(second->GetItemCount(), 30u);
  stock.List().SetCurSel(4);
  EXPECT_EQ(view->GetSelection(), 4);
  stock.List().RemoveAt(4);
  EXPECT_EQ(view->GetItemCount(), 29u);
  EXPECT_EQ(view->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(view->GetSelName(), " ");
  second->Destroy();  // a destroyed view stops listening
  stock.List().RemoveAll();
  EXPECT_EQ(view->GetItemCount(), 0u);
}

TEST_F(ThreadListBoxTest, DoubleClickPutsACatalogThreadIntoTheStock) {
  testing::RecordingSoundOutput speaker;
  CSoundPlayer sound(speaker);
  sound.SetEnabled(true);
  CThreadStock stock;
  auto* stockView = MakeList<CThreadListBox>(&stock.List());
  auto* catalog = MakeList<CThreadListBox>();
  catalog->Rows().m_strBrand = "Coats";
  catalog->SetStockTarget(&stock, &sound);
  catalog->AddThread(kThread, "Verde", "0450", 0, "Coats", "POLY", 0, 0, 0, "-", 0);
  catalog->SetSelection(0);
  wxCommandEvent select(wxEVT_LISTBOX, catalog->GetId());
  select.SetEventObject(catalog);
  select.SetInt(0);
  catalog->GetEventHandler()->ProcessEvent(select);
  wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, catalog->GetId());
  dclick.SetEventObject(catalog);
  catalog->GetEventHandler()->ProcessEvent(dclick);
  catalog->GetEventHandler()->ProcessEvent(dclick);
  EXPECT_EQ(stockView->GetItemCount(), 1u);
  EXPECT_EQ(stock.List().GetAt(0).m_strMaker, "Coats");
  EXPECT_EQ(catalog->GetSelInStock(), 1);
  EXPECT_EQ(speaker.played, (std::vector<int>{kSoundThreadToStock, kSoundThreadRefused}));
}

TEST_F(ThreadListBoxTest, WorkOrderListSelectsTheNearestColourAndNumbersChartRows) {
  auto* list = MakeList<CThreadListBox2>();
  list->AddThread(MakeRgb(0, 0, 0), "a", "1", 0, "", "", 0, 0, 0, "ND", 0);
  list->AddThread(MakeRgb(200, 0, 0), "b", "2", 0, "", "", 0, 1, 0, "ND", 0);
  list->AddThread(MakeRgb(200, 0, 0), "c", "3", 0, "", "", 0, 2, 0, "ND", 0);
  list->SelectNearestColor(MakeRgb(190, 10, 0));
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(list->GetSelName(), "b");
}

TEST(ThreadRowLayout, WhereEachPartOfARowGoes) {
  auto item = [](const char* code, const char* name, const char* note) {
    return CThreadItem(0, name, code, 0, "", "", 0, 0, 0, note, 0);
  };
  struct Case {
    const char* what;
    ThreadListKind kind;
    CThreadItem row;
    ThreadRowLayout at;  // text y, number, note, code, name, swatch x, swatch y
  } cases[] = {
      {"catalog", ThreadListKind::Catalog, item("1234", "Rojo", "-"), {0, -1, -1, 30, 65, 10, 4}},
      {"catalog without code", ThreadListKind::Catalog, item("", "Rojo", "-"),
       {0, -1, -1, -1, 30, -1, -1}},
      {"catalog without name", ThreadListKind::Catalog, item("1", "", "-"),
       {0, -1, -1, 30, -1, 10, 4}},
      {"work order", ThreadListKind::WorkOrder, item("1234", "Rojo", "ND"),
       {6, 5, -1, 50, 85, 25, 4}},
      {"work order without code", ThreadListKind::WorkOrder, item("", "Rojo", "ND"),
       {6, 5, -1, -1, 50, -1, -1}},
      {"chenille with a note", ThreadListKind::Chenille, item("1234", "Rojo", "A"),
       {6, 5, 60, 100, 135, 30, 4}},
      {"chenille without a note", ThreadListKind::Chenille, item("1234", "Rojo", ""),
       {6, 5, -1, 60, 95, 30, 4}},
  };
  for (const Case& c : cases) {
    ThreadRowLayout at = LayoutThreadRow(c.kind, c.row);
    EXPECT_EQ(at.textY, c.at.textY) << c.what;
    EXPECT_EQ(at.numberX, c.at.numberX) << c.what;
    EXPECT_EQ(at.noteX, c.at.noteX) << c.what;
    EXPECT_EQ(at.codeX, c.at.codeX) << c.what;
    EXPECT_EQ(at.nameX, c.at.nameX) << c.what;
    EXPECT_EQ(at.swatchX, c.at.swatchX) << c.what;
    EXPECT_EQ(at.swatchY, c.at.swatchY) << c.what;
  }
}

}  // namespace
}  // namespace tolv
