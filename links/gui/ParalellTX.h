#pragma once
// The printer-port and I/O-card pane: the machine-type and port lists, the send's progress and
// stitch counter, "Envía", "Break" and "Test", and the toggles beside them. The work-order dialog
// hosts it beside the serial pane; the send dispatcher starts transfers through it (it is the
// parallel route). The pump thread never touches the pane: its news arrives as events on the
// user-interface thread.
//
// Events it sends up (wxCommandEvent, they propagate to the host):
//   EVT_PARALLEL_TX_PROGRESS: GetInt() the percentage, GetExtraLong() the stitch records sent;
//   EVT_PARALLEL_TX_ENDED:    GetInt() the ParallelEnd, GetString() the reason of a failed end.
// The host sets its work order's done flag on a completed end and clears it on the others.
#include <wx/event.h>
#include <wx/panel.h>

#include <array>
#include <functional>
#include <mutex>

#include "links/ParallelTransmission.h"

class wxButton;
class wxChoice;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

namespace tolv {

class CSoundPlayer;

wxDECLARE_EVENT(EVT_PARALLEL_TX_PROGRESS, wxCommandEvent);
wxDECLARE_EVENT(EVT_PARALLEL_TX_ENDED, wxCommandEvent);

inline constexpr const char* kTextParallelTestRunning = "Test en curso...";
inline constexpr const char* kTextParallelTestDone = "Test terminado";
inline constexpr const char* kTextParallelTestStopped = "Test detenido";

class CParalellTX : public wxPanel, public IParallelRoute, private IParallelTransferListener {
 public:
  // `opener` and `clock` reach the ports; the defaults are this machine's ports and clock.
  CParalellTX(wxWindow* parent, wxWindowID id = wxID_ANY,
              ParallelPortOpener opener = SystemParallelPortOpener(), IPortClock* clock = nullptr);
  ~CParalellTX() override;

  // Called once by the host after creating the pane: the stored machine type and port.
  void InitPane(int machineIndex, int portIndex);
  // The choices as they stand, for the application to store ("MaquinaBordado", "PuertoBordado").
  int MachineIndex() const { return m_transmission.Machine(); }
  int PortIndex() const { return m_transmission.PortIndex(); }

  // IParallelRoute: the dispatcher's way in.
  bool IsTransmitting() const override { return m_transmission.IsTransmitting(); }
  void SelectPort() override;
  void InitCardPorts() override { m_transmission.InitCardPorts(); }
  bool StartTransmission(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                         std::string& error) override;

  // The main window's stop commands; safe when nothing runs.
  void CancelTransmission() { m_transmission.CancelTransmission(); }

  // "Envía" runs the work-order pane's send command; "Break" the main window's break command
  // (which cancels this pane's send and stops the serial one). Without a break handler it
  // cancels this pane's send.
  void SetSendHandler(std::function<void()> handler) { m_onSend = std::move(handler); }
  void SetBreakHandler(std::function<void()> handler) { m_onBreak = std::move(handler); }
  void SetSoundPlayer(CSoundPlayer* player) { m_transmission.SetSoundPlayer(player); }
  // Where the end-of-send and port messages go; a message box unless replaced.
  void SetMessageSink(std::function<void(const wxString&)> sink) { m_showMessage = std::move(sink); }

  // For the host and the tests.
  CParallelTransmission& Transmission() { return m_transmission; }
  int GetProgress() const;
  wxString GetStateText() const;
  wxString GetStitchCounter() const;
  const std::array<int, 4>& Times() const { return m_anTimes; }
  wxChoice* MachineList() const { return m_machineList; }
  wxChoice* PortList() const { return m_portList; }
  wxButton* SendButton() const { return m_sendButton; }
  wxButton* BreakButton() const { return m_breakButton; }
  wxButton* TestButton() const { return m_testButton; }
  wxToggleButton* ViewerButton() const { return m_viewerButton; }
  wxToggleButton* UsbButton() const { return m_usbButton; }
  wxTextCtrl* TimeEdit(int index) const { return m_timeEdits[index]; }
  bool IsViewerOn() const { return m_bViewer; }
  bool IsHighPriority() const { return m_bHighPriority; }

  // Shows a machine type the way the user's choice would (list 447).
  void OnMachineChanged(int index);
  void OnPortChanged(int index);
  void OnTest();

 private:
  void OnParallelProgress(const ParallelProgress& progress) override;
  void OnParallelEnded(ParallelEnd end, const std::string& detail) override;
  void OnParallelTestDone(bool completed) override;
  void ShowPendingProgress();
  void ShowEnd(ParallelEnd end, const std::string& detail);
  void ShowTestDone(bool completed);
  void ShowSendingState();
  void Tell(const wxString& text);

  // The newest progress from the pump, shown once the user-interface thread gets to it: however
  // fast bytes go, at most one report waits in the event queue.
  std::mutex m_progressMutex;
  ParallelProgress m_pendingProgress;
  bool m_bProgressPosted = false;

  CParallelTransmission m_transmission;
  std::function<void()> m_onSend;
  std::function<void()> m_onBreak;
  std::function<void(const wxString&)> m_showMessage;
  bool m_bViewer = true;
  bool m_bHighPriority = true;  // nothing reads it: the pump always runs at the top priority
  bool m_bMiniLab = false;
  std::array<int, 4> m_anTimes{};

  wxChoice* m_machineList = nullptr;
  wxChoice* m_portList = nullptr;
  wxButton* m_sendButton = nullptr;
  wxButton* m_breakButton = nullptr;
  wxButton* m_testButton = nullptr;
  wxButton* m_readerButton = nullptr;
  wxToggleButton* m_viewerButton = nullptr;
  wxToggleButton* m_priorityButton = nullptr;
  wxToggleButton* m_usbButton = nullptr;
  wxToggleButton* m_readyButtons[2] = {};
  wxGauge* m_progress = nullptr;
  wxTextCtrl* m_stitchCounter = nullptr;
  std::array<wxTextCtrl*, 4> m_timeEdits{};
  wxStaticText* m_stateText = nullptr;
};

}  // namespace tolv
