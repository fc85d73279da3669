#pragma once
// "Send a message": one text for the active machine; Send closes the dialog only with a text.
#include <wx/dialog.h>

#include <string>

class wxTextCtrl;

namespace tolv {

class CSendMessageDlg : public wxDialog {
 public:
  explicit CSendMessageDlg(wxWindow* parent);
  std::string GetMessageText() const { return m_strMessage; }
  wxTextCtrl* Edit() const { return m_wndMessage; }
  // The Send button: true (and the dialog ends with OK) when there is a text.
  bool TrySend();

 private:
  wxTextCtrl* m_wndMessage = nullptr;
  std::string m_strMessage;
};

}  // namespace tolv
