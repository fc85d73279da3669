#pragma once
// A driver for the whole program, for the tests that run it as a shop does: only when the
// environment variable TOLVARINE_DRIVER names a folder. The test appends numbered command lines
// ("<n>\t<command>\t<argument>...") to "<folder>/commands"; the driver reads them on the UI thread,
// also while a modal dialog is up, carries each out through the main window's own commands and
// pane methods (what a click reaches), and appends "<n>\t<answer>" to "<folder>/answers".
// Without the variable nothing of it exists. In command-line mode, where there is no main window,
// it carries out the commands of the work order alone.
//
// Commands: ping; boxes open|closed; box (the text of the message box that is up, or "none");
// box-answer ok|yes|no|cancel; busy; status; hoops; ticks late|minute; menu <name or id>; print-dialog;
// screenshot <png>; explore <folder>; explorer; thumbnails; pick <file name>; order; order-colours;
// order-fill <machine> <operator> <client> <pieces>; order-hoop <index>; order-save; order-send;
// order-exit; open-job <job file>; queue <machine>; machine-tab <machine>; caption;
// calendar-click <YYYYMMDD>; date-dialog <YYYYMMDD>; planner; planner-days; planner-times;
// planner-open <job file>; planner-select <minutes from now>;
// planner-drag <job file> <minutes>.
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace tolv {

class CMainFrame;

class CProgramDriver : public wxEvtHandler {
 public:
  // The driver when TOLVARINE_DRIVER names a folder; null otherwise. `frame` is null in
  // command-line mode.
  static std::unique_ptr<CProgramDriver> StartIfAsked(CMainFrame* frame);

  CProgramDriver(CMainFrame* frame, std::string folder);
  ~CProgramDriver() override;

 private:
  // One command's answer (on the UI thread).
  std::string Carry(const std::vector<std::string>& words);
  void OnTick(wxTimerEvent& event);
  void OnFrameTick(wxTimerEvent& event);
  void Answer(const std::string& number, const std::string& text);

  wxWeakRef<CMainFrame> m_frame;  // the driver outlives nothing: it stops with the window
  std::string m_folder;
  size_t m_read = 0;  // bytes of the command file taken so far
  wxTimer m_timer;
  int m_lateJobTicks = 0;  // the main window's 5 s ticks so far
  int m_minuteTicks = 0;   // and its 60 s ones
};

}  // namespace tolv
