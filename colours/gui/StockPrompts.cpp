#include "colours/gui/StockPrompts.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "designs/gui/DcCanvas.h"

namespace tolv {

namespace {
const wxString kCaption = "Tolvarine";
}

bool CDialogStockPrompts::AskYesNo(const std::string& question) {
  return wxMessageBox(wxString::FromUTF8(question), kCaption, wxYES_NO | wxICON_QUESTION,
                      m_parent) == wxYES;
}

IStockPrompts::SaveAnswer CDialogStockPrompts::AskSaveChanges(const std::string& question) {
  switch (wxMessageBox(wxString::FromUTF8(question), kCaption,
                       wxYES_NO | wxCANCEL | wxICON_QUESTION, m_parent)) {
    case wxYES: return SaveAnswer::Save;
    case wxNO: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
  }
}

void CDialogStockPrompts::ShowMessage(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), kCaption, wxOK, m_parent);
}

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
