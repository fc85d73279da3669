/*
 * Builds the parallel-port pane and ties it to a CParallelTransmission, which holds the machine,
 * the port and the transfer. User choices are passed to the transmission only while no transfer
 * runs. StartTransmission and OnTest start work and set the state text. Reports from the pump
 * thread come through the listener callbacks and are moved with CallAfter to the Show methods on
 * the user-interface thread. Those methods update the gauge, counter and label and raise
 * EVT_PARALLEL_TX_PROGRESS or EVT_PARALLEL_TX_ENDED for the host. ShowSendingState refreshes which
 * controls are usable after each change.
 */
#include "links/gui/ParalellTX.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <span>

#include "links/gui/SerialTX.h"
#include "ui/UserMessages.h"

namespace tolv {

wxDEFINE_EVENT(EVT_PARALLEL_TX_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARALLEL_TX_ENDED, wxCommandEvent);

namespace {

wxArrayString Items(std::span<const char* const> texts) {
  wxArrayString items;
  for (const char* text : texts) items.Add(wxString::FromUTF8(text));
  return items;
}

// Any index outside the list, such as 5 in a three-item list or -1, leaves nothing selected
// instead of failing.
void SelectClamped(wxChoice* list, int index) {
  list->SetSelection(index >= 0 && index < static_cast<int>(list->GetCount()) ? index : wxNOT_FOUND);
}

}  // namespace

CParalellTX::CParalellTX(wxWindow* parent, wxWindowID id, ParallelPortOpener opener,
                         IPortClock* clock)
    : wxPanel(parent, id), m_transmission(this, std::move(opener), clock) {
  // The default sink shows an information box; SetMessageSink replaces it.
  m_showMessage = [this](const wxString& text) { TellUser(text.utf8_string(), this, "Tolvarine", wxICON_INFORMATION); };

  auto* lists = new wxFlexGridSizer(2, wxSize(6, 4));
  auto addList = [&](const char* label, const wxArrayString& items) {
    lists->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
    auto* list = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    lists->Add(list, 1, wxEXPAND);
    return list;
  };
  // Only the first kParallelMachinesListed names are offered, so a list index is also the name's
  // position in kParallelMachineNames.
  m_machineList = addList("Bordadora", Items(std::span(kParallelMachineNames).first(kParallelMachinesListed)));
  m_portList = addList("Puerto Paralelo", Items(kParallelPortItems));
  lists->AddGrowableCol(1);

  m_sendButton = new wxButton(this, wxID_ANY, wxString::FromUTF8("Envía"));
  m_breakButton = new wxButton(this, wxID_ANY, "Break");
  m_testButton = new wxButton(this, wxID_ANY, "Test");
  m_readerButton = new wxButton(this, wxID_ANY, "Lectora");
  auto* commands = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* button : {m_sendButton, m_breakButton, m_testButton, m_readerButton})
    commands->Add(button, 0, wxRIGHT, 4);

  m_viewerButton = new wxToggleButton(this, wxID_ANY, "Visor");
  m_priorityButton = new wxToggleButton(this, wxID_ANY, "Alta Prioridad");
  m_usbButton = new wxToggleButton(this, wxID_ANY, "USB");
  m_readyButtons[0] = new wxToggleButton(this, wxID_ANY, "Ready 1");
  m_readyButtons[1] = new wxToggleButton(this, wxID_ANY, "Ready 2");
  auto* toggles = new wxBoxSizer(wxHORIZONTAL);
  for (wxToggleButton* toggle : {m_viewerButton, m_priorityButton, m_usbButton, m_readyButtons[0],
                                 m_readyButtons[1]})
    toggles->Add(toggle, 0, wxRIGHT, 4);

  m_progress = new wxGauge(this, wxID_ANY, 100);
  m_stitchCounter = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  auto* counters = new wxBoxSizer(wxHORIZONTAL);
  counters->Add(m_progress, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  counters->Add(m_stitchCounter, 0);

  auto* times = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 4; ++i) {
    times->Add(new wxStaticText(this, wxID_ANY, wxString::Format("T%d", i + 1)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_timeEdits[i] = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxSize(48, -1));
    times->Add(m_timeEdits[i], 0, wxRIGHT, 6);
    m_timeEdits[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
      long value = 0;
      // Text that does not parse, such as "" or "12a", stores 0 for that time.
      m_anTimes[i] = m_timeEdits[i]->GetValue().ToLong(&value) ? static_cast<int>(value) : 0;
    });
  }

  // The static area fills the pane's right side.
  m_stateText = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(lists, 0, wxEXPAND | wxALL, 6);
  column->Add(commands, 0, wxLEFT | wxRIGHT, 6);
  column->Add(toggles, 0, wxALL, 6);
  column->Add(counters, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  column->Add(times, 0, wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(column, 0, wxEXPAND);
  row->Add(m_stateText, 1, wxEXPAND | wxALL, 6);
  SetSizerAndFit(row);

  // Skipped on, so that the host can keep the choices.
  m_machineList->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    OnMachineChanged(e.GetSelection());
    e.Skip();
  });
  m_portList->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    OnPortChanged(e.GetSelection());
    e.Skip();
  });
  m_sendButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_onSend) m_onSend();
  });
  m_breakButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // With a break handler set, the host decides what stops; otherwise only this pane's send is
    // cancelled.
    if (m_onBreak) m_onBreak();
    else CancelTransmission();
  });
  m_testButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTest(); });
  // Each flag is flipped rather than read from its button; InitPane sets flag and button together
  // so they start in step.
  m_viewerButton->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { m_bViewer = !m_bViewer; });
  m_priorityButton->Bind(wxEVT_TOGGLEBUTTON,
                         [this](wxCommandEvent&) { m_bHighPriority = !m_bHighPriority; });
  m_usbButton->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { m_bMiniLab = !m_bMiniLab; });
  // The ready buttons show the lines' expected state; they are not the user's to change.
  for (wxToggleButton* ready : m_readyButtons)
    ready->Bind(wxEVT_TOGGLEBUTTON, [ready](wxCommandEvent&) { ready->SetValue(true); });

  // The pane starts on machine 0 and port 0; the host then calls InitPane with the stored choices.
  InitPane(0, 0);
}

CParalellTX::~CParalellTX() {
  // The pump must be gone before the pane it reports to.
  m_transmission.SetListener(nullptr);
  m_transmission.CancelTransmission();
}

// Resets every toggle to its starting state, then applies the machine and port to the transmission
// before the lists show them.
void CParalellTX::InitPane(int machineIndex, int portIndex) {
  m_bViewer = true;
  m_bHighPriority = true;
  m_bMiniLab = false;
  m_transmission.SetMachine(machineIndex);
  m_transmission.SetPortIndex(portIndex);
  m_transmission.SelectPort();
  SelectClamped(m_machineList, machineIndex);
  // The port list reads the index back from the transmission instead of using `portIndex`, so it
  // shows whatever the transmission kept.
  SelectClamped(m_portList, m_transmission.PortIndex());
  m_viewerButton->SetValue(true);
  m_priorityButton->SetValue(true);
  for (wxToggleButton* ready : m_readyButtons) ready->SetValue(true);
  m_progress->SetValue(0);
  m_stitchCounter->ChangeValue("0");
  ShowSendingState();
}

void CParalellTX::OnMachineChanged(int index) {
  // During a transfer a choice is ignored; ShowSendingState has also disabled both lists by then.
  if (IsTransmitting()) return;
  m_transmission.SetMachine(index);
  SelectClamped(m_machineList, index);
  Refresh();
}

void CParalellTX::OnPortChanged(int index) {
  if (IsTransmitting()) return;
  m_transmission.SetPortIndex(index);
  SelectClamped(m_portList, index);
}

void CParalellTX::SelectPort() {
  if (!IsTransmitting()) {
    // Only while idle are the lists pushed into the transmission, and a list with no selection
    // leaves the transmission's value as it was; the transmission's SelectPort runs in every case.
    if (int machine = m_machineList->GetSelection(); machine != wxNOT_FOUND) m_transmission.SetMachine(machine);
    if (int port = m_portList->GetSelection(); port != wxNOT_FOUND) m_transmission.SetPortIndex(port);
  }
  m_transmission.SelectPort();
}

bool CParalellTX::StartTransmission(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                                    std::string& error) {
  // The lists are applied first so the send uses the machine and port the user sees.
  SelectPort();
  if (!m_transmission.StartTransmission(std::move(bytes), design, error)) {
    // The dispatcher tells the user; the pane keeps the reason in view.
    m_stateText->SetLabel(wxString::FromUTF8(error));
    ShowSendingState();
    return false;
  }
  // The gauge and counter are reset only after a start that succeeded.
  m_progress->SetValue(0);
  m_stitchCounter->ChangeValue("0");
  m_stateText->SetLabel(wxString::FromUTF8(kTextSending));
  ShowSendingState();
  Refresh();
  return true;
}

void CParalellTX::OnTest() {
  std::string error;
  // A failed test is both shown in the label and told; a running one disables Test through
  // ShowSendingState.
  if (!m_transmission.RunTest(error)) {
    m_stateText->SetLabel(wxString::FromUTF8(error));
    Tell(wxString::FromUTF8(error));
    return;
  }
  m_stateText->SetLabel(wxString::FromUTF8(kTextParallelTestRunning));
  ShowSendingState();
}

int CParalellTX::GetProgress() const { return m_progress->GetValue(); }

wxString CParalellTX::GetStateText() const { return m_stateText->GetLabel(); }

wxString CParalellTX::GetStitchCounter() const { return m_stitchCounter->GetValue(); }

// Pump thread: hand over and return.
void CParalellTX::OnParallelProgress(const ParallelProgress& progress) {
  // Each report overwrites the pending one, and only the first report since the last display posts
  // a call: fifty reports before the user-interface thread runs yield one call showing the
  // fiftieth.
  std::lock_guard lock(m_progressMutex);
  m_pendingProgress = progress;
  if (m_bProgressPosted) return;
  m_bProgressPosted = true;
  CallAfter([this] { ShowPendingProgress(); });
}

void CParalellTX::OnParallelEnded(ParallelEnd end, const std::string& detail) {
  // The reason is captured by value so it outlives the pump's call.
  CallAfter([this, end, detail] { ShowEnd(end, detail); });
}

void CParalellTX::OnParallelTestDone(bool completed) {
  CallAfter([this, completed] { ShowTestDone(completed); });
}

void CParalellTX::ShowPendingProgress() {
  ParallelProgress progress;
  {
    std::lock_guard lock(m_progressMutex);
    progress = m_pendingProgress;
    // Clearing the flag under the lock lets the very next report post a new call.
    m_bProgressPosted = false;
  }
  if (!IsTransmitting() || !m_bViewer) return;  // a late report, or the user hid the progress
  m_progress->SetValue(progress.nPercent);
  m_stitchCounter->ChangeValue(wxString::Format("%d", progress.nRecordsSent));
  wxCommandEvent event(EVT_PARALLEL_TX_PROGRESS, GetId());
  event.SetEventObject(this);
  event.SetInt(progress.nPercent);
  // The percentage travels in the event's int and the stitch records in its extra long.
  event.SetExtraLong(progress.nRecordsSent);
  ProcessWindowEvent(event);
}

void CParalellTX::ShowEnd(ParallelEnd end, const std::string& detail) {
  // The controls' enabled state is refreshed before anything is shown.
  ShowSendingState();
  wxString text;
  switch (end) {
    case ParallelEnd::Completed:
      m_progress->SetValue(100);
      text = wxString::FromUTF8(kTextTransferDone);
      break;
    case ParallelEnd::Cancelled:
      m_progress->SetValue(0);
      m_stitchCounter->ChangeValue("0");
      text = wxString::FromUTF8(kTextParallelCancelled);
      break;
    case ParallelEnd::NoAnswer:
    case ParallelEnd::PortFailed:
      text = wxString::FromUTF8(end == ParallelEnd::NoAnswer ? kTextParallelNoAnswer
                                                             : kTextParallelPortFailed);
      // A reason different from the no-answer text goes on a second line; the label keeps only the
      // first line, while the message box gets both.
      if (!detail.empty() && detail != kTextParallelNoAnswer) text += "\n" + wxString::FromUTF8(detail);
      break;
  }
  m_stateText->SetLabel(text.BeforeFirst('\n'));
  wxCommandEvent event(EVT_PARALLEL_TX_ENDED, GetId());
  event.SetEventObject(this);
  event.SetInt(static_cast<int>(end));
  // The event carries the raw reason, empty when there is none.
  event.SetString(wxString::FromUTF8(detail));
  ProcessWindowEvent(event);
  // The user cancelled: no box to tell them what they just did.
  if (end != ParallelEnd::Cancelled) Tell(text);
}

void CParalellTX::ShowTestDone(bool completed) {
  m_stateText->SetLabel(wxString::FromUTF8(completed ? kTextParallelTestDone : kTextParallelTestStopped));
  ShowSendingState();
}

void CParalellTX::ShowSendingState() {
  // Test stays off during a test as well as a send; the lists follow the send alone.
  const bool busy = IsTransmitting() || m_transmission.IsTesting();
  m_machineList->Enable(!IsTransmitting());
  m_portList->Enable(!IsTransmitting());
  m_testButton->Enable(!busy);
  m_sendButton->Show();
  // The USB reader is not offered.
  m_bMiniLab = false;
  m_usbButton->SetValue(false);
  m_usbButton->Disable();
}

void CParalellTX::Tell(const wxString& text) {
  if (m_showMessage) m_showMessage(text);
}

}  // namespace tolv
