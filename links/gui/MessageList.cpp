/*
 * Implements the message list and its two commands. Each new message becomes the top row, and an
 * empty list draws a centred notice once its normal painting is done. Print and save as refuse
 * through `tell` while the list is empty. Saving builds a text of a title header followed by the
 * rows, converts it to CP1252 and writes it through WriteFileAtomic; the save dialog opens at the
 * last path chosen.
 */
#include "links/gui/MessageList.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/settings.h>

#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "ui/ListCtrlPrinter.h"

namespace tolv {
namespace {

constexpr const char* kAppName = "Tolvarine";
constexpr const char* kSeparator = "----------------------------------------------------------------";

}  // namespace

CClientPrivateComView::CClientPrivateComView(wxWindow* parent, const std::string& title)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SIMPLE),
      m_strTitle(title) {
  AppendColumn("Hora", wxLIST_FORMAT_LEFT, 130);
  AppendColumn("De", wxLIST_FORMAT_LEFT, 100);
  AppendColumn("Mensaje", wxLIST_FORMAT_LEFT, 240);
  Bind(wxEVT_PAINT, &CClientPrivateComView::OnPaint, this);
}

void CClientPrivateComView::AddMessageRow(const std::string& time, const std::string& sender,
                                          int icon, const std::string& message) {
  (void)icon;
  // Inserting at index 0 keeps the newest message as row 0; the returned index places the other
  // two columns on the same row.
  const long row = InsertItem(0, wxString::FromUTF8(time));
  SetItem(row, 1, wxString::FromUTF8(sender));
  SetItem(row, 2, wxString::FromUTF8(message));
  Refresh();
}

void CClientPrivateComView::OnPaint(wxPaintEvent& event) {
  // A list with rows gets only the default painting.
  if (!IsEmpty()) {
    event.Skip();
    return;
  }
  event.Skip();
  // The empty list says so in the middle of its area, after its own painting.
  CallAfter([this] {
    // Checked again because rows can be added between the paint event and this deferred call.
    if (!IsEmpty()) return;
    wxClientDC dc(this);
    dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(*wxBLACK);
    const wxSize size = GetClientSize();
    const wxSize text = dc.GetTextExtent(kTextNoItems);
    // Centres the notice: a 400x200 client area with a 60x12 text draws it at (170, 94).
    dc.DrawText(kTextNoItems, (size.x - text.x) / 2, (size.y - text.y) / 2);
  });
}

void CClientPrivateComView::OnPrint() {
  if (IsEmpty()) {
    if (tell) tell(kTextCannotPrintEmpty);
    return;
  }
  // The page heading is "Tolvarine - " plus the list's title, dated month/day/year.
  CListCtrlPrinter::PrintList(this, *this, wxString::FromUTF8(std::string(kAppName) + " - " + m_strTitle),
                              wxDateTime::Now().Format("%m/%d/%Y %H:%M:%S"));
}

std::string CClientPrivateComView::RowsAsText() const {
  std::string text = std::string(kAppName) + " - " + m_strTitle + "\n" + kSeparator + "\n";
  text += "Hora\t\t     De\t\tMensaje\n";
  text += std::string(kSeparator) + "\n";
  // Rows go out in display order, newest first, as time, two spaces, sender, two tabs, message,
  // with no column alignment.
  for (long row = 0; row < GetItemCount(); ++row)
    text += GetItemText(row, 0).utf8_string() + "  " + GetItemText(row, 1).utf8_string() + "\t\t" +
            GetItemText(row, 2).utf8_string() + "\n";
  return text;
}

bool CClientPrivateComView::SaveRowsAs(const std::string& path, std::string& error) const {
  // The UTF-8 text is converted to CP1252 before writing; any failed write gives the same message
  // naming the path.
  if (FileResult written = WriteFileAtomic(path, std::string_view(Utf8ToCp1252(RowsAsText()))); !written) {
    error = "No se pudo crear el archivo " + path;
    return false;
  }
  return true;
}

void CClientPrivateComView::OnSaveAs() {
  if (IsEmpty()) {
    if (tell) tell(kTextCannotSaveEmpty);
    return;
  }
  wxFileDialog dialog(this, wxFileSelectorPromptStr, "", wxString::FromUTF8(m_strLastPath), "Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // A cancelled dialog leaves the remembered path unchanged.
  if (dialog.ShowModal() != wxID_OK) return;
  // The path is kept even when the write then fails, so the next dialog opens there.
  m_strLastPath = dialog.GetPath().utf8_string();
  std::string error;
  // Without a `tell` sink a failed save is silent.
  if (!SaveRowsAs(m_strLastPath, error) && tell) tell(error);
}

}  // namespace tolv
