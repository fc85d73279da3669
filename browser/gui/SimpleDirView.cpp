/*
 * Lists one design folder in a CFileListCtrl. FillList reads the folder, adds a row per entry with
 * a blank image and the texts known without opening the file, and submits one thumbnail request
 * per row. Each request is tagged with the fill number and the row index. Worker results pass
 * through the shared inbox to the window's thread. There OnThumbnail drops results from old fills
 * and fills the row's cells and image, or records the problem and crosses the image out. A click
 * makes the row's path the current design and passes it, with the row's texts, to m_onPicked.
 */
#include "browser/gui/SimpleDirView.h"

#include "ui/ThumbnailImage.h"

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstring>

#include "browser/ExplorerCommandIds.h"
#include "browser/ExplorerFolders.h"
#include "browser/gui/ExplorerHooks.h"
#include "designs/DesignState.h"
#include "platform/FrameworkCommandIds.h"

namespace tolv {
namespace {

// Requested thumbnail sizes are clamped to this range.
constexpr int kMinThumbnail = 8;
constexpr int kMaxThumbnail = 256;

wxImage WhiteSquare(int size) {
  // Passing false skips clearing the image; every byte of the 3 * size * size RGB buffer is then
  // set to 255, giving white (3072 bytes for size 32).
  wxImage image(size, size, false);
  std::memset(image.GetData(), 255, size_t{3} * size * size);
  return image;
}

// A design that does not read is crossed out in its row; its description says why.
void CrossOut(wxImage& image) {
  // Marks both diagonals, leaving the border pixel out: size 32 marks pixels 1 to 30 of each
  // diagonal.
  int size = image.GetWidth();
  for (int i = 1; i < size - 1; ++i) {
    image.SetRGB(i, i, 220, 30, 30);
    image.SetRGB(size - 1 - i, i, 220, 30, 30);
  }
}

std::vector<wxString> ToWx(const std::vector<std::string>& texts) {
  std::vector<wxString> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.push_back(wxString::FromUTF8(t));
  return out;
}

}  // namespace

CSimpleDirView::CSimpleDirView(wxWindow* parent, const ExplorerHooks& hooks, ThumbnailWorkers& workers)
    : wxPanel(parent, kViewId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_hooks(hooks) {
  SetName("design folder");
  m_list = new CFileListCtrl(this, kListId, wxLC_SMALL_ICON);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 2);
  SetSizer(sizer);
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    e.Skip();
    OnClickRow(e.GetIndex());
  });
  // A right click also goes through OnClickRow, so the row under the pointer becomes the current
  // design before the menu acts on it.
  m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& e) {
    e.Skip();
    OnClickRow(e.GetIndex());
  });
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OnDblClkRow(e.GetIndex()); });
  // A click on the row already selected shows it again; a drag with either button copies.
  m_press = std::make_unique<CListPressTracker>(
      *m_list, CListPressTracker::Actions{[this](long item) { OnClickRow(item); },
                                          [this] { CopySelectedFiles(); }, [this] { ShowContextMenu(); }});
  // Results arrive on a worker thread: they are handed to this window's thread and nothing else.
  m_thumbnails = workers.NewClient([this, inbox = m_inbox](ThumbnailDelivery d) {
    // Only a delivery that finds the inbox empty schedules a drain. Deliveries arriving before the
    // drain runs join the same batch.
    bool first;
    {
      // The inbox is captured by shared_ptr copy, so this callback keeps it alive on its own.
      std::lock_guard lock(inbox->mutex);
      first = inbox->deliveries.empty();
      inbox->deliveries.push_back(std::move(d));
    }
    // CallAfter runs the drain on the window's thread, where the list may be touched.
    if (first) CallAfter([this] { DrainThumbnails(); });
  });
}

void CSimpleDirView::DrainThumbnails() {
  std::vector<ThumbnailDelivery> deliveries;
  {
    std::lock_guard lock(m_inbox->mutex);
    // Swapping under the lock keeps it short, so workers can keep adding to the inbox while this
    // batch is applied.
    deliveries.swap(m_inbox->deliveries);
  }
  m_list->Freeze();
  for (ThumbnailDelivery& d : deliveries) OnThumbnail(d.tag, std::move(d.thumbnail));
  m_list->Thaw();
}

CSimpleDirView::~CSimpleDirView() { m_thumbnails.reset(); }

void CSimpleDirView::SetupColumns() {
  using K = CFileListCtrl;
  m_list->SetColumns({
      {"Name", 100, K::kText, wxLIST_FORMAT_CENTRE},
      {"Stitches", 70, K::kNumber, wxLIST_FORMAT_CENTRE},
      {"Description", 110, K::kText, wxLIST_FORMAT_LEFT},
      {"Color", 50, K::kText, wxLIST_FORMAT_CENTRE},
      {"Format", 70, K::kText, wxLIST_FORMAT_CENTRE},
      {"Width", 50, K::kNumber, wxLIST_FORMAT_LEFT},
      {"Heigth", 50, K::kNumber, wxLIST_FORMAT_LEFT},
      {"Date", 80, K::kDate, wxLIST_FORMAT_LEFT},
      {"Time (600 spm)", 80, K::kNumber, wxLIST_FORMAT_LEFT},
      {"Original Patch", 200, K::kText, wxLIST_FORMAT_LEFT},
      {"S", 30, K::kText, wxLIST_FORMAT_LEFT},
      {"Extension", 30, K::kText, wxLIST_FORMAT_LEFT},
  });
  // Columns are set before the view mode so the chosen mode has them to show.
  SetViewStyle(1);
}

bool CSimpleDirView::SetViewStyle(int mode) {
  // The stored mode is applied again after each fill's SetRows, and the context menu checks
  // Details when it is 0.
  m_nViewMode = mode;
  return m_list->SetViewMode(mode);
}

void CSimpleDirView::FillList(const std::string& folder) {
  // In command-line mode nothing is listed and the folder stays as it was.
  if (m_hooks.commandLineMode()) return;
  m_strFolder = folder;
  if (m_hooks.folders) m_hooks.folders->m_strExplorerDir = folder;
  // A new fill number makes every result still on its way from an earlier fill fail the tag check
  // in OnThumbnail. The clicked row is forgotten.
  ++m_fill;
  m_nLastRow = -1;
  FolderListing listing = ListDesignFolder(folder);
  m_entries = std::move(listing.entries);
  m_problems.assign(m_entries.size(), std::string());
  m_pending = 0;
  if (!listing.found) {
    // The old thumbnails stay with the list; only the rows go.
    m_list->SetRows({});
    // An empty batch is still submitted, and m_pending stays 0.
    m_thumbnails->Submit({});
    m_hooks.setStatusText(wxString::FromUTF8("No se pudo leer la carpeta " + folder + ": " + listing.error));
    return;
  }
  // Example: 300 clamps to 256 and 4 clamps to 8; designs are read at high quality from 64 pixels
  // up.
  const int size = std::clamp(m_hooks.thumbnailSize(), kMinThumbnail, kMaxThumbnail);
  m_hooks.setDesignQuality(size >= 64);
  m_list->ResetImages(size);
  const wxBitmap blank(WhiteSquare(size));
  std::vector<CFileListCtrl::Row> rows;
  std::vector<ThumbnailRequest> requests;
  rows.reserve(m_entries.size());
  requests.reserve(m_entries.size());
  const ThumbnailLook look{size, 0xFFFFFF, false, 0, false};
  for (size_t i = 0; i < m_entries.size(); ++i) {
    CFileListCtrl::Row row;
    row.id = i;
    // OnThumbnail later replaces the image at index i for row id i, which relies on this fill's
    // images being added in row order.
    row.image = m_list->AddImage(blank);
    row.dateKey = m_entries[i].created;
    row.cells = ToWx(DesignRowTexts(m_entries[i], folder, nullptr));
    rows.push_back(std::move(row));
    // The fill number goes in the high 32 bits and the row index in the low: fill 3, row 5 gives
    // (3 << 32) | 5.
    requests.push_back({(uint64_t{m_fill} << 32) | i, m_entries[i].path, look});
  }
  m_pending = m_entries.size();
  m_list->SetRows(std::move(rows));
  m_list->SetViewMode(m_nViewMode);
  m_thumbnails->Submit(std::move(requests));
}

void CSimpleDirView::OnThumbnail(uint64_t tag, std::shared_ptr<const Thumbnail> thumbnail) {
  // A result from an earlier fill is dropped here, so its row index is never applied to the new
  // rows.
  if ((tag >> 32) != m_fill) return;  // from a fill that has been replaced
  const size_t index = tag & 0xFFFFFFFFu;
  if (index >= m_entries.size()) return;
  // m_pending counts down once per result of this fill and never goes below zero.
  if (m_pending > 0) --m_pending;
  const int size = m_list->ThumbnailSize();
  wxImage image;
  // A thumbnail that cannot be converted leaves a white square.
  if (!ThumbnailToImage(thumbnail.get(), size, image)) image = WhiteSquare(size);
  std::vector<std::string> cells;
  if (thumbnail && thumbnail->ok) {
    DesignFacts facts{thumbnail->stitches, thumbnail->colourChanges, thumbnail->width, thumbnail->height,
                      thumbnail->label};
    cells = DesignRowTexts(m_entries[index], m_strFolder, &facts);
  } else {
    // A null thumbnail gets a fixed message and an empty error gets a general one, so every failed
    // row has some text. The row is kept and its image is crossed out.
    m_problems[index] = thumbnail ? thumbnail->error : "el archivo ya no está en la carpeta";
    if (m_problems[index].empty()) m_problems[index] = "no se pudo leer";
    cells = DesignRowTexts(m_entries[index], m_strFolder, nullptr, m_problems[index]);
    CrossOut(image);
  }
  m_list->SetRowCells(index, ToWx(cells));
  m_list->ReplaceImage(static_cast<int>(index), wxBitmap(image));
}

const std::string& CSimpleDirView::PathOfRow(size_t id) const {
  // Out-of-range ids get a reference to a static empty string, so the returned reference is always
  // valid.
  static const std::string none;
  return id < m_entries.size() ? m_entries[id].path : none;
}

const std::string& CSimpleDirView::DesignProblem(size_t id) const {
  static const std::string none;
  return id < m_problems.size() ? m_problems[id] : none;
}

void CSimpleDirView::OnClickRow(long item) {
  // The row's display position can differ from its id, so entries and problems are looked up by
  // row->id. m_nLastRow keeps the position.
  const CFileListCtrl::Row* row = m_list->RowAt(item);
  if (!row || row->id >= m_entries.size()) return;
  m_nLastRow = static_cast<int>(item);
  // The row keeps the file's real path: the capitals it shows are only its look.
  const std::string& path = m_entries[row->id].path;
  if (m_hooks.design) m_hooks.design->m_strCurrentDesign = path;
  // A row that failed to read says why on the status line when it is clicked.
  if (!m_problems[row->id].empty())
    m_hooks.setStatusText(wxString::FromUTF8(m_entries[row->id].name + ": " + m_problems[row->id]));
  if (m_onPicked) {
    std::vector<std::string> cells;
    for (const wxString& c : row->cells) cells.push_back(c.utf8_string());
    m_onPicked(path, cells);
  }
}

void CSimpleDirView::OnDblClkRow(long item) {
  OnClickRow(item);
  // m_nLastRow is -1 after each fill until a row is clicked, so a double click with no click
  // accepted since the last fill sends nothing.
  if (m_nLastRow >= 0) m_hooks.sendToEmbroidery();
}

void CSimpleDirView::ShowContextMenu() {
  // The commands go up to the main window and the application, which carry them out.
  wxMenu menu;
  menu.AppendCheckItem(WxCommandId(cmd::kDetails), "Details");
  menu.Append(WxCommandId(cmd::kSendToEmbroidery), "Send to Embroidery");
  menu.Append(WxCommandId(cmd::kEditInMerlow), "Editing in Merlow");
  menu.Append(WxCommandId(cmd::kEditOnPes2Card), "Edit on Pes2Card");
  menu.Check(WxCommandId(cmd::kDetails), m_nViewMode == 0);
  PopupMenu(&menu);
}

void CSimpleDirView::CopySelectedFiles() {
  std::vector<CopySource> sources;
  for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
       item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    const CFileListCtrl::Row* row = m_list->RowAt(item);
    // The copy takes its name from the row's first cell and its path from the entry.
    if (row && row->id < m_entries.size()) sources.push_back({m_entries[row->id].path, row->cells[0].utf8_string()});
  }
  CopyFiles(sources);
}

void CSimpleDirView::CopyFiles(const std::vector<CopySource>& sources) {
  // The folder picker starts at the explorer folder from the session, or at this view's folder
  // when there is none.
  std::string start = m_hooks.folders ? m_hooks.folders->m_strExplorerDir : m_strFolder;
  std::optional<std::string> target = m_hooks.chooseFolder(start, kCopyFolderTitle);
  // Cancelling copies nothing and leaves the list as it was.
  if (!target) return;
  CopyDesignFiles(sources, *target, m_hooks.prompts);
  // The folder is listed again afterwards, since the copies may have landed in it.
  FillList(m_hooks.folders ? m_hooks.folders->m_strExplorerDir : m_strFolder);
}

}  // namespace tolv
