#pragma once
// The job queue view: the pending jobs of one machine's queue folder, a row each with the fields
// of its file name and a thumbnail of its design on the fabric colour. The folder is read at
// once; the thumbnails are drawn by the worker threads and shown as they come, so a long queue
// never holds the window up. A double click opens the job in the work order.
#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "designs/ThumbnailWorkers.h"
#include "ui/FileListCtrl.h"
#include "workorders/JobQueue.h"
#include "workorders/gui/MachineQueueHooks.h"

namespace tolv {

class CSimpleDirViewOPE : public wxPanel {
 public:
  static constexpr int kListId = 212;
  static constexpr int kViewId = 276;
  static constexpr int kImageMargin = 4;  // the design sits this far inside its thumbnail

  // `hooks` and `workers` belong to the machines pane and outlive the view.
  CSimpleDirViewOPE(wxWindow* parent, const MachineQueueHooks& hooks, ThumbnailWorkers& workers,
                    int machineNumber);
  ~CSimpleDirViewOPE() override;

  // Columns, grid lines, report mode.
  void SetupColumns();
  // Refills the list from a queue folder (given with or without its trailing separator).
  void FillJobList(const std::string& folder);
  // The folder it was last filled from, ending in its separator.
  const std::string& Folder() const { return m_strFolder; }
  bool SetViewStyle(int mode);

  int MachineNumber() const { return m_nMachine; }
  // The queue kind: the planner refill and the pending list build a machine's folder from it.
  std::string m_strQueueKind = "maquinas\\";
  std::string m_strMachineName;  // the tab's label

  // Opens the job of the selected row in the work order (what a double click does); a job whose
  // file is gone is told of, and the queue read again.
  void OnJobDoubleClick();
  // Told the machine number of a confirmed work order, to refill that machine's queue.
  void SetJobConfirmedHandler(std::function<void(int machine)> handler) { m_onConfirmed = std::move(handler); }

  CFileListCtrl& List() { return *m_list; }
  const std::vector<JobQueueRow>& Rows() const { return m_rows; }
  // Thumbnails of the last fill still being drawn.
  size_t ThumbnailsPending() const { return m_pending; }
  int LastDoubleClickedRow() const { return m_nLastRow; }
  // Why the design of a row (by its id) could not be drawn; empty when it was, or not yet.
  const std::string& DesignProblem(size_t id) const;

 private:
  // The thumbnails shown by the last fill, by path: a refill shows them until the new ones come,
  // and one served again from the cache is not made into a bitmap a second time.
  struct Shown {
    wxBitmap bitmap;
    std::shared_ptr<const Thumbnail> from;  // null for the plain fabric square
  };

  void OnThumbnail(uint64_t tag, std::shared_ptr<const Thumbnail> thumbnail);
  Shown Placeholder(const JobQueueRow& row, int size) const;
  void OnRowSelected(long item);

  const MachineQueueHooks& m_hooks;
  int m_nMachine;
  CFileListCtrl* m_list = nullptr;
  std::unique_ptr<ThumbnailWorkers::Client> m_thumbnails;
  std::string m_strFolder;
  std::vector<JobQueueRow> m_rows;
  std::vector<std::string> m_problems;  // by row id
  uint32_t m_fill = 0;  // which fill the thumbnails under way belong to
  size_t m_pending = 0;
  int m_nLastRow = -1;
  std::map<std::string, Shown> m_shown;  // by path
  std::function<void(int)> m_onConfirmed;
};

}  // namespace tolv
