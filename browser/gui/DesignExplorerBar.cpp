#include "browser/gui/DesignExplorerBar.h"

#include <wx/bmpbuttn.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include "browser/DesignFolder.h"
#include "browser/ExplorerFolders.h"
#include "browser/FolderHistory.h"
#include "browser/gui/DesignListBox.h"
#include "browser/gui/FileShell.h"
#include "browser/gui/SimpleDirView.h"
#include "designs/DesignState.h"
#include "designs/ThumbnailCache.h"
#include "designs/ThumbnailWorkers.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "ui/Tabulador.h"
#include "ui/TipComboBox.h"
#include "workorders/ShopRecords.h"

namespace tolv {

CDesignExplorerBar::CDesignExplorerBar(wxWindow* parent, wxWindowID id, ExplorerHooks hooks,
                                       std::shared_ptr<ThumbnailCache> cache)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(kMinSize, kMinSize + kListBoxHeight),
              wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_hooks(std::move(hooks)),
      m_cache(cache ? std::move(cache) : std::make_shared<ThumbnailCache>()),
      m_workers(std::make_unique<ThumbnailWorkers>(*m_cache, ThumbnailWorkers::DefaultThreads())) {
  SetMinSize(wxSize(kMinSize, kMinSize));
  m_wndDesignList = new CDesignListBox(this, m_hooks.stock, *m_cache);
  m_wndPathCombo = new CTipComboBox(this, kPathComboId, {}, wxDefaultPosition, wxDefaultSize, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
  m_wndPathCombo->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_wndThumbnail = new CDesignThumbnail(this, this);
  // Every child starts at a size its scroll bars fit in, before the first layout.
  m_wndTabs = new CTabulador(this, wxID_ANY, wxPoint(0, kListBoxHeight + 30), wxSize(kMinSize, kMinSize),
                             wxAUI_NB_BOTTOM | wxAUI_NB_SCROLL_BUTTONS);

  m_wndShell = new CFileShell(m_wndTabs, m_hooks);
  m_wndShell->SetShowDesign([this](const std::string& path) { ShowDesign(path); });
  m_wndTabs->AddTab(m_wndShell, "Explorer");
  m_wndDirView = new CSimpleDirView(m_wndTabs, m_hooks, *m_workers);
  m_wndDirView->SetDesignPicked(
      [this](const std::string& path, const std::vector<std::string>& cells) { OnDesignPicked(path, cells); });
  m_wndDirView->SetupColumns();
  m_wndShell->SetCopyFiles([this](const std::vector<CopySource>& sources) { m_wndDirView->CopyFiles(sources); });
  m_wndTabs->AddTab(m_wndDirView, "Thumbnail");
  m_wndFolderList = new wxEditableListBox(m_wndTabs, wxID_ANY, "Lista de Directorios que tienen bordados",
                                          wxDefaultPosition, wxDefaultSize,
                                          wxEL_ALLOW_NEW | wxEL_ALLOW_DELETE);
  m_wndTabs->AddTab(m_wndFolderList, "Path serach");
  // New asks for a folder; Delete rebuilds the history from what is left.
  m_wndFolderList->GetNewButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(); });
  m_wndFolderList->GetDelButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    e.Skip();
    CallAfter([this] { RefreshPathCombo(); });
  });

  m_wndPathCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnPathSelChange(); });
  m_wndPathCombo->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    ShowFolder(m_wndPathCombo->GetValue().utf8_string());
  });
  m_wndTabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
    e.Skip();
    OnTabChanged();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { RecalcLayout(); });
  LoadHistory();
}

CDesignExplorerBar::~CDesignExplorerBar() {
  // The children use the hooks and the cache, and the folder view's deliveries stop before the
  // workers they come from.
  DestroyChildren();
  m_wndDirView = nullptr;
  m_workers.reset();
}

void CDesignExplorerBar::RecalcLayout() {
  if (!m_wndPathCombo) return;
  const wxSize client = GetClientSize();
  const int h = std::min(m_wndPathCombo->GetBestSize().y, 30);
  m_wndDesignList->SetSize(0, 0, std::max(client.x, kMinSize), kListBoxHeight);
  m_wndPathCombo->SetSize(0, kListBoxHeight, std::max(client.x, kMinSize), h);
  // A pane squeezed below its minimum still gives the tabs room for their scroll bars: a
  // scrolled window laid out smaller than those upsets the toolkit; what does not fit is clipped.
  m_wndTabs->SetSize(0, kListBoxHeight + h, std::max(client.x, kMinSize),
                     std::max(client.y - kListBoxHeight - h, kMinSize - kListBoxHeight));
}

std::vector<std::string> CDesignExplorerBar::History() const {
  std::vector<std::string> out;
  for (unsigned i = 0; i < m_wndPathCombo->GetCount(); ++i) out.push_back(m_wndPathCombo->GetString(i).utf8_string());
  return out;
}

void CDesignExplorerBar::SetHistory(const std::vector<std::string>& entries) {
  wxArrayString items;
  for (const std::string& e : entries) items.Add(wxString::FromUTF8(e));
  const wxString text = m_wndPathCombo->GetValue();
  m_wndPathCombo->Set(items);
  m_wndPathCombo->ChangeValue(text);
  if (m_hooks.folders) m_hooks.folders->m_astrExplorerFolders = entries;
}

std::vector<std::string> CDesignExplorerBar::FolderListItems() const {
  wxArrayString strings;
  m_wndFolderList->GetStrings(strings);
  std::vector<std::string> out;
  for (const wxString& s : strings) out.push_back(s.utf8_string());
  return out;
}

void CDesignExplorerBar::LoadHistory() {
  if (!m_hooks.folders) return;
  std::vector<std::string> folders;
  for (const std::string& f : m_hooks.folders->m_astrExplorerFolders)
    if (!IsBlankFolder(f)) folders.push_back(f);
  wxArrayString strings;
  for (const std::string& f : folders) strings.Add(wxString::FromUTF8(f));
  m_wndFolderList->SetStrings(strings);
  wxArrayString items;
  for (const std::string& e : HistoryFromFolderList(folders)) items.Add(wxString::FromUTF8(e));
  m_wndPathCombo->Set(items);
}

void CDesignExplorerBar::ShowFolder(const std::string& folder) {
  if (IsBlankFolder(folder)) return;
  // The folder is kept as written: a capitalised copy would not open on a case-keeping disk.
  m_wndDirView->FillList(folder);
  // The shell shows the same folder, so switching tabs keeps it.
  m_wndShell->DisplayFolder(folder);
  m_wndPathCombo->ChangeValue(wxString::FromUTF8(folder));
  std::vector<std::string> history = History();
  if (AddShownFolder(history, folder)) {
    SetHistory(history);
    m_wndPathCombo->SetSelection(0);
  }
  m_hooks.saveHistory();
}

void CDesignExplorerBar::RefreshPathCombo() {
  SetHistory(HistoryFromFolderList(FolderListItems()));
  m_hooks.saveHistory();
}

void CDesignExplorerBar::OnBrowseFolder() {
  std::optional<std::string> folder = m_hooks.chooseFolder({}, kCopyFolderTitle);
  if (!folder || IsBlankFolder(*folder)) return;
  wxArrayString strings;
  m_wndFolderList->GetStrings(strings);
  strings.Add(wxString::FromUTF8(*folder));
  m_wndFolderList->SetStrings(strings);
  ShowFolder(*folder);
}

void CDesignExplorerBar::OnTabChanged() {
  if (m_wndTabs->GetPageCount() == 1) return;
  // The current selection now comes from the explorer, not from a machine's queue.
  if (m_hooks.records) {
    m_hooks.records->m_strMachineLabel = "Bordado";
    m_hooks.records->m_strCurrentMachine.clear();
  }
  // A shell that shows no folder yet leaves the explorer folder as it is.
  if (m_hooks.folders && !m_wndShell->CurrentFolder().empty())
    m_hooks.folders->m_strExplorerDir = WithTrailingSeparator(m_wndShell->CurrentFolder());
  if (m_wndTabs->GetSelection() == 1 && m_hooks.folders) m_wndDirView->FillList(m_hooks.folders->m_strExplorerDir);
}

void CDesignExplorerBar::OnPathSelChange() {
  int selection = m_wndPathCombo->GetSelection();
  if (selection == wxNOT_FOUND) return;
  const std::string folder = m_wndPathCombo->GetString(static_cast<unsigned>(selection)).utf8_string();
  m_wndDirView->FillList(folder);
  m_wndShell->DisplayFolder(folder);
}

void CDesignExplorerBar::ShowExplorerFolder() {
  m_wndDirView->FillList(m_hooks.folders ? m_hooks.folders->m_strExplorerDir : m_wndDirView->Folder());
}

bool CDesignExplorerBar::ShowDesign(const std::string& path) {
  auto thumbnail = m_cache->Get(ToLocalPath(path), ThumbnailLook{CDesignListBox::kBox - 22, 0xFFFFFF, false, 0, false});
  if (!thumbnail || !thumbnail->ok) {
    m_hooks.setStatusText(wxString::FromUTF8(BaseName(path) + ": " + (thumbnail ? thumbnail->error : "no se pudo leer")));
    return false;
  }
  DesignFacts facts{thumbnail->stitches, thumbnail->colourChanges, thumbnail->width, thumbnail->height, thumbnail->label};
  DesignSummary s = SummaryOf(path, facts);
  m_wndDesignList->ResetContent();
  if (m_hooks.design) m_hooks.design->m_strCurrentDesign = path;
  m_wndDesignList->AddDesign({s.name, s.stitches, s.description, s.colours, s.format, s.width, s.height, "", "tiempo",
                              "directorio original", "si no", "extension", "", "", path});
  return true;
}

namespace {

// The design list's item for a row of the folder view: its texts but the date, and its path.
CDesignListBox::Record RecordOfRow(const std::string& path, const std::vector<std::string>& cells) {
  CDesignListBox::Record record;
  for (int i = 0; i < 7 && i < static_cast<int>(cells.size()); ++i) record[i] = cells[i];
  for (int i = 8; i < 12 && i < static_cast<int>(cells.size()); ++i) record[i] = cells[i];
  record[CDesignListBox::kPath] = path;
  return record;
}

std::vector<std::string> CellsOf(const CFileListCtrl::Row& row) {
  std::vector<std::string> cells;
  for (const wxString& c : row.cells) cells.push_back(c.utf8_string());
  return cells;
}

}  // namespace

void CDesignExplorerBar::OnDesignPicked(const std::string& path, const std::vector<std::string>& cells) {
  m_wndDesignList->ResetContent();
  m_wndDesignList->AddDesign(RecordOfRow(path, cells));
}

bool CDesignExplorerBar::IsExplorerVisible() const { return IsShownOnScreen(); }

bool CDesignExplorerBar::GetSelectedItem(wxString& name, wxString& extension, wxString& format) const {
  const CFileListCtrl::Row* row = m_wndDirView->List().RowAt(m_wndDirView->List().FirstSelected());
  if (!row || row->cells.size() <= kColExtension) return false;
  name = row->cells[kColName];
  extension = row->cells[kColExtension];
  format = row->cells[kColFormat];
  return true;
}

wxString CDesignExplorerBar::ExplorerFolder() const {
  return wxString::FromUTF8(WithTrailingSeparator(m_wndDirView->Folder()));
}

wxString CDesignExplorerBar::CurrentDesignPath() const {
  return m_hooks.design ? wxString::FromUTF8(m_hooks.design->m_strCurrentDesign) : wxString();
}

void CDesignExplorerBar::ShowDesignDetails(const wxString& path, const wxString&) {
  // The path is built from the row's texts, which show the name in capitals: the selected row is
  // found whatever the case, and any other row only by its own path.
  const std::string wanted = path.utf8_string();
  CFileListCtrl& list = m_wndDirView->List();
  const CFileListCtrl::Row* row = list.RowAt(list.FirstSelected());
  if (!row || UpperCaseAnsi(m_wndDirView->PathOfRow(row->id)) != UpperCaseAnsi(wanted)) {
    row = nullptr;
    for (size_t id = 0; id < m_wndDirView->Entries().size() && !row; ++id)
      if (m_wndDirView->PathOfRow(id) == wanted) row = list.RowAt(list.ItemOfRow(id));
  }
  // A design that is no row of the folder view (picked in the shell or a queue) is shown by
  // whoever picked it: the box keeps it.
  if (!row) return;
  const std::string& real = m_wndDirView->PathOfRow(row->id);
  CDesignListBox::Record record = RecordOfRow(real, CellsOf(*row));
  if (m_hooks.design) m_hooks.design->m_strCurrentDesign = real;
  // Painted again and again, the control leaves the box alone while it shows that row already.
  if (m_wndDesignList->Item() && *m_wndDesignList->Item() == record) return;
  m_wndDesignList->ResetContent();
  m_wndDesignList->AddDesign(record);
}

}  // namespace tolv
