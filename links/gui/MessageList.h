#pragma once
// The report list of network messages (time, sender, message) with its printing and saving as
// text, each refused with its message while the list is empty.
#include <wx/listctrl.h>

#include <functional>
#include <string>

namespace tolv {

inline constexpr const char* kTextNoItems = "No hay items";
inline constexpr const char* kTextCannotPrintEmpty = "La lista esta vacia y no puede ser impresa";
inline constexpr const char* kTextCannotSaveEmpty = "La lista esta vacia y no puede ser salvada";
inline constexpr const char* kPrivateMessagesTitle = "mensajes privados";
inline constexpr const char* kGeneralMessagesTitle = "General communications";

class CClientPrivateComView : public wxListCtrl {
 public:
  CClientPrivateComView(wxWindow* parent, const std::string& title = kPrivateMessagesTitle);

  // A new first row; an icon index of -1 is the sender's default icon.
  void AddMessageRow(const std::string& time, const std::string& sender, int icon,
                     const std::string& message);
  bool IsEmpty() const { return GetItemCount() == 0; }

  // The commands print (57607) and save as (57604); both say why when the list is empty. The
  // message goes through `tell` so the host decides how it is shown.
  void OnPrint();
  void OnSaveAs();
  // Writes the rows to `path` as text; false with the reason when the file cannot be written.
  bool SaveRowsAs(const std::string& path, std::string& error) const;
  // The text the save writes.
  std::string RowsAsText() const;

  std::function<void(const std::string&)> tell;

 private:
  void OnPaint(wxPaintEvent& event);
  std::string m_strTitle;
  std::string m_strLastPath;
};

// The twin list of the general communications.
class CClientsComView : public CClientPrivateComView {
 public:
  explicit CClientsComView(wxWindow* parent) : CClientPrivateComView(parent, kGeneralMessagesTitle) {}
};

}  // namespace tolv
