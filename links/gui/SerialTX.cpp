/*
 * Builds the serial pane over a CSerialTransmission whose SerialPaneSettings hold every list
 * index. A change in any list is read into the settings, and settings changed in code are shown
 * again by SelectLists. Send starts a transfer; the status thread's reports are moved with
 * CallAfter to ShowProgress and ShowEnd on the user-interface thread. ShowEnd raises
 * EVT_SERIAL_TX_ENDED and orders its message boxes around the host's handling of that event. The
 * viewer choice is also written to the settings store whenever one is attached.
 */
#include "links/gui/SerialTX.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "platform/SerialDevices.h"
#include "platform/SettingsStore.h"
#include "ui/UserMessages.h"

namespace tolv {

wxDEFINE_EVENT(EVT_SERIAL_TX_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_SERIAL_TX_ENDED, wxCommandEvent);

namespace {

template <size_t N>
wxArrayString Items(const std::array<const char*, N>& texts) {
  wxArrayString items;
  for (const char* text : texts) items.Add(wxString::FromUTF8(text));
  return items;
}

wxArrayString PortItems() {
  wxArrayString items;
  // Ports are numbered from 1, so list index 0 is port 1.
  for (int port = 1; port <= kSerialPortCount; ++port) items.Add(SerialPortName(port));
  return items;
}

void SelectClamped(wxChoice* list, int index) {
  list->SetSelection(index >= 0 && index < static_cast<int>(list->GetCount()) ? index : wxNOT_FOUND);
}

}  // namespace

CSerialTX::CSerialTX(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  m_showMessage = [this](const wxString& text) { TellUser(text.utf8_string(), this, "Tolvarine", wxICON_INFORMATION); };
  auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
  auto addList = [&](const char* label, const wxArrayString& items) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* list = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    grid->Add(list, 1, wxEXPAND);
    return list;
  };
  m_portList = addList("Puerto", PortItems());
  m_speedList = addList("Velocidad", Items(kSerialSpeedItems));
  m_parityList = addList("Paridad", Items(kSerialParityItems));
  m_stopBitList = addList("Stops", Items(kSerialStopBitItems));
  m_machineList = addList("Bordadora", Items(kSerialMachineItems));
  m_flowList = addList("", Items(kSerialFlowItems));
  grid->AddGrowableCol(1);

  m_progress = new wxGauge(this, wxID_ANY, 100);
  auto* lines = new wxBoxSizer(wxHORIZONTAL);
  const char* lineLabels[4] = {"Maquina Lista", "Cable Conectado", "RING", "RLSD"};
  for (int i = 0; i < 4; ++i) {
    m_lineBoxes[i] = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8(lineLabels[i]));
    m_lineBoxes[i]->Disable();  // they show the machine's lines; the user sets none
    lines->Add(m_lineBoxes[i], 0, wxRIGHT, 6);
  }
  m_viewerBox = new wxCheckBox(this, wxID_ANY, "Visor");
  m_stopButton = new wxButton(this, wxID_ANY, "Detener");
  m_cancelButton = new wxButton(this, wxID_ANY, "Cancelar");
  m_stateText = new wxStaticText(this, wxID_ANY, wxEmptyString);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(m_viewerBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  buttons->AddStretchSpacer();
  buttons->Add(m_stopButton, 0, wxRIGHT, 4);
  buttons->Add(m_cancelButton);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 6);
  column->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  column->Add(m_stateText, 0, wxEXPAND | wxALL, 6);
  column->Add(lines, 0, wxLEFT | wxRIGHT, 6);
  column->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(column);

  for (wxChoice* list : {m_portList, m_speedList, m_parityList, m_stopBitList, m_flowList})
    list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ReadLists(); });
  m_machineList->Bind(wxEVT_CHOICE,
                      [this](wxCommandEvent& e) { OnMachineChanged(e.GetSelection()); });
  m_viewerBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
    m_transmission.Settings().bViewer = e.IsChecked();
    // The viewer choice is stored as 1 or 0, and only when a settings store is attached.
    if (m_store) WriteProfileInt(*m_store, keys::kWorkspace, kKeySerialViewer, e.IsChecked() ? 1 : 0);
  });
  // Stop and Cancel differ only in the end kind they pass on.
  m_stopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopTransmission(TransferEnd::Stopped); });
  m_cancelButton->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent&) { StopTransmission(TransferEnd::Cancelled); });

  InitPane(SerialPaneSettings{});
}

CSerialTX::~CSerialTX() {
  // The status thread must be gone before the pane it reports to.
  m_transmission.SetListener(nullptr);
  m_transmission.StopTransmission(TransferEnd::Stopped);
}

void CSerialTX::InitPane(const SerialPaneSettings& stored) {
  SerialPaneSettings& settings = m_transmission.Settings();
  // The stored settings replace all current ones; a stored viewer flag then gives way to the
  // store's value, which defaults to 1 when missing.
  settings = stored;
  if (m_store) settings.bViewer = ReadProfileInt(*m_store, keys::kWorkspace, kKeySerialViewer, 1) != 0;
  settings.InitPane();
  SelectLists();
  m_progress->SetValue(0);
  m_stateText->SetLabel(wxEmptyString);
  ShowSendingState();
}

void CSerialTX::SelectLists() {
  const SerialPaneSettings& settings = m_transmission.Settings();
  // An index outside its list shows no selection.
  SelectClamped(m_portList, settings.nPortIndex);
  SelectClamped(m_machineList, settings.nMachineIndex);
  SelectClamped(m_speedList, settings.nBaudIndex);
  SelectClamped(m_parityList, settings.nParityIndex);
  SelectClamped(m_stopBitList, settings.nStopBitIndex);
  SelectClamped(m_flowList, settings.nFlowIndex);
  m_viewerBox->SetValue(settings.bViewer);
}

// The route step sets only these four indices; parity and stop bits keep their current values.
void CSerialTX::ApplyRouteChoice(int portIndex, int machineIndex, int baudIndex, int flowIndex) {
  SerialPaneSettings& settings = m_transmission.Settings();
  settings.nPortIndex = portIndex;
  settings.nMachineIndex = machineIndex;
  settings.nBaudIndex = baudIndex;
  settings.nFlowIndex = flowIndex;
  SelectLists();
  Refresh();
}

void CSerialTX::ReadLists() {
  SerialPaneSettings& settings = m_transmission.Settings();
  // A list with no selection stores wxNOT_FOUND as its index.
  settings.nPortIndex = m_portList->GetSelection();
  settings.nBaudIndex = m_speedList->GetSelection();
  settings.nParityIndex = m_parityList->GetSelection();
  settings.nStopBitIndex = m_stopBitList->GetSelection();
  settings.nMachineIndex = m_machineList->GetSelection();
  settings.nFlowIndex = m_flowList->GetSelection();
}

void CSerialTX::OnMachineChanged(int index) {
  // The settings decide the machine change and may adjust other indices, so every list is shown
  // again afterwards.
  m_transmission.Settings().OnMachineChanged(index);
  SelectLists();
  Refresh();
}

bool CSerialTX::OpenLink(std::string& error) {
  // The lists are read first so the link opens with the values on screen.
  ReadLists();
  return m_transmission.OpenLink(error);
}

bool CSerialTX::Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design, std::string& error) {
  // A failed send leaves the pane as it was.
  if (!m_transmission.Send(std::move(bytes), design, error)) return false;
  // The modem lines are captured once, when the send starts.
  m_shownLines = m_transmission.GetModemLines();
  m_progress->SetValue(0);
  m_stateText->SetLabel(wxString::FromUTF8(kTextSending));
  ShowModemLines();
  ShowSendingState();
  return true;
}

void CSerialTX::StopTransmission(TransferEnd how) { m_transmission.StopTransmission(how); }

int CSerialTX::GetProgress() const { return m_progress->GetValue(); }

wxString CSerialTX::GetStateText() const { return m_stateText->GetLabel(); }

// Status thread (or the thread that stopped the transfer): hand over and return.
void CSerialTX::OnSerialProgress(const SerialProgressReport& progress) {
  // Same coalescing as the parallel pane: the newest report wins, and at most one display call
  // waits in the queue.
  std::lock_guard lock(m_progressMutex);
  m_pendingProgress = progress;
  if (m_bProgressPosted) return;
  m_bProgressPosted = true;
  CallAfter([this] { ShowPendingProgress(); });
}

void CSerialTX::ShowPendingProgress() {
  SerialProgressReport progress;
  {
    std::lock_guard lock(m_progressMutex);
    progress = m_pendingProgress;
    m_bProgressPosted = false;
  }
  ShowProgress(progress);
}

void CSerialTX::OnSerialEnded(TransferEnd end, const std::string& detail) {
  CallAfter([this, end, detail] { ShowEnd(end, detail); });
}

void CSerialTX::ShowProgress(const SerialProgressReport& progress) {
  if (!m_transmission.IsSending()) return;  // a late report after the end
  m_progress->SetValue(progress.nPercent);
  wxCommandEvent event(EVT_SERIAL_TX_PROGRESS, GetId());
  event.SetEventObject(this);
  event.SetInt(progress.nPercent);
  event.SetExtraLong(progress.nRecordsSent);
  ProcessWindowEvent(event);
}

void CSerialTX::ShowEnd(TransferEnd end, const std::string& detail) {
  ShowSendingState();
  wxString text;
  switch (end) {
    case TransferEnd::Completed:
      m_progress->SetValue(100);
      text = wxString::FromUTF8(kTextTransferDone);
      break;
    case TransferEnd::Stopped: text = wxString::FromUTF8(kTextTransferStopped); break;
    case TransferEnd::Cancelled: text = wxString::FromUTF8(kTextTransferCancelled); break;
    case TransferEnd::LineLost:
      text = wxString::FromUTF8(kTextLineLost);
      // The line's reason goes on a second line; the label shows only the first.
      if (!detail.empty()) text += "\n" + wxString::FromUTF8(detail);
      break;
  }
  m_stateText->SetLabel(text.BeforeFirst('\n'));
  // A lost line is said before the end is handed on: a job's order then asks whether to give the
  // job back, and the user answers knowing why the send ended. The user stopped it: no box to
  // tell them what they just did.
  if (end == TransferEnd::LineLost && m_showMessage) m_showMessage(text);
  wxCommandEvent event(EVT_SERIAL_TX_ENDED, GetId());
  event.SetEventObject(this);
  event.SetInt(static_cast<int>(end));
  // Why it ended, for whoever asks about it: the line's own words, else the end's.
  const bool unsaid = detail.empty() && end != TransferEnd::Completed;
  event.SetString(unsaid ? text : wxString::FromUTF8(detail));
  // The host's handler may destroy the pane; the weak reference turns null then, and nothing
  // further touches it.
  const wxWeakRef<CSerialTX> self(this);
  ProcessWindowEvent(event);
  // A delivered design is told only once its end is recorded (the send's mark gone, the job left
  // done): a program that ends while the box waits leaves nothing to offer back.
  if (self && end == TransferEnd::Completed && m_showMessage) m_showMessage(text);
}

void CSerialTX::ShowModemLines() {
  // The order matches the check boxes: CTS, DSR, RING, RLSD.
  const bool lines[4] = {m_shownLines.bCTS, m_shownLines.bDSR, m_shownLines.bRING, m_shownLines.bRLSD};
  for (int i = 0; i < 4; ++i) {
    // A port without modem lines (a virtual cable) shows them as unknown, not as off.
    m_lineBoxes[i]->Show(m_shownLines.bKnown);
    m_lineBoxes[i]->SetValue(lines[i]);
  }
  // Showing or hiding the boxes changes the sizer's content, so the pane is laid out again.
  Layout();
}

void CSerialTX::ShowSendingState() {
  const bool sending = m_transmission.IsSending();
  // These four lists are disabled while sending, and Stop and Cancel are enabled only then.
  for (wxChoice* list : {m_machineList, m_portList, m_flowList, m_speedList}) list->Enable(!sending);
  m_stopButton->Enable(sending);
  m_cancelButton->Enable(sending);
}

}  // namespace tolv
