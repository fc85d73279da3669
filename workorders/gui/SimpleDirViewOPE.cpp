#include "workorders/gui/SimpleDirViewOPE.h"

#include "platform/FileAccess.h"
#include "ui/ThumbnailImage.h"
#include "workorders/JobFilingRules.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstring>

namespace tolv {
namespace {

constexpr int kMinThumbnail = 8;
constexpr int kMaxThumbnail = 256;

// The square every thumbnail starts from: the fabric inside a white frame.
wxImage FabricSquare(int size, COLORREF fabric) {
  wxImage image(size, size, false);
  unsigned char* p = image.GetData();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x, p += 3) {
      bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      p[0] = frame ? 255 : static_cast<unsigned char>(RedOf(fabric));
      p[1] = frame ? 255 : static_cast<unsigned char>(GreenOf(fabric));
      p[2] = frame ? 255 : static_cast<unsigned char>(BlueOf(fabric));
    }
  return image;
}

// A job whose design cannot be read is still listed, so it can be seen and opened; its
// thumbnail is crossed out.
void CrossOut(wxImage& image) {
  int size = image.GetWidth();
  int m = CSimpleDirViewOPE::kImageMargin;
  for (int i = m; i < size - m; ++i) {
    image.SetRGB(i, i, 220, 30, 30);
    image.SetRGB(size - 1 - i, i, 220, 30, 30);
  }
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

}  // namespace

CSimpleDirViewOPE::CSimpleDirViewOPE(wxWindow* parent, const MachineQueueHooks& hooks, ThumbnailWorkers& workers,
                                     int machineNumber)
    : wxPanel(parent, kViewId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_hooks(hooks),
      m_nMachine(machineNumber) {
  SetName("queue " + std::to_string(machineNumber));
  m_list = new CFileListCtrl(this, kListId, wxLC_REPORT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND);
  SetSizer(sizer);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnJobDoubleClick(); });
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    e.Skip();
    OnRowSelected(e.GetIndex());
  });
  // The view has no context menu of its own.
  m_list->Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  // Results arrive on a worker thread: they are handed to this window's thread and nothing else.
  m_thumbnails = workers.NewClient([this](ThumbnailDelivery d) {
    CallAfter([this, tag = d.tag, thumbnail = std::move(d.thumbnail)] { OnThumbnail(tag, thumbnail); });
  });
}

CSimpleDirViewOPE::~CSimpleDirViewOPE() {
  // No delivery runs or starts after this: the queued hand-overs go with the window.
  m_thumbnails.reset();
}

void CSimpleDirViewOPE::SetupColumns() {
  std::vector<CFileListCtrl::Column> columns;
  for (const QueueColumnSpec& spec : JobQueueColumns())
    columns.push_back({wxString::FromUTF8(spec.header), spec.width, static_cast<CFileListCtrl::KeyKind>(spec.key),
                       wxLIST_FORMAT_CENTRE});
  m_list->SetColumns(columns);
  SetViewStyle(0);
  m_list->ResetImages(std::clamp(m_hooks.thumbnailSize(), kMinThumbnail, kMaxThumbnail));
}

bool CSimpleDirViewOPE::SetViewStyle(int mode) { return m_list->SetViewMode(mode); }

CSimpleDirViewOPE::Shown CSimpleDirViewOPE::Placeholder(const JobQueueRow& row, int size) const {
  auto shown = m_shown.find(row.path);
  if (shown != m_shown.end() && shown->second.bitmap.GetWidth() == size) return shown->second;
  return {wxBitmap(FabricSquare(size, row.fabric)), nullptr};
}

void CSimpleDirViewOPE::FillJobList(const std::string& folder) {
  if (m_hooks.commandLineMode()) return;
  m_strFolder = WithSeparator(folder);
  JobQueueListing listing = ReadJobQueue(m_strFolder, m_hooks.plannerRange());
  ++m_fill;
  if (listing.rows.empty()) {
    // Nothing to show: the rows go, the thumbnails already drawn stay for the next fill.
    m_rows.clear();
    m_problems.clear();
    m_pending = 0;
    m_list->SetRows({});
    m_thumbnails->Submit({});
    return;
  }
  const int size = std::clamp(m_hooks.thumbnailSize(), kMinThumbnail, kMaxThumbnail);
  m_hooks.setDesignQuality(size >= 64);
  m_list->ResetImages(size);

  std::vector<CFileListCtrl::Row> rows;
  std::vector<ThumbnailRequest> requests;
  std::map<std::string, Shown> shown;
  rows.reserve(listing.rows.size());
  requests.reserve(listing.rows.size());
  for (size_t i = 0; i < listing.rows.size(); ++i) {
    const JobQueueRow& job = listing.rows[i];
    Shown placeholder = Placeholder(job, size);
    CFileListCtrl::Row row;
    row.id = i;
    row.image = m_list->AddImage(placeholder.bitmap);
    row.dateKey = job.start;
    for (const std::string& text : job.columns) row.cells.push_back(wxString::FromUTF8(text));
    rows.push_back(std::move(row));
    shown.emplace(job.path, std::move(placeholder));
    ThumbnailLook look{size, job.fabric, true, kImageMargin, false};
    requests.push_back({(uint64_t{m_fill} << 32) | i, job.path, look});
    // Each job is named as it is listed; the status line shows the last name once the fill is done.
    (m_hooks.jobListed ? m_hooks.jobListed : m_hooks.setStatusText)(wxString::FromUTF8(job.fileName));
  }
  m_shown = std::move(shown);
  m_rows = std::move(listing.rows);
  m_problems.assign(m_rows.size(), std::string());
  m_pending = m_rows.size();
  m_list->SetRows(std::move(rows));
  m_thumbnails->Submit(std::move(requests));
}

void CSimpleDirViewOPE::OnThumbnail(uint64_t tag, std::shared_ptr<const Thumbnail> thumbnail) {
  if ((tag >> 32) != m_fill) return;  // from a fill that has been replaced
  size_t index = tag & 0xFFFFFFFFu;
  if (index >= m_rows.size()) return;
  if (m_pending > 0) --m_pending;
  const JobQueueRow& job = m_rows[index];
  if (!thumbnail || !thumbnail->ok)
    m_problems[index] = thumbnail ? thumbnail->error : "El archivo ya no está en la carpeta: " + job.path;
  Shown& shown = m_shown[job.path];
  if (thumbnail && shown.from == thumbnail) return;  // the refill's placeholder is this one
  const int size = m_list->ThumbnailSize();
  wxImage image;
  if (!ThumbnailToImage(thumbnail.get(), size, image)) image = FabricSquare(size, job.fabric);
  if (!thumbnail || !thumbnail->ok) CrossOut(image);
  shown = {wxBitmap(image), thumbnail};
  m_list->ReplaceImage(static_cast<int>(index), shown.bitmap);
}

const std::string& CSimpleDirViewOPE::DesignProblem(size_t id) const {
  static const std::string none;
  return id < m_problems.size() ? m_problems[id] : none;
}

// A crossed thumbnail says that something is wrong; the status line says what.
void CSimpleDirViewOPE::OnRowSelected(long item) {
  const CFileListCtrl::Row* row = m_list->RowAt(item);
  if (!row || DesignProblem(row->id).empty()) return;
  m_hooks.setStatusText(wxString::FromUTF8(DesignProblem(row->id)));
}

void CSimpleDirViewOPE::OnJobDoubleClick() {
  m_nLastRow = -1;
  long item = m_list->FirstSelected();
  const CFileListCtrl::Row* row = m_list->RowAt(item);
  if (!row || row->id >= m_rows.size()) return;
  m_nLastRow = static_cast<int>(item);
  const std::string path = m_rows[row->id].path;
  // A row shows the folder as the last fill read it: since then another program may have sent,
  // moved or deleted the job. No order is opened on a file that is gone (it would be an empty
  // one); the queue is read again, so the row goes or shows the job under its new name.
  if (!FileExists(path)) {
    m_hooks.tellUser(QueuedJobGoneMessage(path));
    FillJobList(m_strFolder);
    return;
  }
  QueuedJobOrder order = QueuedJobOrderOf(path);
  // The timers wait while the work order runs, whatever way it ends.
  m_hooks.setBusy(true);
  struct ClearBusy {
    const MachineQueueHooks& hooks;
    ~ClearBusy() { hooks.setBusy(false); }
  } clear{m_hooks};
  std::optional<int> machine = m_hooks.openJob(order);
  if (machine && m_onConfirmed) m_onConfirmed(*machine);
}

}  // namespace tolv
