// The thumbnail lists of the folder views (the machines' queues, the explorer) painted while they
// are filled again: a row never points at a thumbnail the list's new images do not have, which
// the toolkit stops on as an invalid bitmap. Every wx assertion fails the test that meets it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "GuiPump.h"
#include "designs/ThumbnailCache.h"
#include "designs/ThumbnailWorkers.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "ui/FileListCtrl.h"
#include "workorders/JobFileName.h"
#include "workorders/gui/SimpleDirViewOPE.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

constexpr int kSize = 16;

wxBitmap Square() { return wxBitmap(wxImage(kSize, kSize)); }

// Draws the list now, as the screen does whenever it gets to it.
void PaintNow(wxWindow& list) {
  list.Refresh();
  list.Update();
  PumpUntil([] { return false; }, std::chrono::milliseconds(30));
}

TEST(ThumbnailListPaint, APaintBetweenNewThumbnailsAndNewRowsDrawsNothingThatIsGone) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 400));
  auto* list = new CFileListCtrl(frame, wxID_ANY);
  list->SetColumns({{"Name", 120}});
  list->ResetImages(kSize);
  std::vector<CFileListCtrl::Row> rows;
  for (size_t i = 0; i < 12; ++i) rows.push_back({i, {"job " + std::to_string(i)}, list->AddImage(Square())});
  list->SetRows(rows);
  frame->Show();
  PaintNow(*list);

  // A refill starts over with a new image list; the screen paints before all of it is there.
  list->ResetImages(kSize);
  PaintNow(*list);
  const int first = list->AddImage(Square());
  PaintNow(*list);
  EXPECT_EQ(list->RowCount(), 0u);
  EXPECT_EQ(list->GetItemCount(), 0);

  list->SetRows({{0, {"job 0"}, first}});
  PaintNow(*list);
  EXPECT_EQ(list->GetItemCount(), 1);
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

// The queue names each job on the status line as it lists it, and the main window redraws that
// line at once: a paint that comes meanwhile finds the list whole.
TEST(ThumbnailListPaint, AQueuePaintedWhileItFillsAgainDrawsOnlyThumbnailsItHas) {
  TempRoot root;
  const std::string folder = JoinPath(root.Path(), "1");
  std::vector<std::string> names;
  for (int day = 1; day <= 9; ++day)
    names.push_back(BuildJobFileName(QueueJob(1, 2026, 3, day, 9, 0, "job" + std::to_string(day) + ".dst")));
  WriteQueueFiles(folder, names);

  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, 1);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "queue", wxDefaultPosition, wxSize(900, 400));
  // The window goes before the workers it was handed, however the test ends.
  struct Closing {
    wxFrame* frame;
    ~Closing() {
      frame->Destroy();
      wxTheApp->ProcessIdle();
    }
  } closing{frame};
  MachineQueueHooks hooks;
  CSimpleDirViewOPE* view = nullptr;
  int paints = 0;
  hooks.setStatusText = [&](const wxString&) {
    if (!view) return;
    ++paints;
    PaintNow(view->List());
  };
  view = new CSimpleDirViewOPE(frame, hooks, workers, 1);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view, 1, wxEXPAND);
  frame->SetSizer(sizer);
  view->SetupColumns();
  frame->Show();
  view->FillJobList(folder);
  ASSERT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));
  PaintNow(view->List());

  // Another program filed a job meanwhile: the refill lists one more.
  WriteQueueFiles(folder, {BuildJobFileName(QueueJob(1, 2026, 3, 20, 9, 0, "nuevo.dst"))});
  paints = 0;
  view->FillJobList(folder);
  EXPECT_EQ(paints, 10);
  EXPECT_EQ(view->List().GetItemCount(), 10);
  ASSERT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));
  PaintNow(view->List());
}

}  // namespace
