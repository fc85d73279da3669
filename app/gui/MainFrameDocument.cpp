// The planner document's keys in the main window: New (Ctrl+N) empties the planner, Open (Ctrl+O)
// refuses a .job file without taking its path, Save (Ctrl+S) writes the planner's jobs as a .job
// file, asking for its name the first time. The job files in the machines' folders stay the real
// store, so nothing here reads, moves or deletes one, and closing never asks to save.
#include <wx/filedlg.h>

#include "app/CommandIds.h"
#include "app/gui/MainFrame.h"
#include "app/gui/SelfTest.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerDocument.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

constexpr const char* kJobFileFilter = "Merlow Files (*.job)|*.job";

class CDialogDocumentPrompts final : public IDocumentPrompts {
 public:
  explicit CDialogDocumentPrompts(wxWindow* parent) : m_parent(parent) {}

  std::optional<std::string> ChooseFileToOpen() override {
    wxFileDialog dialog(m_parent, "Open", wxEmptyString, wxEmptyString, kJobFileFilter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return std::string(dialog.GetPath().utf8_str());
  }

  std::optional<std::string> ChooseFileToSave() override {
    wxFileDialog dialog(m_parent, "Save As", wxEmptyString, wxEmptyString, kJobFileFilter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const std::string typed(dialog.GetPath().utf8_str());
    const std::string path = WithJobExtension(typed);
    // The dialog asked about the name as typed; when ".job" was added, a file of that name is
    // asked about here before it is replaced.
    if (path != typed && FileExists(path) &&
        !AskUser(BaseName(path) + " already exists.\nDo you want to replace it?", m_parent, "Save As",
                 wxICON_EXCLAMATION))
      return std::nullopt;
    return path;
  }

  void ShowMessage(const std::string& text) override { TellUser(text, m_parent); }

 private:
  wxWindow* m_parent;
};

}  // namespace

std::unique_ptr<IDocumentPrompts> MakeDialogDocumentPrompts(wxWindow* parent) {
  return std::make_unique<CDialogDocumentPrompts>(parent);
}

void CMainFrame::BindPlannerDocument() {
  m_documentDialogs = MakeDialogDocumentPrompts(this);
  if (!m_documentPrompts) m_documentPrompts = m_documentDialogs.get();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, WxCommandId(cmd::kFileNew));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpen(); }, WxCommandId(cmd::kFileOpen));
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFileSave(); }, WxCommandId(cmd::kFileSave));
  KeepDocumentInterval();
}

void CMainFrame::KeepDocumentInterval() {
  if (CBCGPCalendarDemoView* view = CalendarView())
    m_session.Document().SetDateInterval(view->Planner().GetDateStart().Midnight(),
                                         view->Planner().GetDateEnd().Midnight());
}

void CMainFrame::OnFileNew() {
  m_session.Document().OnNewDocument();
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return;
  // The planner view lets go of a current work order among the removed jobs, and the calendar's
  // marks follow the emptied planner.
  view->Planner().RemoveAllAppointments(true);
}

void CMainFrame::OnFileOpen() {
  std::optional<std::string> path = m_documentPrompts->ChooseFileToOpen();
  if (!path) return;
  std::string message;
  if (!m_session.Document().OnOpenDocument(*path, message)) m_documentPrompts->ShowMessage(message);
}

void CMainFrame::OnFileSave() {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return;
  std::string message;
  const auto result = m_session.Document().DoFileSave(
      view->Planner().Storage(), [this] { return m_documentPrompts->ChooseFileToSave(); }, message);
  if (result == CBCGPCalendarDemoDoc::SaveResult::kFailed)
    m_documentPrompts->ShowMessage("Los trabajos no se guardaron.\n" + message);
}

}  // namespace tolv
