#pragma once
// The tab window of the program's tabbed panes (design explorer, machines, work order, links).
// Its tabs stay where the program put them: a double click does nothing, tabs cannot be dragged
// to another place, and whether a tab is detachable is fixed when the tab is added.
#include <wx/aui/auibook.h>

#include <set>

namespace tolv {

class CTabulador : public wxAuiNotebook {
 public:
  CTabulador() = default;
  CTabulador(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = kDefaultStyle);
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = kDefaultStyle);

  static constexpr long kDefaultStyle = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS;

  // Adds a page as the last tab; `detachable` stays with the tab for its whole life.
  bool AddTab(wxWindow* page, const wxString& label, bool detachable = true, int imageIndex = -1);
  bool IsTabDetachable(size_t index) const;
  // Changing the flag afterwards is not allowed: always false, nothing changes.
  bool SetTabDetachable(size_t index, bool detachable);

  bool RemovePage(size_t index) override;
  bool DeleteAllPages() override;

 private:
  void OnDoubleClick(wxAuiNotebookEvent& event);
  void OnBeginDrag(wxAuiNotebookEvent& event);
  void Wire();

  // Kept by page rather than by position, so pages inserted or removed anywhere keep their flag.
  std::set<const wxWindow*> m_notDetachable;

  wxDECLARE_DYNAMIC_CLASS(CTabulador);
};

}  // namespace tolv
