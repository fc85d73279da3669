#pragma once
// Answers the next message box from inside its own loop. A message box is the toolkit's own
// dialog, run by the toolkit, with no wx window to find: it is found among the toolkit's windows
// and told the answer, as the button the user presses tells it.
#include <gtk/gtk.h>
#include <wx/timer.h>

#include <string>

namespace tolv::testing {

class MessageBoxAnswer {
 public:
  // `response`: GTK_RESPONSE_YES, GTK_RESPONSE_NO, GTK_RESPONSE_OK...
  explicit MessageBoxAnswer(int response) : m_response(response) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    m_timer.Start(20);
  }
  MessageBoxAnswer(const MessageBoxAnswer&) = delete;
  MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

  bool Answered() const { return m_answered; }
  const std::string& Question() const { return m_question; }  // the text of the box answered

 private:
  void Look() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !m_answered; w = w->next) {
      if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
      gchar* text = nullptr;
      g_object_get(w->data, "text", &text, nullptr);
      m_question = text ? text : "";
      g_free(text);
      m_answered = true;
      m_timer.Stop();
      gtk_dialog_response(GTK_DIALOG(w->data), m_response);
    }
    g_list_free(windows);
  }

  wxTimer m_timer;
  int m_response;
  bool m_answered = false;
  std::string m_question;
};

}  // namespace tolv::testing
