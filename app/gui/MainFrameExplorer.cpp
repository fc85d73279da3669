// The main window's design explorer pane: what it is handed of the program and the commands that
// reach it.
#include <wx/dirdlg.h>

#include "app/DirectoryList.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "browser/gui/DesignExplorerBar.h"
#include "browser/gui/FileShell.h"
#include "browser/gui/SimpleDirView.h"
#include "designs/ThumbnailCache.h"
#include "platform/Paths.h"
#include "ui/UserMessages.h"

namespace tolv {

// The thumbnail cache is made by whichever of this pane and the machines pane is created first,
// and the other reuses it, so both show thumbnails from one shared cache.
wxWindow* CMainFrame::CreateExplorerBar(wxWindow* parent, int id) {
  if (!m_thumbnailCache) m_thumbnailCache = std::make_shared<ThumbnailCache>();
  ExplorerHooks hooks;
  hooks.design = &m_session.Design();
  hooks.folders = &m_session.Explorer();
  hooks.records = &m_session.Records();
  hooks.stock = &m_session.Stock();
  // Read at each call, so a change of icon size reaches the pane without rebuilding the hooks.
  hooks.thumbnailSize = [this] { return m_app.m_nIconSize; };
  hooks.setDesignQuality = [this](bool on) { SetDesignQuality(on); };
  hooks.commandLineMode = [this] { return m_app.m_bCommandLineMode != 0; };
  hooks.setStatusText = [this](const wxString& text) { SetStatusText(text); };
  // Deferred with CallAfter so the work order starts only after the explorer's own event handler
  // has returned.
  hooks.sendToEmbroidery = [this] { CallAfter([this] { OnSendToEmbroidery(); }); };
  // Writes the same folder list and current folder that the window's close saves.
  hooks.saveHistory = [this] {
    const CExplorerFolders& explorer = m_session.Explorer();
    SaveDirectoryList(m_app.Settings(), explorer.m_astrExplorerFolders, explorer.m_strExplorerDir);
  };
  hooks.chooseFolder = [this](const std::string& start, const std::string& title) {
    wxDirDialog dialog(this, wxString::FromUTF8(title), wxString::FromUTF8(ToLocalPath(start)),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // A cancelled dialog gives an empty optional, which tells the pane that no folder was chosen.
    if (dialog.ShowModal() != wxID_OK) return std::optional<std::string>();
    return std::optional<std::string>(dialog.GetPath().utf8_string());
  };
  hooks.prompts.askYesNo = [this](const std::string& question) { return AskUser(question, this); };
  hooks.prompts.tell = [this](const std::string& text) { TellUser(text, this); };
  m_wndExplorerBar = new CDesignExplorerBar(parent, id, std::move(hooks), m_thumbnailCache);
  return m_wndExplorerBar;
}

// Each of these methods does nothing when the pane was never created, since the pointer stays null
// until then.
void CMainFrame::ListExplorerFolder() {
  if (m_wndExplorerBar) m_wndExplorerBar->ShowExplorerFolder();
}

void CMainFrame::LoadExplorerHistory() {
  if (!m_wndExplorerBar) return;
  m_wndExplorerBar->LoadHistory();
  // The shell is refreshed after the history loads, so it lists the restored folders.
  m_wndExplorerBar->Shell().Refresh();
}

void CMainFrame::SetDesignViewStyle(int mode) {
  if (m_wndExplorerBar) m_wndExplorerBar->DirView().SetViewStyle(mode);
}

}  // namespace tolv
