/*
 * Tests the shared UI controls: the tab notebook's detachable flags and refused moves, how the
 * bitmap combo lays out and draws items, icon ids in the small icon combo, list sorting, in-place
 * cell editing, print pagination and PostScript output, and tool tips for text that overflows. The
 * Controls fixture gives each test a shown 640x480 frame to own its controls. MakeList fills a
 * three-column list whose rows read "1", "name 1" and so on, with column 2 left empty. Pump drives
 * the event loop so that layout, deferred events and delayed destruction happen before a check.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/BitmapComboBox.h"
#include "ui/EditableListCtrl.h"
#include "ui/ListCtrlPrinter.h"
#include "ui/ListCtrlSorter.h"
#include "ui/SmallIconComboBox.h"
#include "ui/Tabulador.h"
#include "ui/TipComboBox.h"

using namespace tolv;

namespace {

// An active wxGUIEventLoop is needed for Dispatch. Each of the 20 rounds empties the pending
// queue, runs the app's pending handlers and waits up to 5 ms, so at most about 100 ms are spent
// waiting.
void Pump() {
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  for (int i = 0; i < 20; ++i) {
    while (loop.Pending()) loop.Dispatch();
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
    loop.DispatchTimeout(5);
  }
}

class Controls : public ::testing::Test {
 protected:
  wxFrame* frame = nullptr;
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(640, 480));
    frame->Show();
  }
  // Pumping after Destroy completes the frame's delayed deletion before the next test builds its
  // own.
  void TearDown() override { frame->Destroy(); Pump(); }

  CEditableListCtrl* MakeList(int rows) {
    auto* list = new CEditableListCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    list->InsertColumn(0, "Number", wxLIST_FORMAT_LEFT, 80);
    list->InsertColumn(1, "Name", wxLIST_FORMAT_LEFT, 120);
    list->InsertColumn(2, "Date", wxLIST_FORMAT_LEFT, 120);
    for (int r = 0; r < rows; ++r) {
      long row = list->InsertItem(r, wxString::Format("%d", r + 1));
      list->SetItem(row, 1, wxString::Format("name %d", r + 1));
    }
    return list;
  }
};

// Each cell is followed by "|", so three rows give a string like "9|10|100|".
wxString Column(wxListCtrl& list, int column) {
  wxString out;
  for (long r = 0; r < list.GetItemCount(); ++r) out += list.GetItemText(r, column) + "|";
  return out;
}

}  // namespace

TEST_F(Controls, TabWindowKeepsItsTabsWhereTheyAre) {
  auto* tabs = new CTabulador(frame);
  // Tabs 1 and 3 are added detachable and tab 2 is not (i != 2).
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(tabs->AddTab(new wxPanel(tabs), wxString::Format("%d", i), i != 2));
  tabs->SetSelection(1);
  EXPECT_TRUE(tabs->IsTabDetachable(0));
  EXPECT_FALSE(tabs->IsTabDetachable(1));
  // Both calls return false and leave the flag as it was, so a tab keeps the flag it was added
  // with.
  EXPECT_FALSE(tabs->SetTabDetachable(1, true));
  EXPECT_FALSE(tabs->IsTabDetachable(1));
  EXPECT_FALSE(tabs->SetTabDetachable(0, false));
  EXPECT_TRUE(tabs->IsTabDetachable(0));
  EXPECT_FALSE(tabs->HasFlag(wxAUI_NB_TAB_MOVE));

  int parentSaw = 0;
  frame->Bind(wxEVT_AUINOTEBOOK_BG_DCLICK, [&](wxAuiNotebookEvent&) { ++parentSaw; });
  wxAuiNotebookEvent dclick(wxEVT_AUINOTEBOOK_BG_DCLICK, tabs->GetId());
  dclick.SetEventObject(tabs);
  // The background double-click must stop at the notebook: the frame's handler never runs, and no
  // page is added or moved.
  tabs->ProcessWindowEvent(dclick);
  EXPECT_EQ(parentSaw, 0);
  EXPECT_EQ(tabs->GetPageCount(), 3u);
  EXPECT_EQ(tabs->GetSelection(), 1);

  wxAuiNotebookEvent drag(wxEVT_AUINOTEBOOK_BEGIN_DRAG, tabs->GetId());
  tabs->ProcessWindowEvent(drag);
  // A tab drag is vetoed, which fits the missing wxAUI_NB_TAB_MOVE style.
  EXPECT_FALSE(drag.IsAllowed());

  ASSERT_TRUE(tabs->DeletePage(0));
  // After deleting page 0 the flags shift with their pages: old tab 2 (fixed) is now 0, and old
  // tab 3 is now 1.
  EXPECT_FALSE(tabs->IsTabDetachable(0));  // the second tab moved up with its flag
  EXPECT_TRUE(tabs->IsTabDetachable(1));
  // A page put in front by the notebook's own insertion leaves the others their flags.
  ASSERT_TRUE(tabs->InsertPage(0, new wxPanel(tabs), "0"));
  EXPECT_TRUE(tabs->IsTabDetachable(0));
  EXPECT_FALSE(tabs->IsTabDetachable(1));
  EXPECT_TRUE(tabs->IsTabDetachable(2));
}

TEST_F(Controls, BitmapComboSizesItemsByTheTallestPicture) {
  auto* combo = new CBitmapComboBox(frame);
  wxBitmap tall(20, 50), wide(40, 30);
  EXPECT_EQ(combo->AddBitmap(&tall, "Bastidor 1"), 0);
  EXPECT_EQ(combo->AddBitmap(&wide, "Bastidor 2"), 1);
  // 56 is the tallest picture's 50 pixels plus 6.
  EXPECT_EQ(combo->ItemHeight(), 56);
  auto layout = combo->LayOut(wxRect(0, 0, 200, 56), wide.GetSize(), true);
  // Text starts at 2 + 40 + 2 = 44, just past the 40-wide picture.
  EXPECT_EQ(layout.text.x, 44);
  // The picture's top is 28 - 25 = 3, the row's middle less half the tallest picture, so every
  // picture starts where the tallest would.
  EXPECT_EQ(layout.picture, wxPoint(2, 28 - 25));
  auto centred = combo->LayOut(wxRect(0, 0, 200, 56), wide.GetSize(), false);
  // With nothing to leave room for, the picture is centred: (200 - 40) / 2 = 80 and (56 - 30) / 2
  // = 13.
  EXPECT_EQ(centred.picture, wxPoint(80, 13));
  // Index 7 is past the two items: nothing is inserted and the count stays 2.
  EXPECT_EQ(combo->InsertBitmap(7, &wide, "out of range"), wxNOT_FOUND);
  EXPECT_EQ(combo->GetCount(), 2u);
  EXPECT_EQ(combo->InsertBitmap(0, &wide, ""), 0);
  // An insert at 0 puts the bitmap's pointer in front as client data, which moves "Bastidor 1" to
  // index 1.
  EXPECT_EQ(combo->GetClientData(0), &wide);
  EXPECT_EQ(combo->GetString(1), "Bastidor 1");
}

namespace {
// Opens OnDrawItem, which CBitmapComboBox keeps protected, so the test can draw an item onto its
// own bitmap.
struct DrawableBitmapCombo : CBitmapComboBox {
  using CBitmapComboBox::CBitmapComboBox;
  using CBitmapComboBox::OnDrawItem;
};

wxColour PixelOf(const wxBitmap& bitmap, int x, int y) {
  wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxBitmap Filled(int w, int h, const wxColour& colour) {
  wxBitmap bitmap(w, h);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  return bitmap;
}
}  // namespace

TEST_F(Controls, BitmapComboDrawsThePictureBesideOrCentred) {
  auto* combo = new DrawableBitmapCombo(frame);
  wxBitmap tall = Filled(20, 50, *wxBLUE), red = Filled(40, 30, *wxRED);
  combo->AddBitmap(&tall, "alto");
  combo->AddBitmap(&red, "");
  wxBitmap canvas(200, 56);
  {
    wxMemoryDC dc(canvas);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    combo->OnDrawItem(dc, wxRect(0, 0, 200, 56), 1, 0);  // no text: centred
  }
  // The red 40x30 picture centred in a 200x56 row covers x 80–120 and y 13–43, which contains
  // (100, 28). The corner at (5, 5) stays white.
  EXPECT_EQ(PixelOf(canvas, 100, 28), *wxRED);
  EXPECT_EQ(PixelOf(canvas, 5, 5), *wxWHITE);
  {
    wxMemoryDC dc(canvas);
    dc.Clear();
    combo->OnDrawItem(dc, wxRect(0, 0, 200, 56), 0, 0);  // with text: at the left
  }
  // The blue 20x50 picture with text sits at x 2 and y 3 (see the layout test), so it covers (3,
  // 4). The short label leaves the middle white.
  EXPECT_EQ(PixelOf(canvas, 3, 4), *wxBLUE);
  EXPECT_EQ(PixelOf(canvas, 100, 28), *wxWHITE);
}

TEST_F(Controls, SmallIconComboOwnsItsIcons) {
  auto* combo = new CSmallIconComboBox(frame);
  wxBitmap big(32, 32);
  EXPECT_EQ(combo->AddIcon(big, 181), 0);
  EXPECT_EQ(combo->AddIcon(wxBitmap(16, 16), 182), 1);
  // Each item keeps the id given with its icon, and the 32x32 bitmap is accepted alongside the
  // 16x16 one.
  EXPECT_EQ(combo->ResourceIdOf(0), 181);
  EXPECT_EQ(combo->ResourceIdOf(1), 182);
  combo->Delete(0);
  // Deleting item 0 moves the remaining item's id down with it.
  EXPECT_EQ(combo->ResourceIdOf(0), 182);
  combo->SetSelection(0);
  EXPECT_EQ(combo->GetSelection(), 0);
  combo->Clear();
  EXPECT_EQ(combo->GetCount(), 0u);
}

TEST_F(Controls, SorterSortsTextNumbersAndDatesAndGivesItemDataBack) {
  auto* list = MakeList(0);
  const char* rows[][3] = {{"10", "beta", "05  Mar  2024"}, {"9", "Alfa", "28  Feb  2024"}, {"100", "gamma", "01  Xyz  2024"}};
  for (int r = 0; r < 3; ++r) {
    list->InsertItem(r, rows[r][0]);
    list->SetItem(r, 1, rows[r][1]);
    list->SetItem(r, 2, rows[r][2]);
    list->SetItemData(r, 1000 + r);
  }
  {
    // Each sorter lives in its own block, so it is gone before the list is checked.
    CListCtrlSorter sorter(*list, 0, 1);
    sorter.Sort(true);
  }
  // Sorted as numbers: 9 < 10 < 100. Item data follows the rows, so "9", first written as row 1,
  // brings 1001.
  EXPECT_EQ(Column(*list, 0), "9|10|100|");
  EXPECT_EQ(list->GetItemData(0), 1001);
  EXPECT_EQ(list->GetItemData(1), 1000);
  {
    CListCtrlSorter sorter(*list, 0, CListCtrlSorter::kText);
    sorter.Sort(true);
  }
  // As text, "10" < "100" < "9", because characters are compared one by one.
  EXPECT_EQ(Column(*list, 0), "10|100|9|");
  {
    CListCtrlSorter sorter(*list, 1, CListCtrlSorter::kText);
    sorter.Sort(false);
  }
  EXPECT_EQ(Column(*list, 1), "gamma|beta|Alfa|");
  {
    CListCtrlSorter sorter(*list, 2, CListCtrlSorter::kDate);
    sorter.Sort(true);
  }
  // The date sort puts Feb before Mar and the unknown month "Xyz" after both.
  EXPECT_EQ(Column(*list, 2), "28  Feb  2024|05  Mar  2024|01  Xyz  2024|");
  // The key for the unknown month is 1 + 738760 + 360 + 30 = 739151.
  EXPECT_EQ(CListCtrlSorter::DateKey("01  Xyz  2024"), 1 + 2024 * 365 + 12 * 30 + 30);
}

TEST_F(Controls, EditableListEditsTextCellsInPlace) {
  auto* list = MakeList(3);
  list->SetReadOnlyColumn(0, true);
  std::vector<std::tuple<long, int, wxString>> edits;
  list->SetCellEditedHandler([&](long row, int column, const wxString& text) { edits.emplace_back(row, column, text); });

  // Column 0 was made read-only, and column 5 does not exist, so neither can open an editor.
  EXPECT_FALSE(list->EditCell(0, 0));  // read-only
  EXPECT_FALSE(list->EditCell(0, 5));  // no such column
  ASSERT_TRUE(list->EditCell(1, 1));
  CInPlaceEdit* edit = list->Editor();
  ASSERT_TRUE(edit && edit->IsShown());
  EXPECT_EQ(edit->GetValue(), "name 2");

  edit->ChangeValue("changed");
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  // Escape hides the editor and throws the typed text away, so the cell keeps "name 2".
  edit->ProcessWindowEvent(escape);
  EXPECT_FALSE(edit->IsShown());
  EXPECT_EQ(list->GetItemText(1, 1), "name 2");

  ASSERT_TRUE(list->EditCell(2, 1));
  edit->ChangeValue("Ana");
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  edit->ProcessWindowEvent(enter);
  EXPECT_EQ(list->GetItemText(2, 1), "Ana");
  // Two handler calls have been recorded by now, and the last is the committed "Ana".
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits.back(), std::make_tuple(2L, 1, wxString("Ana")));

  list->AllowEditing(false);
  EXPECT_FALSE(list->EditCell(2, 1));
  list->AllowEditing(true);
  list->SetColumnWidth(2, 8);
  // Column 2 is 8 pixels wide, below the 10-pixel minimum for an editor.
  EXPECT_FALSE(list->EditCell(0, 2));  // narrower than 10 pixels
}

TEST_F(Controls, EditableListRefusesCharactersOutsideTheAllowedSet) {
  const wxString digits = "0123456789.";
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed(digits, '7', false));
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed(digits, '.', false));
  EXPECT_FALSE(CInPlaceEdit::IsKeyAllowed(digits, 'a', false));
  // 22 is the control code for Ctrl+V, and it passes when Ctrl is held even though it is not in
  // the set.
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed(digits, 22, true));  // Ctrl+V
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed(digits, 'v', true));
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed(digits, WXK_BACK, false));
  // An empty set allows every key.
  EXPECT_TRUE(CInPlaceEdit::IsKeyAllowed("", 'a', false));
}

TEST_F(Controls, EditableListOpensChoicesForComboColumns) {
  auto* list = MakeList(2);
  list->MarkComboColumn(1, true);
  int asked = -1;
  wxArrayString choices;
  for (const char* c : {"Tajima", "Barudan", "Happy"}) choices.Add(c);
  list->SetChoicesProvider([&](int column) {
    asked = column;
    return choices;
  });
  wxRect rowRect;
  ASSERT_TRUE(list->GetItemRect(0, rowRect));
  ASSERT_TRUE(list->EditCell(0, 1));
  // The choices are asked for only for the column being edited.
  EXPECT_EQ(asked, 1);
  CInPlaceCombo* combo = list->ComboEditor();
  ASSERT_TRUE(combo && combo->IsShown());
  EXPECT_EQ(combo->GetCount(), 3u);
  // The drop-down is 13 rows of the list's own row height.
  EXPECT_EQ(combo->DropDownHeight(), rowRect.height * 13);
  combo->SetSelection(2);
  // Finish(false) writes the chosen item back, so the cell reads the third choice.
  combo->Finish(false);
  EXPECT_EQ(list->GetItemText(0, 1), "Happy");
  EXPECT_EQ(CEditableListCtrl::DropDownRows(12), 11);
  EXPECT_EQ(CEditableListCtrl::DropDownRows(3), 13);
}

TEST_F(Controls, EditableListClickWithCtrlOnlySelects) {
  auto* list = MakeList(3);
  frame->Layout();
  Pump();
  wxRect cell;
  ASSERT_TRUE(list->GetSubItemRect(1, 1, cell));
  long row = -1;
  int column = -1;
  // CellAt maps a point 3 pixels inside cell (1, 1) back to that row and column.
  ASSERT_TRUE(list->CellAt(cell.GetPosition() + wxPoint(3, 3), row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);

  // Deliver the click where the list receives it: its inner window (or itself).
  wxWindow* target = list;
  // The list's child taller than half the list is taken as the window that gets mouse input.
  // Without such a child the list itself takes the click.
  for (wxWindow* child : list->GetChildren())
    if (child->GetClientSize().y > target->GetClientSize().y / 2) target = child;
  // The point is moved from list coordinates to the target's through screen coordinates.
  wxPoint at = target->ScreenToClient(list->ClientToScreen(cell.GetPosition() + wxPoint(3, 3)));
  wxMouseEvent ctrlClick(wxEVT_LEFT_DOWN);
  ctrlClick.SetPosition(at);
  ctrlClick.SetControlDown(true);
  ctrlClick.SetEventObject(target);
  target->ProcessWindowEvent(ctrlClick);
  Pump();
  // A click with Ctrl held changes the selection only and never opens an editor.
  EXPECT_EQ(list->Editor(), nullptr);  // no edit was begun

  // Row 1 is made focused and selected first, and a plain click on that row then starts an edit.
  list->SetItemState(1, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(at);
  click.SetEventObject(target);
  target->ProcessWindowEvent(click);
  // Other programs' windows on the same display may take the focus and end the edit at once, so
  // the test looks for the edit having begun on the clicked cell, not for it still being open.
  Pump();
  ASSERT_TRUE(list->Editor());
  EXPECT_EQ(list->Editor()->GetValue(), "name 2");
}

TEST(ListPrintLayout, CountsPagesWithoutABlankLastPage) {
  // A 1000-pixel-high page at the screen's resolution, 20-pixel rows: 50 - 7 = 43 rows a page.
  ListPrintLayout l = ListPrintLayout::Measure(wxSize(800, 1000), 96, 96, 7, 400, 20, 100);
  EXPECT_EQ(l.rowsPerPage, 43);
  EXPECT_EQ(l.pages, 3);
  // Page 3 starts at 2 × 43 = 86 and ends at the row count, 100, not at 129.
  EXPECT_EQ(l.FirstRow(3), 86);
  EXPECT_EQ(l.EndRow(3), 100);
  // 40 rows a page: 100 rows on 3 pages, exactly 80 rows on 2.
  ListPrintLayout forty = ListPrintLayout::Measure(wxSize(800, 940), 96, 96, 7, 400, 20, 100);
  // 940 / 20 = 47 rows, less 7, gives 40.
  EXPECT_EQ(forty.rowsPerPage, 40);
  EXPECT_EQ(forty.pages, 3);
  // 80 rows fill exactly 2 pages, with no blank third one. Even 0 rows still give 1 page.
  EXPECT_EQ(ListPrintLayout::Measure(wxSize(800, 940), 96, 96, 7, 400, 20, 80).pages, 2);
  EXPECT_EQ(ListPrintLayout::Measure(wxSize(800, 940), 96, 96, 7, 400, 20, 0).pages, 1);
  EXPECT_EQ(PageFooterText(2, 3), "Page 2 - 3");
  // Integer division: 800 / (84 + 400) = 800 / 484 = 1.
  EXPECT_EQ(forty.hScale, 800 / (7 * 12 + 400));
}

TEST_F(Controls, ListPrinterDrawsEveryPageOnAPostScriptPage) {
  auto* list = MakeList(120);
  std::string file = (std::filesystem::temp_directory_path() / "tolvarine-list-print.ps").string();
  wxPrintData data;
  data.SetFilename(file);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  wxPostScriptDC dc(data);
  ASSERT_TRUE(dc.IsOk());
  CListCtrlPrinter printout(*list, "Mensajes", "Tolvarine");
  // The printout is driven by hand in the order the print framework uses: DC, resolutions, page
  // size, prepare, begin, page info, then each page.
  printout.SetDC(&dc);
  wxSize ppi = dc.GetPPI();
  printout.SetPPIPrinter(ppi.x, ppi.y);
  printout.SetPPIScreen(96, 96);
  int w = 0, h = 0;
  dc.GetSize(&w, &h);
  printout.SetPageSizePixels(w, h);
  printout.OnPreparePrinting();
  ASSERT_TRUE(dc.StartDoc("list"));
  printout.OnBeginPrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_GE(maxPage, 2);
  for (int page = 1; page <= maxPage; ++page) {
    dc.StartPage();
    EXPECT_TRUE(printout.OnPrintPage(page));
    dc.EndPage();
  }
  // A page past the last one prints nothing and reports false.
  EXPECT_FALSE(printout.OnPrintPage(maxPage + 1));
  printout.OnEndPrinting();
  dc.EndDoc();
  printout.SetDC(nullptr);

  std::ifstream in(file);
  std::stringstream ps;
  ps << in.rdbuf();
  // The PostScript text must hold the last page's footer, the last row and the title, so every
  // page was drawn.
  EXPECT_NE(ps.str().find(wxString::Format("Page %d - %d", maxPage, maxPage).ToStdString()), std::string::npos);
  EXPECT_NE(ps.str().find("name 120"), std::string::npos);
  EXPECT_NE(ps.str().find("Mensajes"), std::string::npos);
  std::filesystem::remove(file);
}

TEST_F(Controls, ListPrinterPrintsNothingForAnEmptyList) {
  auto* list = MakeList(0);
  // PrintList returns false on an empty list before it would show a print dialog.
  EXPECT_FALSE(CListCtrlPrinter::PrintList(frame, *list, "Mensajes", ""));  // no dialog comes up
}

TEST_F(Controls, TipComboShowsTheWholeTextOnlyWhenItOverflows) {
  auto* combo = new CTipComboBox(frame, wxID_ANY, "", wxDefaultPosition, wxSize(120, -1));
  combo->SetValue("C:");
  // "C:" fits in 120 pixels, so no tip is set.
  EXPECT_FALSE(combo->UpdateTip());
  wxString longPath = "C:\\Mis Bordados 2026\\Clientes\\Club Norte\\Disenos\\Temporada\\Logo grande.dst";
  combo->SetValue(longPath);
  // The long path overflows the box, so the tip holds the whole text.
  EXPECT_TRUE(combo->UpdateTip());
  EXPECT_EQ(combo->GetToolTipText(), longPath);

  auto* box = new CTipListBox(frame, wxID_ANY, wxPoint(0, 100), wxSize(120, 100));
  box->Append("corto");
  box->Append(longPath);
  // A text 200 wide overflows a 120-wide box, while a text 100 wide does not.
  EXPECT_TRUE(TextOverflows(200, 120, 3));
  EXPECT_FALSE(TextOverflows(100, 120, 3));
}
