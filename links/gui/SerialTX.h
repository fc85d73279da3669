#pragma once
// The serial transmission pane: the port, speed, parity, stop-bit, machine-type and flow-control
// lists, the progress of the running transfer, the machine's modem lines, and stop and cancel.
// The work-order dialog hosts it; the send dispatcher starts transfers through it (it is the
// serial route). Every piece of news from the transfer's status thread reaches the pane on the
// user-interface thread.
//
// Events it sends up (wxCommandEvent, they propagate to the host):
//   EVT_SERIAL_TX_PROGRESS: GetInt() the percentage, GetExtraLong() the stitch records sent;
//   EVT_SERIAL_TX_ENDED:    GetInt() the TransferEnd, GetString() the reason of a lost line.
#include <wx/event.h>
#include <wx/panel.h>

#include <functional>
#include <mutex>

#include "links/SerialTransmission.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxGauge;
class wxStaticText;

namespace tolv {

class ISettingsStore;

wxDECLARE_EVENT(EVT_SERIAL_TX_PROGRESS, wxCommandEvent);
wxDECLARE_EVENT(EVT_SERIAL_TX_ENDED, wxCommandEvent);

// The texts the pane shows when a transfer ends.
inline constexpr const char* kTextTransferDone =
    "Transmisión Realizada\nse creará un registro en la agenda de esta máquina.";
inline constexpr const char* kTextTransferStopped = "Transmisión detenida";
inline constexpr const char* kTextTransferCancelled = "Transmisión cancelada";
inline constexpr const char* kTextLineLost = "Se perdió el enlace con la máquina";
inline constexpr const char* kTextSending = "Enviando...";

class CSerialTX : public wxPanel, public ISerialRoute, private ISerialTransferListener {
 public:
  CSerialTX(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CSerialTX() override;

  // Selects the lists from the stored choices (see SerialPaneSettings::InitPane). "Visor" comes
  // from the program's settings when a store is given.
  void InitPane(const SerialPaneSettings& stored);
  // Where "Visor TXM Serial" is read and written; none keeps it in the pane only.
  void SetSettingsStore(ISettingsStore* store) { m_store = store; }
  // The work order's route choice: port, machine type (-1 for none), speed and flow control.
  void ApplyRouteChoice(int portIndex, int machineIndex, int baudIndex, int flowIndex);
  // The choices as they stand, for the application to store.
  const SerialPaneSettings& Settings() const { return m_transmission.Settings(); }

  // ISerialRoute: the dispatcher's way in.
  bool IsSending() const override { return m_transmission.IsSending(); }
  std::string MachineType() const override { return m_transmission.MachineType(); }
  bool OpenLink(std::string& error) override;
  bool Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design, std::string& error) override;

  // The main window's stop command and the break command; safe when nothing runs.
  void StopTransmission(TransferEnd how = TransferEnd::Stopped);

  // Where the end-of-transfer messages go; a message box unless replaced.
  void SetMessageSink(std::function<void(const wxString&)> sink) { m_showMessage = std::move(sink); }

  // For the host and the tests.
  int GetProgress() const;
  wxString GetStateText() const;
  ModemLines GetShownModemLines() const { return m_shownLines; }
  CSerialTransmission& Transmission() { return m_transmission; }
  wxChoice* MachineList() const { return m_machineList; }
  wxButton* StopButton() const { return m_stopButton; }
  wxButton* CancelButton() const { return m_cancelButton; }
  wxCheckBox* ViewerBox() const { return m_viewerBox; }

  // Shows a machine type the way the user's choice would (list 450).
  void OnMachineChanged(int index);

 private:
  void OnSerialProgress(const SerialProgressReport& progress) override;
  void OnSerialEnded(TransferEnd end, const std::string& detail) override;
  void ShowPendingProgress();
  void ShowProgress(const SerialProgressReport& progress);
  void ShowEnd(TransferEnd end, const std::string& detail);
  void ShowModemLines();
  void ShowSendingState();
  void ReadLists();
  void SelectLists();

  // The newest progress from the status thread, shown once the user-interface thread gets to it:
  // however fast the ticks come, at most one report waits in the event queue.
  std::mutex m_progressMutex;
  SerialProgressReport m_pendingProgress;
  bool m_bProgressPosted = false;

  CSerialTransmission m_transmission{this};
  ISettingsStore* m_store = nullptr;
  std::function<void(const wxString&)> m_showMessage;
  ModemLines m_shownLines;

  wxChoice* m_portList = nullptr;
  wxChoice* m_speedList = nullptr;
  wxChoice* m_parityList = nullptr;
  wxChoice* m_stopBitList = nullptr;
  wxChoice* m_machineList = nullptr;
  wxChoice* m_flowList = nullptr;
  wxGauge* m_progress = nullptr;
  wxCheckBox* m_lineBoxes[4] = {};
  wxCheckBox* m_viewerBox = nullptr;
  wxButton* m_stopButton = nullptr;
  wxButton* m_cancelButton = nullptr;
  wxStaticText* m_stateText = nullptr;
};

}  // namespace tolv
