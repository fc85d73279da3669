#pragma once
// The design folder view: the designs of one folder, a row each with its thumbnail and the data
// read from the file. The folder is listed at once; the thumbnail workers read each design and
// draw its thumbnail, and its row fills as they come, so a folder of thousands never holds the
// window up. A file that does not read keeps its row, crossed out, saying so.
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "browser/DesignCopy.h"
#include "browser/DesignFolder.h"
#include "designs/ThumbnailWorkers.h"
#include "ui/FileListCtrl.h"
#include "ui/ListPressTracker.h"

namespace tolv {

struct ExplorerHooks;

class CSimpleDirView : public wxPanel {
 public:
  static constexpr int kViewId = 276;
  static constexpr int kListId = 212;

  // `hooks` and `workers` outlive the view.
  CSimpleDirView(wxWindow* parent, const ExplorerHooks& hooks, ThumbnailWorkers& workers);
  ~CSimpleDirView() override;

  void SetupColumns();
  void FillList(const std::string& folder);
  bool SetViewStyle(int mode);
  int ViewStyle() const { return m_nViewMode; }

  // Told the path and row texts of a picked design (the explorer shows it in its list box).
  void SetDesignPicked(std::function<void(const std::string& path, const std::vector<std::string>& cells)> f) {
    m_onPicked = std::move(f);
  }
  // What a click on a row does: the design becomes the current one and is shown.
  void OnClickRow(long item);
  // What a double click does: the click's design goes to "Send to Embroidery".
  void OnDblClkRow(long item);
  // Copies the selected rows' files to a folder the user picks, then lists the folder again.
  void CopySelectedFiles();
  // The same for files of another list (the shell explorer's): the folder is asked for here.
  void CopyFiles(const std::vector<CopySource>& sources);

  CFileListCtrl& List() { return *m_list; }
  const std::string& Folder() const { return m_strFolder; }
  const std::vector<DesignFileEntry>& Entries() const { return m_entries; }
  // The real path of a row, by its id.
  const std::string& PathOfRow(size_t id) const;
  // Why a row's design could not be read; empty when it was, or not yet.
  const std::string& DesignProblem(size_t id) const;
  size_t ThumbnailsPending() const { return m_pending; }
  int LastClickedRow() const { return m_nLastRow; }

 private:
  void OnThumbnail(uint64_t tag, std::shared_ptr<const Thumbnail> thumbnail);
  void DrainThumbnails();

  // What the workers delivered and the window has not taken yet: a window's thread takes all of it
  // in one go, so a thousand rows cost one redraw, not a thousand.
  struct Inbox {
    std::mutex mutex;
    std::vector<ThumbnailDelivery> deliveries;
  };
  void ShowContextMenu();

  const ExplorerHooks& m_hooks;
  CFileListCtrl* m_list = nullptr;
  std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
  std::unique_ptr<ThumbnailWorkers::Client> m_thumbnails;
  std::string m_strName = "Ninguno";
  int m_nViewMode = 2;
  std::string m_strFolder = "c:\\";
  int m_nLastRow = -1;
  std::vector<DesignFileEntry> m_entries;
  std::vector<std::string> m_problems;  // by row id
  uint32_t m_fill = 0;
  size_t m_pending = 0;
  std::unique_ptr<CListPressTracker> m_press;
  std::function<void(const std::string&, const std::vector<std::string>&)> m_onPicked;
};

}  // namespace tolv
