#pragma once
// The communication pane of the work-order container ("Conexion"): a tab window holding the
// message pane (one input line and its Send button), with the connection bar kept beside it
// without a tab, as the holder of the link's settings.
#include <wx/panel.h>

#include <functional>
#include <string>

class wxButton;
class wxTextCtrl;

namespace tolv {

class CConnectionBar;
class CTabulador;
class CClientPrivateComView;

class CMessageView : public wxPanel {
 public:
  explicit CMessageView(wxWindow* parent);

  // Send (button 1002): a line that is not empty goes to `sendText` and the line is cleared;
  // the focus always returns to the line.
  void OnSend();
  // Clears the line; `lock` non-zero disables the line and the button.
  void EnableInput(int lock);
  wxTextCtrl* Input() const { return m_wndInput; }
  wxButton* SendButton() const { return m_wndSend; }

  std::function<void(const std::string&)> sendText;

 private:
  wxTextCtrl* m_wndInput = nullptr;
  wxButton* m_wndSend = nullptr;
};

class CCommunicationBar : public wxPanel {
 public:
  // `tryNetwork`: the application's "IntentaRed" option, which the connection bar toggles.
  CCommunicationBar(wxWindow* parent, int& tryNetwork);
  ~CCommunicationBar() override;

  CConnectionBar& Connection() { return *m_wndConnection; }
  CMessageView& Messages() { return *m_wndMessages; }
  CTabulador& Tabs() { return *m_wndTabs; }

 private:
  CTabulador* m_wndTabs = nullptr;
  CConnectionBar* m_wndConnection = nullptr;
  CMessageView* m_wndMessages = nullptr;
};

}  // namespace tolv
