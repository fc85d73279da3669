/*
 * Drives the parallel-send pane over a recording port with a manual clock, so the machine's ready
 * line is scripted rather than read from hardware. PaneFixture builds a frame and pane and
 * collects the pane's messages, end events and progress events in vectors. Its read source answers
 * 0x00 while `ready` holds and readyLooks lasts, 0x01 otherwise, which lets a test hold a send
 * busy, release a set number of looks, then let it finish. Tests act through clicks and
 * StartTransmission, then pump the event loop with PumpUntil until the pane's state, counters or
 * events show the outcome. Two tests build their own pane to see how a missing port and a refused
 * I/O card are reported.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <atomic>
#include <cerrno>

#include "designs/EmbroideryDesign.h"
#include "links/gui/ParalellTX.h"
#include "links/gui/SerialTX.h"
#include "platform/PortClock.h"
#include "platform/PortIo.h"
#include "platform/RecordingPortIo.h"
#include "platform/Sound.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"
#include "GuiPump.h"

using namespace tolv;
using namespace std::chrono_literals;
using tolv::testing::PumpUntil;
using tolv::testing::RecordingSoundOutput;

namespace {

// Positions in the pane's port list: 0 is the I/O card, 6 the entry shown as "LPT1".
constexpr int kCardIndex = 0;
constexpr int kLpt1Index = 6;

// Sends the event a user's click would, with the button as event object; toggle buttons need
// wxEVT_TOGGLEBUTTON.
void Click(wxWindow* button, wxEventType type = wxEVT_BUTTON) {
  wxCommandEvent click(type, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// The pane on a recording port: an I/O card whose ready line the test holds.
struct PaneFixture {
  CManualPortClock clock;
  // io keeps a reference to clock, so clock is declared first.
  CRecordingPortIo io{clock};
  std::atomic<bool> ready{true};
  // Looks at the ready line the machine answers "ready" before it turns busy.
  std::atomic<int> readyLooks{1 << 30};
  RecordingSoundOutput speaker;
  CSoundPlayer sound{speaker};
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
  // The opener ignores the base and error and hands out a new handle of the recording port each
  // time, so io.OpenHandles() counts what the pane leaves open.
  CParalellTX* pane = new CParalellTX(
      frame, wxID_ANY, [this](int, std::string&) { return io.NewHandle(); }, &clock);
  std::vector<wxString> messages;
  std::vector<int> ends;
  std::vector<long> recordsShown;
  CEmbroideryDesign design;

  PaneFixture() {
    // Because of &&, readyLooks counts down only while ready is true; starting at 2^30 it never
    // runs out in these tests, and set to 30 it gives thirty ready looks before the line reads
    // busy.
    io.SetReadSource([this](int, const std::vector<PortAccess>&) {
      return static_cast<uint8_t>(ready && readyLooks-- > 0 ? 0x00 : 0x01);
    });
    pane->InitPane(kParTajima, kCardIndex);
    pane->SetSoundPlayer(&sound);
    pane->SetMessageSink([this](const wxString& text) { messages.push_back(text); });
    // The end event's int carries a ParallelEnd value; the progress event's extra long carries the
    // record count shown.
    frame->Bind(EVT_PARALLEL_TX_ENDED, [this](wxCommandEvent& e) { ends.push_back(e.GetInt()); });
    frame->Bind(EVT_PARALLEL_TX_PROGRESS,
                [this](wxCommandEvent& e) { recordsShown.push_back(e.GetExtraLong()); });
    frame->Show();
  }
  ~PaneFixture() {
    // The frame goes at the next idle time, after the port and clock: its pump must stop now.
    if (pane) pane->Destroy();
    frame->Destroy();
  }
};

}  // namespace

TEST(ParalellTXPane, StartsFromTheStoredChoicesWithTheLinesShownReady) {
  PaneFixture f;
  EXPECT_EQ(f.pane->MachineList()->GetCount(), 15u);  // the last type is only ever stored
  EXPECT_EQ(f.pane->PortList()->GetCount(), 10u);
  // kParSerial4800 is missing from the list: the pane keeps it as its machine index while the list
  // shows no selection.
  f.pane->InitPane(kParSerial4800, kLpt1Index);
  EXPECT_EQ(f.pane->MachineIndex(), kParSerial4800);
  EXPECT_EQ(f.pane->MachineList()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(f.pane->PortList()->GetStringSelection(), "LPT1");
  EXPECT_EQ(f.pane->Transmission().Ports().nControlPort, 0x37A);
  EXPECT_TRUE(f.pane->ViewerButton()->GetValue());
  EXPECT_FALSE(f.pane->UsbButton()->IsEnabled());

  // SetSelection fires no event, so the choice event is sent by hand, carrying the index.
  f.pane->MachineList()->SetSelection(kParHappy);
  wxCommandEvent choice(wxEVT_CHOICE, f.pane->MachineList()->GetId());
  choice.SetEventObject(f.pane->MachineList());
  choice.SetInt(kParHappy);
  f.pane->MachineList()->ProcessWindowEvent(choice);
  EXPECT_EQ(f.pane->MachineIndex(), kParHappy);

  f.pane->TimeEdit(2)->SetValue("42");
  EXPECT_EQ(f.pane->Times()[2], 42);
}

TEST(ParalellTXPane, SendShowsProgressAndItsEnd) {
  PaneFixture f;
  f.ready = false;  // the machine is busy at first: the send is seen running
  std::string error;
  ASSERT_TRUE(f.pane->StartTransmission(std::vector<uint8_t>(300, 0x41), f.design, error)) << error;
  EXPECT_FALSE(f.pane->MachineList()->IsEnabled());
  EXPECT_FALSE(f.pane->PortList()->IsEnabled());
  EXPECT_FALSE(f.pane->TestButton()->IsEnabled());
  // Thirty bytes go, then the machine is busy again: the pane shows where the send stands.
  f.readyLooks = 30;
  f.ready = true;
  // Thirty of the 300 bytes show as 10 on the counter and as 10 on the progress, 30 of 300 in
  // percent.
  ASSERT_TRUE(PumpUntil([&] { return f.pane->GetStitchCounter() == "10"; }));
  EXPECT_EQ(f.pane->GetProgress(), 10);
  EXPECT_EQ(f.recordsShown.back(), 10);
  f.readyLooks = 1 << 30;
  ASSERT_TRUE(PumpUntil([&] { return !f.ends.empty(); }));
  EXPECT_EQ(f.ends, std::vector<int>{static_cast<int>(ParallelEnd::Completed)});
  EXPECT_EQ(f.pane->GetProgress(), 100);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0], wxString::FromUTF8(kTextTransferDone));
  EXPECT_EQ(f.speaker.played, std::vector<int>{kSoundParallelDone});
  EXPECT_TRUE(f.pane->MachineList()->IsEnabled());
  EXPECT_TRUE(f.pane->TestButton()->IsEnabled());
  // Every handle the send opened has been closed by its end.
  EXPECT_EQ(f.io.OpenHandles(), 0);
}

TEST(ParalellTXPane, ViewerOffHidesTheProgressButNotTheEnd) {
  PaneFixture f;
  Click(f.pane->ViewerButton(), wxEVT_TOGGLEBUTTON);
  EXPECT_FALSE(f.pane->IsViewerOn());
  f.readyLooks = 30;
  std::string error;
  ASSERT_TRUE(f.pane->StartTransmission(std::vector<uint8_t>(300, 0x41), f.design, error));
  // Waits until 30 bytes are out, then pumps 30 ms more so any late progress event would land;
  // none does, and the counter stays "0".
  ASSERT_TRUE(PumpUntil([&] { return f.pane->Transmission().Sent() == 30; }));
  PumpUntil([] { return false; }, 30ms);
  EXPECT_TRUE(f.recordsShown.empty());
  EXPECT_EQ(f.pane->GetStitchCounter(), "0");
  f.readyLooks = 1 << 30;
  ASSERT_TRUE(PumpUntil([&] { return !f.ends.empty(); }));
  EXPECT_EQ(f.messages.size(), 1u);
}

TEST(ParalellTXPane, BreakCancelsTheSendQuietly) {
  PaneFixture f;
  std::string error;
  f.ready = false;
  ASSERT_TRUE(f.pane->StartTransmission(std::vector<uint8_t>(300, 0x41), f.design, error));
  // The machine stays busy, so the break lands mid-send.
  Click(f.pane->BreakButton());
  ASSERT_TRUE(PumpUntil([&] { return !f.ends.empty(); }));
  EXPECT_EQ(f.ends, std::vector<int>{static_cast<int>(ParallelEnd::Cancelled)});
  EXPECT_EQ(f.pane->GetStateText(), wxString::FromUTF8(kTextParallelCancelled));
  EXPECT_EQ(f.pane->GetProgress(), 0);
  EXPECT_EQ(f.pane->GetStitchCounter(), "0");
  EXPECT_TRUE(f.messages.empty());
  EXPECT_FALSE(f.pane->IsTransmitting());
  EXPECT_TRUE(f.pane->MachineList()->IsEnabled());

  // A host's break handler takes the button over (the main window stops every route).
  int breaks = 0;
  // Once a handler is set, the button calls it instead.
  f.pane->SetBreakHandler([&] { ++breaks; });
  Click(f.pane->BreakButton());
  EXPECT_EQ(breaks, 1);
}

TEST(ParalellTXPane, TestRunsOnThePumpAndReportsWhenDone) {
  PaneFixture f;
  Click(f.pane->TestButton());
  ASSERT_TRUE(PumpUntil([&] { return f.pane->GetStateText() == kTextParallelTestDone; }));
  EXPECT_TRUE(f.pane->TestButton()->IsEnabled());
  const auto accesses = f.io.Accesses();
  // Sixteen recorded accesses; the last goes to 0x37A with nMicros 15 × 500 000 on the manual
  // clock.
  ASSERT_EQ(accesses.size(), 16u);
  EXPECT_EQ(accesses.back().nPort, 0x37A);
  EXPECT_EQ(accesses.back().nMicros, 15 * 500'000);
}

TEST(ParalellTXPane, PortTheMachineLacksIsSaidClearly) {
  tolv::testing::TempRoot root;  // stands for /dev, with no parport0 in it
  ::setenv("TOLVARINE_PARPORT_DIR", root.Path().c_str(), 1);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
  auto* pane = new CParalellTX(frame);  // this machine's own ports
  std::vector<wxString> messages;
  pane->SetMessageSink([&](const wxString& text) { messages.push_back(text); });
  pane->InitPane(kParTajima, kLpt1Index);

  Click(pane->TestButton());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].Contains("no tiene el puerto paralelo")) << messages[0];
  EXPECT_TRUE(pane->TestButton()->IsEnabled());

  CEmbroideryDesign design;
  std::string error;
  // A send fails at once and the state text names the missing parport0.
  EXPECT_FALSE(pane->StartTransmission({1, 2, 3}, design, error));
  EXPECT_TRUE(pane->GetStateText().Contains("parport0")) << pane->GetStateText();
  EXPECT_FALSE(pane->IsTransmitting());
  ::unsetenv("TOLVARINE_PARPORT_DIR");
  frame->Destroy();
}

TEST(ParalellTXPane, CardTheKernelRefusesIsSaidClearly) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
  // The kernel's refusal, without asking the kernel: the tests may run as root.
  auto* pane = new CParalellTX(frame, wxID_ANY, [](int base, std::string& error) {
    return OpenIoCard(base, error, [](unsigned long, unsigned long, int) {
      errno = EPERM;
      return -1;
    });
  });
  pane->InitPane(kParBarudan, kCardIndex);
  CEmbroideryDesign design;
  std::string error;
  EXPECT_FALSE(pane->StartTransmission({1, 2, 3}, design, error));
  // The state names both the needed capability and 0x300, and the machine list stays usable.
  EXPECT_TRUE(pane->GetStateText().Contains("CAP_SYS_RAWIO")) << pane->GetStateText();
  EXPECT_TRUE(pane->GetStateText().Contains("0x300")) << pane->GetStateText();
  EXPECT_TRUE(pane->MachineList()->IsEnabled());
  frame->Destroy();
}

TEST(ParalellTXPane, ClosingThePaneMidSendIsSafe) {
  // On the heap, so the pane and frame can be destroyed before the fixture's port and clock.
  auto f = std::make_unique<PaneFixture>();
  f->ready = false;
  std::string error;
  ASSERT_TRUE(f->pane->StartTransmission(std::vector<uint8_t>(300, 1), f->design, error));
  PumpUntil([] { return false; }, 20ms);
  f->pane->Destroy();
  // Nulled so the fixture's destructor does not destroy the pane twice.
  f->pane = nullptr;
  f->frame->Destroy();
  // Lets the deferred destruction run before the handles are counted.
  PumpUntil([] { return false; }, 50ms);
  EXPECT_EQ(f->io.OpenHandles(), 0);
  f->frame = new wxFrame(nullptr, wxID_ANY, "x");  // the fixture destroys this one
}
