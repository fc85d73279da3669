#pragma once
// A report list whose cells are edited in place: a click on a cell of the focused row opens a
// text editor on it, or a drop-down of choices for the columns marked so; read-only columns
// never open one. The owner supplies the choices and hears about every edited cell.
#include <wx/arrstr.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <functional>
#include <set>
#include <utility>

namespace tolv {

class CInPlaceEdit;
class CInPlaceCombo;

class CEditableListCtrl : public wxListCtrl {
 public:
  CEditableListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

  void MarkComboColumn(int column, bool on);
  void SetReadOnlyColumn(int column, bool on);
  bool IsComboColumn(int column) const { return m_comboColumns.count(column) != 0; }
  bool IsReadOnlyColumn(int column) const { return m_readOnlyColumns.count(column) != 0; }
  void SetValidChars(const wxString& chars) { m_validChars = chars; }
  // Kept for the callers; the drop-down shows its scroll bar whenever its choices need one.
  void EnableComboVScroll(bool on) { m_comboVScroll = on; }
  // A list that does not allow editing opens no editor.
  void AllowEditing(bool on) { m_editingAllowed = on; }

  // Asked for the choices of a drop-down column before its editor opens.
  void SetChoicesProvider(std::function<wxArrayString(int column)> provider) { m_choices = std::move(provider); }
  // Told after an edited cell's text has been stored (the handler may change the cell again).
  void SetCellEditedHandler(std::function<void(long row, int column, const wxString& text)> handler) {
    m_edited = std::move(handler);
  }

  // The cell under a point of the list's client area.
  bool CellAt(const wxPoint& point, long& row, int& column) const;
  // The rectangle a cell's editor covers; empty when the column cannot be edited there.
  wxRect CellRect(long row, int column);
  // Opens the editor a click on the cell opens; false when none opens.
  bool EditCell(long row, int column);
  // Ends an open edit (as when the list takes the focus back).
  void EndEditing();

  CInPlaceEdit* Editor() const { return m_edit; }
  CInPlaceCombo* ComboEditor() const { return m_combo; }

  // Drop-down rows for a number of choices: 10 more than the choices below 10, else 11.
  static int DropDownRows(size_t choices) { return choices < 10 ? static_cast<int>(choices) + 10 : 11; }

  // Called by the editors when an edit ends.
  void StoreEditedCell(long row, int column, const wxString& text);

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnBeginLabelEdit(wxListEvent& event);
  int RowHeight() const;

  std::set<int> m_comboColumns;
  std::set<int> m_readOnlyColumns;
  wxString m_validChars;
  bool m_comboVScroll = false;
  bool m_editingAllowed = true;
  std::function<wxArrayString(int)> m_choices;
  std::function<void(long, int, const wxString&)> m_edited;
  CInPlaceEdit* m_edit = nullptr;
  CInPlaceCombo* m_combo = nullptr;
};

// What both one-cell editors share: the cell they edit, the text Escape puts back, and the end of
// the edit on Enter, Escape or the loss of the focus, which stores the text into the list.
template <class Control>
class CInPlaceEditor : public Control {
 public:
  template <class... Args>
  explicit CInPlaceEditor(CEditableListCtrl* list, Args&&... args)
      : Control(list, std::forward<Args>(args)...), m_list(list) {
    this->Hide();
    this->Bind(wxEVT_KEY_DOWN, &CInPlaceEditor::OnKeyDown, this);
  }
  // Ends the edit: Escape puts the initial text back, anything else keeps the editor's text.
  void Finish(bool escape);
  bool IsEditing() const { return m_editing; }

 protected:
  void Begin(long row, int column, const wxString& initial) {
    m_row = row;
    m_column = column;
    m_initial = initial;
    m_editing = true;
  }
  CEditableListCtrl* List() const { return m_list; }
  // Called just before the editor hides at the end of an edit.
  virtual void Closing() {}

 private:
  void OnKeyDown(wxKeyEvent& event);

  CEditableListCtrl* m_list;
  long m_row = -1;
  int m_column = -1;
  wxString m_initial;
  bool m_editing = false;
};

// The one-cell text editor.
class CInPlaceEdit : public CInPlaceEditor<wxTextCtrl> {
 public:
  explicit CInPlaceEdit(CEditableListCtrl* list);
  void Open(long row, int column, const wxRect& cell, const wxString& text, const wxString& validChars);

  // Whether a key typed into the editor is let through: any key when no characters are set,
  // else the allowed characters, Backspace, and Ctrl+C, Ctrl+V, Ctrl+X.
  static bool IsKeyAllowed(const wxString& validChars, int unicodeKey, bool controlDown);

 private:
  void OnChar(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  wxString m_validChars;
};

// The one-cell drop-down of choices.
class CInPlaceCombo : public CInPlaceEditor<wxOwnerDrawnComboBox> {
 public:
  explicit CInPlaceCombo(CEditableListCtrl* list);
  void Open(long row, int column, const wxRect& cell, const wxString& text, const wxArrayString& choices,
            int rowHeight);
  int DropDownHeight() const { return m_dropDownHeight; }

 protected:
  void Closing() override;

 private:
  void OnCloseUp(wxCommandEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  int m_dropDownHeight = 0;
};

template <class Control>
void CInPlaceEditor<Control>::Finish(bool escape) {
  if (!m_editing) return;
  m_editing = false;
  wxString text = escape ? m_initial : this->GetValue();
  Closing();
  this->Hide();
  m_list->StoreEditedCell(m_row, m_column, text);
}

template <class Control>
void CInPlaceEditor<Control>::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key != WXK_ESCAPE && key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
    event.Skip();
    return;
  }
  Finish(key == WXK_ESCAPE);
  m_list->SetFocus();
}

}  // namespace tolv
