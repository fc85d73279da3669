/*
 * Tests the serial transmit pane against a pseudo-terminal pair whose far end plays the embroidery
 * machine. Each test builds a PaneFixture, which opens the pty, sets up the pane on that port and
 * records the pane's user messages and EVT_SERIAL_TX_ENDED codes. A test then opens the link and
 * sends bytes, reads them from the pty, and pumps GUI events so the pane can handle its progress
 * and end events. Checks look at the pane's controls, its progress and state text, the recorded
 * end codes and messages, and the settings store.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <thread>

#include "app/SettingsKeys.h"
#include "designs/EmbroideryDesign.h"
#include "links/gui/SerialTX.h"
#include "platform/SettingsStore.h"
#include "support/PtyPair.h"
#include "GuiPump.h"

using namespace tolv;
using namespace std::chrono_literals;
using tolv::testing::PtyPair;
using tolv::testing::PumpUntil;

namespace {

constexpr int kPort = 7;

// The fixture must stay where it was built: the sink and the event binding capture `this`. The pty
// is declared first, so it exists before the pane is set up on its port.
struct PaneFixture {
  PtyPair pty{kPort};
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
  CSerialTX* pane = new CSerialTX(frame);
  std::vector<wxString> messages;
  std::vector<int> endsSeen;
  CEmbroideryDesign design;

  PaneFixture() {
    SerialPaneSettings stored;
    // The index is one below the port number the pty pair was made with.
    stored.nPortIndex = kPort - 1;
    pane->InitPane(stored);
    pane->SetMessageSink([this](const wxString& text) { messages.push_back(text); });
    frame->Bind(EVT_SERIAL_TX_ENDED, [this](wxCommandEvent& e) { endsSeen.push_back(e.GetInt()); });
    frame->Fit();  // room for every control: squeezed ones make GTK complain
    frame->Show();
  }
  // Destroying the frame also takes the pane, which is a child window of it.
  ~PaneFixture() { frame->Destroy(); }
};

}  // namespace

TEST(SerialTXPane, ListsStartFromTheStoredChoices) {
  PaneFixture f;
  SerialPaneSettings stored;
  stored.nMachineIndex = kMachineBrother;
  stored.nBaudIndex = 2;
  stored.nFlowIndex = 5;
  f.pane->InitPane(stored);
  // Baud index 2 gives 38400. The flow index of 5 comes back as 1, so the pane does not keep that
  // stored flow index as given.
  EXPECT_EQ(f.pane->Settings().BaudRate(), 38400u);
  EXPECT_EQ(f.pane->Settings().nFlowIndex, 1);
  EXPECT_EQ(f.pane->MachineType(), "Brother");
  // Choosing machine 0 resets the baud rate to that machine's 9600, whatever the stored baud index
  // was.
  f.pane->OnMachineChanged(0);
  EXPECT_EQ(f.pane->Settings().BaudRate(), 9600u);
  EXPECT_FALSE(f.pane->StopButton()->IsEnabled());
}

TEST(SerialTXPane, ProgressMovesAndTheEndIsShown) {
  PaneFixture f;
  std::string error;
  ASSERT_TRUE(f.pane->OpenLink(error)) << error;
  // 512 + 300000 = 300512 bytes, so the transfer spans many 16384-byte reads.
  const size_t size = 512 + 3 * 100000;
  ASSERT_TRUE(f.pane->Send(std::vector<uint8_t>(size, 0x41), f.design, error)) << error;
  EXPECT_FALSE(f.pane->MachineList()->IsEnabled());
  EXPECT_TRUE(f.pane->StopButton()->IsEnabled());

  // The machine reads slowly; the pane's bar follows.
  size_t received = 0;
  // The bounds start crossed, so lowest < highest at the end proves that at least two different
  // progress values were seen during the send.
  int lowest = 100, highest = 0;
  while (received < size) {
    auto bytes = f.pty.ReadExactly(16384, 500ms);
    // A read that times out after 500 ms ends the loop, so a stalled sender fails on the count
    // check and not by hanging.
    if (bytes.empty()) break;
    received += bytes.size();
    // Running the event loop for 15 ms lets the pane handle its queued progress updates before
    // they are sampled.
    PumpUntil([] { return false; }, 15ms);
    if (f.pane->IsSending()) {
      lowest = std::min(lowest, f.pane->GetProgress());
      highest = std::max(highest, f.pane->GetProgress());
    }
  }
  EXPECT_EQ(received, size);
  ASSERT_TRUE(PumpUntil([&] { return !f.endsSeen.empty(); }));
  EXPECT_LT(lowest, highest);
  EXPECT_EQ(f.pane->GetProgress(), 100);
  EXPECT_EQ(f.endsSeen, std::vector<int>{static_cast<int>(TransferEnd::Completed)});
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0], wxString::FromUTF8(kTextTransferDone));
  EXPECT_TRUE(f.pane->GetStateText().StartsWith(wxString::FromUTF8("Transmisión Realizada")));
  EXPECT_TRUE(f.pane->MachineList()->IsEnabled());
}

TEST(SerialTXPane, CancelButtonEndsTheTransferAsCancelled) {
  PaneFixture f;
  std::string error;
  ASSERT_TRUE(f.pane->OpenLink(error));
  ASSERT_TRUE(f.pane->Send(std::vector<uint8_t>(400000, 1), f.design, error));
  // Reading 1000 bytes first makes sure the transfer is under way before the click.
  f.pty.ReadExactly(1000, 1000ms);
  wxCommandEvent click(wxEVT_BUTTON, f.pane->CancelButton()->GetId());
  click.SetEventObject(f.pane->CancelButton());
  f.pane->CancelButton()->ProcessWindowEvent(click);
  ASSERT_TRUE(PumpUntil([&] { return !f.endsSeen.empty(); }));
  EXPECT_EQ(f.endsSeen, std::vector<int>{static_cast<int>(TransferEnd::Cancelled)});
  EXPECT_EQ(f.pane->GetStateText(), wxString::FromUTF8(kTextTransferCancelled));
  EXPECT_TRUE(f.messages.empty());  // the user knows what they did
  EXPECT_FALSE(f.pane->IsSending());
}

TEST(SerialTXPane, LostLineIsShownAsSuch) {
  PaneFixture f;
  std::string error;
  ASSERT_TRUE(f.pane->OpenLink(error));
  ASSERT_TRUE(f.pane->Send(std::vector<uint8_t>(400000, 1), f.design, error));
  f.pty.ReadExactly(1000, 1000ms);
  // Closing the master side drops the line under the sender, and the pane must report this as
  // LineLost.
  f.pty.CloseMaster();
  ASSERT_TRUE(PumpUntil([&] { return !f.endsSeen.empty(); }));
  EXPECT_EQ(f.endsSeen, std::vector<int>{static_cast<int>(TransferEnd::LineLost)});
  ASSERT_EQ(f.messages.size(), 1u);
  // StartsWith allows the message to carry more detail after the fixed text.
  EXPECT_TRUE(f.messages[0].StartsWith(wxString::FromUTF8(kTextLineLost)));
}

TEST(SerialTXPane, ClosingThePaneMidTransferIsSafe) {
  auto f = std::make_unique<PaneFixture>();
  std::string error;
  ASSERT_TRUE(f->pane->OpenLink(error));
  ASSERT_TRUE(f->pane->Send(std::vector<uint8_t>(400000, 1), f->design, error));
  f->pty.ReadExactly(1000, 1000ms);
  // Pane and frame go while the sender is still writing. The pump then delivers any events that
  // are left, and these must reach no destroyed window.
  f->pane->Destroy();
  f->frame->Destroy();
  PumpUntil([] { return false; }, 50ms);
  f->frame = new wxFrame(nullptr, wxID_ANY, "x");  // the fixture destroys this one
}

TEST(SerialTXPane, TogglingTheViewerStoresItAndChangesNothingElse) {
  PaneFixture f;
  // The program's settings store: the choice is kept where every other setting is.
  CMemorySettingsStore store;
  // The store holds the viewer set to on before the pane reads it. InitPane is then rerun so the
  // pane takes its value from this store.
  WriteProfileInt(store, keys::kWorkspace, kKeySerialViewer, 1);
  f.pane->SetSettingsStore(&store);
  f.pane->InitPane(f.pane->Settings());
  const SerialPaneSettings before = f.pane->Settings();
  ASSERT_TRUE(before.bViewer);

  f.pane->ViewerBox()->SetValue(false);
  wxCommandEvent click(wxEVT_CHECKBOX, f.pane->ViewerBox()->GetId());
  click.SetEventObject(f.pane->ViewerBox());
  click.SetInt(0);
  f.pane->ViewerBox()->ProcessWindowEvent(click);

  EXPECT_EQ(ReadProfileInt(store, keys::kWorkspace, kKeySerialViewer, -1), 0);
  const SerialPaneSettings& after = f.pane->Settings();
  EXPECT_FALSE(after.bViewer);
  EXPECT_EQ(after.nPortIndex, before.nPortIndex);
  EXPECT_EQ(after.nBaudIndex, before.nBaudIndex);
  EXPECT_EQ(after.nMachineIndex, before.nMachineIndex);
  EXPECT_EQ(after.nFlowIndex, before.nFlowIndex);
  EXPECT_FALSE(f.pane->IsSending());

  // A new pane reads the stored choice back.
  f.pane->InitPane(SerialPaneSettings{});
  EXPECT_FALSE(f.pane->Settings().bViewer);
  EXPECT_FALSE(f.pane->ViewerBox()->GetValue());
}
