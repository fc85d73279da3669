#include "colours/gui/ThreadListBox.h"

#include <wx/dialog.h>
#include <wx/settings.h>

#include "colours/ThreadStock.h"

namespace tolv {

bool CThreadListBoxBase::Create(wxWindow* parent, wxWindowID id, CThreadRowList* rows,
                                const wxPoint& pos, const wxSize& size) {
  if (!wxVListBox::Create(parent, id, pos, size, wxBORDER_THEME)) return false;
  Follow(rows);
  Bind(wxEVT_LISTBOX, &CThreadListBoxBase::OnSelect, this, GetId());
  return true;
}

void CThreadListBoxBase::Follow(CThreadRowList* rows) {
  if (!rows) {
    m_ownRows = std::make_unique<CThreadRowList>();
    rows = m_ownRows.get();
  }
  m_rows = rows;
  m_listenerToken = m_rows->Subscribe([this](RowChange change) { SyncWithRows(change); });
  SyncWithRows(RowChange::Rows);
}

CThreadListBoxBase::~CThreadListBoxBase() {
  if (m_rows) m_rows->Unsubscribe(m_listenerToken);
}

void CThreadListBoxBase::AddThread(COLORREF color, const std::string& name,
                                   const std::string& code, int inStock, const std::string& maker,
                                   const std::string& material, int tableOffset, int position,
                                   int chenille, const std::string& note, int reserved) {
  m_rows->AddThread(color, name, code, inStock, maker, material, tableOffset, position, chenille,
                    note, reserved);
}

void CThreadListBoxBase::SyncWithRows(RowChange change) {
  // Rows that die before their view leave it showing an empty list of its own.
  if (change == RowChange::Destroyed) return Follow(nullptr);
  if (change == RowChange::Rows) SetItemCount(m_rows->GetCount());
  const int selection = m_rows->GetCurSel();
  if (GetSelection() != selection) SetSelection(selection);
  Refresh();
}

void CThreadListBoxBase::OnSelect(wxCommandEvent& event) {
  m_rows->SetCurSel(GetSelection());
  event.Skip();
}

ThreadRowStyle CThreadListBoxBase::RowStyle() const {
  return {wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT),
          wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT), GetForegroundColour(),
          wxFont(wxFontInfo(wxSize(0, 14)).FaceName("Arial").Italic())};
}

void CThreadListBoxBase::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  if (n >= m_rows->GetCount()) return;
  DrawThreadRow(dc, rect, m_rows->GetAt(n), static_cast<int>(n) == m_rows->GetCurSel(), Kind(),
                RowStyle());
}

wxBEGIN_EVENT_TABLE(CThreadListBox, CThreadListBoxBase)
  EVT_LISTBOX_DCLICK(wxID_ANY, CThreadListBox::OnDoubleClick)
wxEND_EVENT_TABLE()

void CThreadListBox::SetStockTarget(CThreadStock* stock, CSoundPlayer* sound) {
  m_stock = stock;
  m_sound = sound;
}

void CThreadListBox::PutSelectionIntoStock() {
  if (m_stock && m_sound) PutSelectedThreadIntoStock(Rows(), *m_stock, *m_sound);
  Refresh();
}

void CThreadListBox::OnDoubleClick(wxCommandEvent&) { PutSelectionIntoStock(); }

wxBEGIN_EVENT_TABLE(CNumberedThreadListBox, CThreadListBoxBase)
  EVT_LISTBOX_DCLICK(wxID_ANY, CNumberedThreadListBox::OnDoubleClick)
wxEND_EVENT_TABLE()

void CNumberedThreadListBox::OnDoubleClick(wxCommandEvent&) {
  // Inside the inventory dialog itself (a list placed straight on a dialog) a double-click does
  // nothing; in a pane or a group box of one it opens the dialog.
  if (!m_openInventory || !GetParent() || wxDynamicCast(GetParent(), wxDialog)) return;
  m_openInventory(GetSelColor());
}

}  // namespace tolv
