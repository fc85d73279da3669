#include "ui/Tabulador.h"

namespace tolv {

wxIMPLEMENT_DYNAMIC_CLASS(CTabulador, wxAuiNotebook);

CTabulador::CTabulador(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, pos, size, style);
}

bool CTabulador::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
  // Moving, splitting and tearing off tabs would undo the order the program relies on
  // (machine n sits on tab n - 1).
  style &= ~(wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_EXTERNAL_MOVE);
  if (!wxAuiNotebook::Create(parent, id, pos, size, style)) return false;
  Wire();
  return true;
}

void CTabulador::Wire() {
  Bind(wxEVT_AUINOTEBOOK_BG_DCLICK, &CTabulador::OnDoubleClick, this);
  Bind(wxEVT_AUINOTEBOOK_BEGIN_DRAG, &CTabulador::OnBeginDrag, this);
}

bool CTabulador::AddTab(wxWindow* page, const wxString& label, bool detachable, int imageIndex) {
  if (!AddPage(page, label, false, imageIndex)) return false;
  if (!detachable) m_notDetachable.insert(page);
  return true;
}

bool CTabulador::IsTabDetachable(size_t index) const {
  return index < GetPageCount() && m_notDetachable.count(GetPage(index)) == 0;
}

bool CTabulador::SetTabDetachable(size_t, bool) { return false; }

// The notebook deletes a page by removing it first, so this forgets the flag for both.
bool CTabulador::RemovePage(size_t index) {
  wxWindow* page = index < GetPageCount() ? GetPage(index) : nullptr;
  if (!wxAuiNotebook::RemovePage(index)) return false;
  m_notDetachable.erase(page);
  return true;
}

bool CTabulador::DeleteAllPages() {
  bool ok = wxAuiNotebook::DeleteAllPages();
  m_notDetachable.clear();
  return ok;
}

// Swallowed here so that neither the notebook nor its parent acts on it.
void CTabulador::OnDoubleClick(wxAuiNotebookEvent&) {}

void CTabulador::OnBeginDrag(wxAuiNotebookEvent& event) { event.Veto(); }

}  // namespace tolv
