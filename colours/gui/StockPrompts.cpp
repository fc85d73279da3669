#include "colours/gui/StockPrompts.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "designs/gui/DcCanvas.h"
#include "ui/UserMessages.h"

namespace tolv {

bool CDialogStockPrompts::AskYesNo(const std::string& question) { return AskUser(question, m_parent); }

IStockPrompts::SaveAnswer CDialogStockPrompts::AskSaveChanges(const std::string& question) {
  switch (AskUserOrCancel(question, m_parent)) {
    case UserAnswer::Yes: return SaveAnswer::Save;
    case UserAnswer::No: return SaveAnswer::Discard;
    case UserAnswer::Cancel: break;
  }
  return SaveAnswer::Cancel;
}

void CDialogStockPrompts::ShowMessage(const std::string& text) { TellUser(text, m_parent, "Tolvarine", 0); }

std::optional<COLORREF> CDialogStockPrompts::ChooseColour(COLORREF current) {
  wxColourData data;
  data.SetColour(ToWxColour(current));
  wxColourDialog dialog(m_parent, &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxColour chosen = dialog.GetColourData().GetColour();
  return MakeRgb(chosen.Red(), chosen.Green(), chosen.Blue());
}

std::optional<std::string> CDialogStockPrompts::ChooseCatalogFile(const std::string& folder) {
  wxFileDialog dialog(m_parent, wxString(), wxString::FromUTF8(folder), wxString(),
                      "Catalogo (*.tdb)|*.tdb| All Files (*.*)|*.*",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  wxFileName name(dialog.GetPath());
  if (!name.HasExt()) name.SetExt("tdb");
  return std::string(name.GetFullPath().utf8_str());
}

}  // namespace tolv
