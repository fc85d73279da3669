/*
 * Builds the shell tab from a path text box, a directory tree and a one-column report list, and
 * keeps all three on one folder. DisplayFolder checks the path, writes it in the box, expands the
 * tree to it and refills the list. The list shows subfolders first, in brackets, then the files
 * IsShellListed accepts, each group sorted without regard to case. m_items keeps these entries by
 * row position for the click, double-click and copy handlers. A click passes designs to
 * m_showDesign, a double click enters a folder or calls sendToEmbroidery, and a drag copies the
 * selection through m_copyFiles.
 */
#include "browser/gui/FileShell.h"

#include <wx/dirctrl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>

#include "browser/DesignFolder.h"
#include "browser/ExplorerFolders.h"
#include "browser/gui/ExplorerHooks.h"
#include "designs/DesignState.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {
constexpr int kMinHalfWidth = 120;
constexpr int kMinHalfHeight = 80;
}  // namespace

CFileShell::CFileShell(wxWindow* parent, const ExplorerHooks& hooks)
    : wxPanel(parent, kShellId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_hooks(hooks) {
  SetName("shell explorer");
  m_wndBreadcrumb = new wxTextCtrl(this, kBreadcrumbId, {}, wxDefaultPosition, wxSize(-1, 20), wxTE_PROCESS_ENTER);
  m_wndTree = new wxGenericDirCtrl(this, kTreeId, "/", wxDefaultPosition, wxDefaultSize,
                                   wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL);
  // Several files can be selected, to be dragged out together.
  m_wndList = new wxListCtrl(this, kListId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  m_wndList->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 160);
  // A narrow pane clips the two halves rather than squeezing them below their scroll bars.
  m_wndTree->SetMinSize(wxSize(kMinHalfWidth, kMinHalfHeight));
  m_wndList->SetMinSize(wxSize(kMinHalfWidth, kMinHalfHeight));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_wndTree, 1, wxEXPAND);
  row->Add(m_wndList, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndBreadcrumb, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
  sizer->Add(row, 1, wxEXPAND | wxALL, 2);
  SetSizer(sizer);

  // m_syncing is set while DisplayFolder expands the tree. A selection change raised then does not
  // list the folder a second time.
  m_wndTree->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent& e) {
    e.Skip();
    if (m_syncing) return;
    std::string path = m_wndTree->GetPath().utf8_string();
    if (!path.empty()) DisplayFolder(path);
  });
  // A typed path that is not a directory is ignored by DisplayFolder, and the box keeps the text
  // as typed.
  m_wndBreadcrumb->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    DisplayFolder(m_wndBreadcrumb->GetValue().utf8_string());
  });
  m_wndList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    e.Skip();
    OnClickItem(e.GetIndex());
  });
  m_wndList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OnDblClk(e.GetIndex()); });
  // A click on the item already selected shows it again; a drag with either button copies.
  m_press = std::make_unique<CListPressTracker>(
      *m_wndList, CListPressTracker::Actions{[this](long item) { OnClickItem(item); },
                                             [this] { CopySelectedFiles(); }, nullptr});
}

// With no folder record in the hooks, the listing starts at "/".
void CFileShell::Refresh() {
  const std::string folder = m_hooks.folders ? m_hooks.folders->m_strExplorerDir : std::string("/");
  DisplayFolder(folder);
}

void CFileShell::DisplayFolder(const std::string& folder) {
  // Trailing separators are stripped, but a one-character path is kept: "/data/" becomes "/data"
  // while "/" stays.
  std::string local = ToLocalPath(folder);
  while (local.size() > 1 && (local.back() == '/' || local.back() == '\\')) local.pop_back();
  std::error_code ec;
  // An empty path or one that is not a directory changes nothing, m_strFolder included.
  if (local.empty() || !std::filesystem::is_directory(local, ec)) return;
  m_strFolder = local;
  m_wndBreadcrumb->ChangeValue(wxString::FromUTF8(local));
  m_syncing = true;
  m_wndTree->ExpandPath(wxString::FromUTF8(local));
  m_syncing = false;
  FillItems();
}

void CFileShell::FillItems() {
  namespace fs = std::filesystem;
  std::vector<Item> folders, files;
  std::error_code ec;
  // Any iteration error ends the loop quietly, so an unreadable folder shows a shorter or empty
  // list. Names starting with '.' are skipped. An entry whose type cannot be read counts as a
  // file.
  for (fs::directory_iterator it(m_strFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    bool folder = it->is_directory(typeError);
    if (!folder && !IsShellListed(name)) continue;
    (folder ? folders : files).push_back({name, it->path().string(), folder});
  }
  auto byName = [](const Item& a, const Item& b) { return CompareIgnoringCaseAnsi(a.name, b.name) < 0; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  m_items = std::move(folders);
  m_items.insert(m_items.end(), files.begin(), files.end());
  // Freezing keeps the list from redrawing once per inserted row.
  m_wndList->Freeze();
  m_wndList->DeleteAllItems();
  // Row i of the control is m_items[i]; the click, double-click and copy handlers index m_items by
  // row on that basis.
  for (size_t i = 0; i < m_items.size(); ++i)
    m_wndList->InsertItem(static_cast<long>(i), wxString::FromUTF8((m_items[i].folder ? "[" : "") + m_items[i].name +
                                                                   (m_items[i].folder ? "]" : "")));
  m_wndList->Thaw();
}

// Out-of-range rows, folders and names with no dot are ignored. Other names go to m_showDesign
// only when IsShellShown accepts them.
void CFileShell::OnClickItem(long item) {
  if (item < 0 || static_cast<size_t>(item) >= m_items.size()) return;
  const Item& it = m_items[item];
  if (it.folder || it.name.find('.') == std::string::npos) return;
  if (IsShellShown(it.name) && m_showDesign) m_showDesign(it.path);
}

void CFileShell::CopySelectedFiles() {
  std::vector<CopySource> sources;
  for (long item = m_wndList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
       item = m_wndList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    // Folders and rows beyond m_items are left out of the copy.
    if (static_cast<size_t>(item) >= m_items.size() || m_items[item].folder) continue;
    sources.push_back({m_items[item].path, m_items[item].name});
  }
  if (sources.empty() || !m_copyFiles) return;
  m_copyFiles(sources);
  // The copies may have landed in the folder this list shows.
  if (!m_strFolder.empty()) DisplayFolder(m_strFolder);
}

void CFileShell::OnDblClk(long item) {
  if (item < 0 || static_cast<size_t>(item) >= m_items.size()) return;
  // Copied, not referenced: DisplayFolder below refills m_items, which would leave a reference
  // pointing into the old vector.
  const Item it = m_items[item];
  // The current design is set even when the item is a folder.
  if (m_hooks.design) m_hooks.design->m_strCurrentDesign = it.path;
  if (it.folder) {
    DisplayFolder(it.path);
    return;
  }
  // Only files IsShellSent accepts go to "Send to Embroidery"; others do nothing beyond becoming
  // the current design.
  if (IsShellSent(it.name)) m_hooks.sendToEmbroidery();
}

}  // namespace tolv
