// The work-order dialog and its pane, opened on sample designs over a data root of machines,
// operators and clients made for each test.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "GuiPump.h"
#include "Screenshot.h"
#include "WorkOrderParts.h"
#include "colours/gui/ThreadListBox.h"
#include "links/gui/ParalellTX.h"
#include "links/gui/SerialTX.h"
#include "ui/Tabulador.h"
#include "ui/BitmapComboBox.h"
#include "workorders/gui/Dialog_Comentarios.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using tolv::testing::PumpUntil;
using tolv::testing::SamplePath;
using tolv::testing::TempRoot;
namespace fs = std::filesystem;

namespace {

// A filing that records what reached it and accepts or refuses as told.
class RecordingFiling : public IWorkOrderFiling {
 public:
  // The message every refused call returns; tests compare what the dialog told the user against
  // it.
  static constexpr const char* kRefusal = "No se guardó nada.";
  // Decides every outcome. It is false by default, so save, send and diskette are refused unless a
  // test sets it.
  bool accept = false;
  std::string jobPath;  // the job file the outcome hands back
  // Handed back in every outcome as the done flag; -1 unless a test sets it.
  int done = -1;
  // The names of the calls in arrival order: "save", "send" or "diskette".
  std::vector<std::string> calls;
  // Holds the fields of the latest call only; each call overwrites it.
  WorkOrderFields last;
  FilingOutcome SaveJob(const WorkOrderFields& o, CEmbroideryDesign&) override { return Note("save", o); }
  FilingOutcome SendJob(const WorkOrderFields& o, CEmbroideryDesign&) override { return Note("send", o); }
  FilingOutcome CopyToDiskette(const WorkOrderFields& o, CEmbroideryDesign&) override { return Note("diskette", o); }

 private:
  // Records the call and its fields, then builds the outcome from the public members as they
  // stand. The message is empty when accepting and kRefusal when not, and jobPath and done are
  // passed through.
  FilingOutcome Note(const char* what, const WorkOrderFields& o) {
    calls.push_back(what);
    last = o;
    return {accept, accept ? "" : std::string(kRefusal), jobPath, done, {}};
  }
};

// Builds a data root per test over WorkOrderParts. The context ties those parts to the recording
// filing and catches what the dialog tells the user, what it puts on the status line and which
// route it picks.
class WorkOrderDialog : public ::testing::Test, protected tolv::testing::WorkOrderParts {
 protected:
  RecordingFiling filing;
  // Declared after filing because members are built in declaration order and the context is handed
  // filing.
  CWorkOrderContext context{records, stock, settings, buffers, options, filing};
  std::vector<std::string> told, status;
  std::vector<MachineRoute> routes;

  void SetUp() override {
    // Machine lines give the number, the maker, the heads, a further field and the connection: a
    // COM port, Disquette or an address. The four machines cover the serial, diskette and network
    // routes and a maker the serial settings don't know.
    Machine(1, "1 Tajima 6 12 COM3");
    Machine(2, "2 DISQUETERA 1 9 Disquette");
    Machine(12, "12 Barudan 4 9 192.168.1.12");
    Machine(3, "3 barudan 1 9 COM5");  // a maker the serial settings do not know
    // Operators and clients are folders under the data root, and the combos list those folders.
    for (const char* name : {"Juan", "Ana"}) fs::create_directories(data + "/Operadores/" + name);
    for (const char* name : {"Boutique", "Sastreria Sol"}) fs::create_directories(data + "/Clientes/" + name);
    // Price per thousand stitches, which the cost check multiplies by stitches and pieces.
    context.stitchPrice = 0.5;
    context.tell = [this](const std::string& t) { told.push_back(t); };
    context.status = [this](const std::string& t) { status.push_back(t); };
    context.routeChosen = [this](const MachineRoute& r) { routes.push_back(r); };
  }

  // The same design file serves as both the job path and the send path.
  CWorkOrderInputs Inputs(const std::string& design) {
    CWorkOrderInputs in;
    in.m_strJobPath = design;
    in.m_strSendPath = design;
    return in;
  }

  // FindString's second argument makes the lookup case-sensitive. A name that isn't listed leaves
  // the selection at wxNOT_FOUND, and the assert reports the text.
  static void Choose(wxComboBox* combo, const char* text) {
    combo->SetSelection(combo->FindString(text, true));
    ASSERT_NE(combo->GetSelection(), wxNOT_FOUND) << text;
  }

  // Everything the enable rule asks for, on machine `number`.
  static void FillAll(CWorkOrderBar& pane, int number) {
    // After each selection the change handler is called by hand, as every test here does, because
    // the hoop list, route and heads follow the machine.
    ASSERT_TRUE(pane.SelectMachineByNumber(number));
    pane.OnMachineChanged();
    Choose(pane.OperatorCombo(), "Juan");
    Choose(pane.ClientCombo(), "Boutique");
    pane.ChooseRoute();
    pane.SetPieces(24);
    pane.SelectPlacement(3);
    pane.SelectHoop(7);
    pane.SetFabricColor(kAutomaticFabricColor);
  }

  static bool SendEnabled(CWorkOrderBar& p) { return p.SendButton()->IsEnabled(); }
  static bool SaveEnabled(CWorkOrderBar& p) { return p.SaveButton()->IsEnabled(); }
  static bool DisketteEnabled(CWorkOrderBar& p) { return p.DisketteButton()->IsEnabled(); }
};

}  // namespace

TEST_F(WorkOrderDialog, FilledForASampleDesignSendAndSaveFollowTheRule) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign()) << pane.DesignProblem();
  const CEmbroideryDesign& design = pane.Design();
  // One colour row per block: a design with n colour changes has n + 1 colours, so 3 changes give
  // 4 rows.
  EXPECT_EQ(pane.ColorList().Rows().GetCount(), design.GetColorChangeCount() + 1);
  EXPECT_EQ(pane.MeasureBox(CWorkOrderBar::kStitchesBox)->GetValue().substr(0, 9), "PUNTADAS:");
  // centreX holds the sum of the extents, not their half: a max of 500 and a min of -300 give 200.
  EXPECT_EQ(pane.Measures().centreX, design.m_nMaxX + design.m_nMinX);
  // Each offset box is drawn in the colour the pane's measures chose for it; the shown wx colour
  // is rebuilt as an RGB value to compare.
  for (auto [box, colour] : {std::pair{CWorkOrderBar::kDxBox, pane.Measures().dxColor},
                             std::pair{CWorkOrderBar::kDyBox, pane.Measures().dyColor}}) {
    const wxColour shown = pane.MeasureBox(box)->GetForegroundColour();
    EXPECT_EQ(MakeRgb(shown.Red(), shown.Green(), shown.Blue()), colour) << box;
  }

  // Nothing chosen yet: neither send nor save.
  EXPECT_FALSE(SendEnabled(pane));
  EXPECT_FALSE(SaveEnabled(pane));

  FillAll(pane, 1);
  // No fabric colour turns save off even with everything else chosen, while automatic counts as
  // chosen.
  pane.SetFabricColor(kNoFabricColor);
  EXPECT_FALSE(SaveEnabled(pane)) << "fabric colour not chosen";
  pane.SetFabricColor(kAutomaticFabricColor);
  EXPECT_TRUE(SendEnabled(pane));
  EXPECT_TRUE(SaveEnabled(pane));
  // Machine 1 connects over a COM port, not a diskette, so the diskette button stays off.
  EXPECT_FALSE(DisketteEnabled(pane));

  // Machine 1 at COM3: the serial route, the serial pane on the third port at Tajima's speed.
  ASSERT_FALSE(routes.empty());
  EXPECT_EQ(routes.back().kind, RouteKind::Serial);
  // COM3 gives port index 2, with ports counted from 0 at COM1. The machine and speed indexes come
  // from the serial settings for Tajima, and the speed is also written back to the shared options.
  EXPECT_EQ(dlg.Serial()->Settings().nPortIndex, 2);
  EXPECT_EQ(dlg.Serial()->Settings().nMachineIndex, 0);
  EXPECT_EQ(dlg.Serial()->Settings().nBaudIndex, 6);
  EXPECT_EQ(options.m_nBaudIndex, 6);
  // 24 pieces on 6 heads: 4 rounds of the design at 750 stitches a minute; cost at 0.5.
  const unsigned stitches = design.GetStitchCount();
  EXPECT_EQ(std::string(pane.DurationBox()->GetValue().utf8_str()),
            FormatMachineTime(EstimateMachineTime(true, 24, 6, stitches)));
  // Cost is stitches × price × pieces / 1000: 2000 stitches at 0.5 for 24 pieces gives 2000 × 0.5
  // × 24 × 0.001 = 24.
  EXPECT_EQ(pane.CostBox()->GetValue().ToStdString(), FormatCost(stitches * 0.5 * 24 * 0.001));
  // The last operator and client are kept for the next order.
  EXPECT_EQ(ReadProfileString(settings, kWorkOrderSection, kLastOperatorKey, ""), "Juan");
  EXPECT_EQ(ReadProfileString(settings, kWorkOrderSection, kLastClientKey, ""), "Boutique");

  dlg.Show();
  // A predicate that never holds makes PumpUntil run the event loop for the full 300 ms, so the
  // dialog paints before the screenshot.
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  tolv::testing::SaveScreenshot(&dlg, "work_order_filled.png");

  // A diskette machine: save and diskette, no send.
  ASSERT_TRUE(pane.SelectMachineByNumber(2));
  pane.OnMachineChanged();
  pane.SelectHoop(7);  // another maker: the hoop must be chosen again
  EXPECT_FALSE(SendEnabled(pane));
  EXPECT_TRUE(SaveEnabled(pane));
  EXPECT_TRUE(DisketteEnabled(pane));
  // The diskette machine has no transmission route, which is why send is off.
  EXPECT_EQ(routes.back().kind, RouteKind::None);

  // No pieces: nothing.
  pane.PiecesEdit()->SetValue("0");
  // A zero typed into the pieces box is read by the rule and turns off save and diskette alike.
  EXPECT_FALSE(SaveEnabled(pane));
  EXPECT_FALSE(DisketteEnabled(pane));
  dlg.Hide();
}

namespace {

// Whether every pixel the image clearly draws is a grey (a bitmap's alpha rounds the channels
// of faint pixels a little apart).
bool AllGrey(const wxImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Pixels under half opacity are skipped, because their rounded channels drift apart and
      // would fail a grey that is drawn correctly.
      if (image.HasAlpha() && image.GetAlpha(x, y) < 128) continue;
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      // A spread of up to 6 between the highest and lowest channel is allowed: (120, 123, 126)
      // passes, while (120, 130, 125) fails and is reported with its alpha.
      if (std::max({r, g, b}) - std::min({r, g, b}) > 6) {
        ADD_FAILURE() << x << "," << y << ": " << r << " " << g << " " << b << " a " << int(image.GetAlpha(x, y));
        return false;
      }
    }
  return true;
}

// Whether two images of one size differ in some pixel.
bool Differ(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize()) return true;
  // Only the RGB plane is compared, 3 bytes a pixel. Images that differ only in alpha count as
  // equal.
  const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
  return !std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

}  // namespace

TEST_F(WorkOrderDialog, SendAndSaveSayWhyTheyAreOffAndLookOff) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  dlg.Show();
  // A new order: machine, operator, client and pieces chosen, but no hoop and no fabric colour.
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  Choose(pane.OperatorCombo(), "Juan");
  Choose(pane.ClientCombo(), "Boutique");
  pane.ChooseRoute();
  ASSERT_FALSE(SaveEnabled(pane));
  // Both missing items are named in one sentence, hoop first. Each tooltip adds it on a line under
  // its own text.
  const wxString why = "Para guardar o enviar falta: el bastidor y el color de la tela.";
  EXPECT_EQ(pane.SaveButton()->GetToolTipText(), "Guarda la orden de trabajo\n" + why);
  EXPECT_EQ(pane.SendButton()->GetToolTipText(), "Envia el bordado a la maquina\n" + why);
  wxString hint = pane.ReadyHint()->GetLabelText();
  hint.Replace("\n", " ");  // wrapped to the pane's width
  EXPECT_EQ(hint, why);
  // A non-zero height shows that the hint is laid out in the pane, not just given text.
  EXPECT_GT(pane.ReadyHint()->GetSize().y, 0);
  PumpUntil([] { return false; }, std::chrono::milliseconds(200));  // let the dialog paint
  tolv::testing::SaveScreenshot(&dlg, "work-order-not-ready.png");
  // Off, the icons are greyed.
  for (wxButton* button : {pane.SendButton(), pane.SaveButton()}) {
    const wxBitmap off = button->GetBitmapDisabled();
    ASSERT_TRUE(off.IsOk());
    EXPECT_TRUE(AllGrey(off.ConvertToImage()));
    // The disabled bitmap must also differ from the normal one, so an icon that was already grey
    // cannot pass.
    EXPECT_TRUE(Differ(off.ConvertToImage(), button->GetBitmap().ConvertToImage()));
  }

  // Once the order is complete, both are on and say nothing more than what they do.
  pane.SelectHoop(7);
  pane.SetFabricColor(kAutomaticFabricColor);
  ASSERT_TRUE(SaveEnabled(pane));
  EXPECT_EQ(pane.SaveButton()->GetToolTipText(), "Guarda la orden de trabajo");
  EXPECT_EQ(pane.SendButton()->GetToolTipText(), "Envia el bordado a la maquina");
  EXPECT_EQ(pane.ReadyHint()->GetLabelText(), "");
}

TEST_F(WorkOrderDialog, SendAndRecordStandOverTheirButtonsAndTheFabricMenuOpensAtItsButton) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  dlg.Show();
  dlg.Layout();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  // Horizontal centre in screen coordinates, so captions and buttons with different parents
  // compare alike.
  auto centreX = [](wxWindow* w) { return w->GetScreenRect().x + w->GetScreenRect().width / 2; };
  for (auto [caption, button, text] : {std::tuple{pane.SendCaption(), pane.SendButton(), "Send"},
                                       std::tuple{pane.SaveCaption(), pane.SaveButton(), "Record"}}) {
    EXPECT_EQ(caption->GetLabelText(), text);
    const wxRect b = button->GetScreenRect();
    // The caption's centre must fall within [x, x + width) of its button, and its bottom must be
    // no lower than the button's top.
    EXPECT_GE(centreX(caption), b.x) << text;
    EXPECT_LT(centreX(caption), b.x + b.width) << text;
    EXPECT_LE(caption->GetScreenRect().GetBottom(), b.y) << text << " stands over its button";
  }
  // The fabric menu opens right under its button, which sits inside its group box.
  const wxRect fabric = pane.FabricButton()->GetScreenRect();
  // FabricMenuPosition is in the pane's client coordinates. Converted to the screen, it must sit
  // at the button's left edge, one pixel below its bottom.
  const wxPoint menuAt = pane.ClientToScreen(pane.FabricMenuPosition());
  EXPECT_EQ(menuAt.x, fabric.x);
  EXPECT_EQ(menuAt.y, fabric.GetBottom() + 1);
}

TEST_F(WorkOrderDialog, MachineTwelveIsFoundByItsNumberAndAChangedMakerDropsTheHoop) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  FillAll(pane, 1);
  ASSERT_TRUE(pane.SaveButton()->IsEnabled());

  ASSERT_TRUE(pane.SelectMachineByNumber(12));
  pane.OnMachineChanged();
  ASSERT_NE(pane.SelectedMachine(), nullptr);
  EXPECT_EQ(pane.SelectedMachine()->number, 12);
  EXPECT_EQ(pane.GetMachineMake(), "Barudan");
  // Moving from Tajima to Barudan resets the hoop to 0 and replaces the hoop list, so save turns
  // off even though everything else stays chosen.
  EXPECT_EQ(pane.Hoop(), 0);
  EXPECT_EQ(pane.HoopCombo()->GetCount(), 13u);  // the Barudan list
  EXPECT_FALSE(pane.SaveButton()->IsEnabled());
  EXPECT_EQ(routes.back().kind, RouteKind::Network);
  // This is the address on machine 12's line, packed high byte first: C0.A8.01.0C is 192.168.1.12.
  EXPECT_EQ(routes.back().networkAddress, 0xC0A8010Cu);
  // The estimate reads machine 12's heads (4), not machine 1's (6).
  EXPECT_EQ(std::string(pane.DurationBox()->GetValue().utf8_str()),
            FormatMachineTime(EstimateMachineTime(true, 24, 4, pane.Design().GetStitchCount())));
  // A cap hoop puts the placement on "Gorra".
  pane.SelectHoop(2);
  EXPECT_EQ(pane.PlacementCombo()->GetSelection(), kCapPlacement);
  // Choosing a hoop again completes the order, so send comes back on.
  EXPECT_TRUE(pane.SendButton()->IsEnabled());
}

TEST_F(WorkOrderDialog, AnUnknownMakerIsSaidAndLeavesTheSerialTypeUnchosen) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  // Set beforehand so the test can show that the unknown maker leaves the stored speed alone.
  options.m_nBaudIndex = 9;
  ASSERT_TRUE(pane.SelectMachineByNumber(3));
  pane.OnMachineChanged();
  ASSERT_FALSE(status.empty());
  // The status message quotes the maker name as written on the machine line, lower case included.
  EXPECT_NE(status.back().find("\"barudan\""), std::string::npos) << status.back();
  // A machine index of -1 leaves the serial type unchosen, while the port still follows COM5 to
  // index 4.
  EXPECT_EQ(dlg.Serial()->Settings().nMachineIndex, -1);
  EXPECT_EQ(dlg.Serial()->Settings().nPortIndex, 4);
  EXPECT_EQ(options.m_nBaudIndex, 9);  // the speed is left as it was
}

TEST_F(WorkOrderDialog, ADesignThatCannotBeReadOpensWithoutDesignAndCannotBeSavedOrSent) {
  // Three unreadable cases: a file whose text is no design, a path that doesn't exist, and the
  // root folder itself.
  std::ofstream(root / "Roto.DST") << "not a design at all";
  for (const std::string& path : {root / "Roto.DST", root / "Missing.DST", root.Path()}) {
    status.clear();
    CWorkOrderDlg dlg(nullptr, context, Inputs(path));
    CWorkOrderBar& pane = *dlg.WorkOrder();
    EXPECT_FALSE(pane.HasDesign()) << path;
    EXPECT_EQ(pane.DesignPath(), "");
    EXPECT_EQ(pane.ColorList().Rows().GetCount(), 0u);
    ASSERT_FALSE(status.empty()) << path;
    // The first status message names the path that failed to open.
    EXPECT_NE(status.front().find(path), std::string::npos) << status.front();
    FillAll(pane, 1);
    EXPECT_FALSE(pane.SendButton()->IsEnabled()) << path;
    EXPECT_FALSE(pane.SaveButton()->IsEnabled()) << path;
    // Calling the handlers directly goes around the disabled buttons, and they must still reach no
    // filing.
    pane.OnSaveWorkOrder();
    pane.OnSend();
    EXPECT_TRUE(filing.calls.empty());
  }
}

TEST_F(WorkOrderDialog, EachOrderStartsWithItsOwnDesign) {
  {
    CWorkOrderDlg first(nullptr, context, Inputs(SamplePath("star/Star.DST")));
    ASSERT_TRUE(first.WorkOrder()->HasDesign());
  }
  CWorkOrderDlg second(nullptr, context, Inputs(root / "Missing.DST"));
  EXPECT_FALSE(second.WorkOrder()->HasDesign());
  // A missing file gives an empty design with zero stitches, not the design the previous dialog
  // opened.
  EXPECT_EQ(second.WorkOrder()->Design().GetStitchCount(), 0u);
}

TEST_F(WorkOrderDialog, LastOperatorAndClientArePreselectedOnlyWhileTheyExist) {
  settings.WriteString(kWorkOrderSection, kLastOperatorKey, "Ana");
  settings.WriteString(kWorkOrderSection, kLastClientKey, "Gone Client");
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  EXPECT_EQ(pane.OperatorCombo()->GetStringSelection(), "Ana");
  // Gone Client has no folder, so nothing is preselected; Ana has one, so she is.
  EXPECT_EQ(pane.ClientCombo()->GetSelection(), wxNOT_FOUND);
  // Placement starts on Pecho Izquierdo when the inputs leave it unset.
  EXPECT_EQ(pane.PlacementCombo()->GetStringSelection(), "Pecho Izquierdo");
  EXPECT_FALSE(pane.SaveButton()->IsEnabled());
}

TEST_F(WorkOrderDialog, PiecesOpenAtOneAndTheSpinStaysAboveZero) {
  CWorkOrderInputs in = Inputs(SamplePath("star/Star.DST"));
  // Zero pieces in the inputs opens as 1; the placement is taken as given.
  in.job.pieces = 0;
  in.job.placement = "Espalda";
  CWorkOrderDlg dlg(nullptr, context, in);
  CWorkOrderBar& pane = *dlg.WorkOrder();
  EXPECT_EQ(pane.PiecesEdit()->GetValue(), "1");
  EXPECT_EQ(pane.PlacementCombo()->GetStringSelection(), "Espalda");
  // A positive step counts down and a negative one counts up; down from 1 stays at 1.
  pane.OnPiecesSpin(1);  // down from 1
  EXPECT_EQ(pane.Pieces(), 1);
  pane.OnPiecesSpin(-1);  // up
  EXPECT_EQ(pane.Pieces(), 2);
  EXPECT_EQ(pane.PiecesEdit()->GetValue(), "2");
}

TEST_F(WorkOrderDialog, OperatorsAndClientsAreRegisteredFromTheOrder) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  // Surrounding spaces are trimmed, so both the folder and the selection are "Pedro".
  pane.RegisterOperator("  Pedro ");
  EXPECT_EQ(told.back(), "Operador Inscrito");
  EXPECT_TRUE(fs::is_directory(data + "/Operadores/Pedro"));
  EXPECT_EQ(pane.OperatorCombo()->GetStringSelection(), "Pedro");

  // The duplicate check ignores case, so "juan" collides with the existing Juan.
  pane.RegisterOperator("juan");
  EXPECT_EQ(told.back(), "Operador ya existe\nPor favor intente otro nombre.");
  pane.RegisterOperator("Turno_B");
  // A name with an underscore is refused with a message that mentions it, and no folder is made.
  EXPECT_NE(told.back().find("_"), std::string::npos);
  EXPECT_FALSE(fs::exists(data + "/Operadores/Turno_B"));

  // A missing client folder is made and the registration goes on.
  fs::remove_all(data + "/Clientes");
  pane.RegisterClient("Nuevo");
  EXPECT_EQ(told.back(), "Cliente Inscrito");
  EXPECT_EQ(pane.ClientCombo()->GetStringSelection(), "Nuevo");
  // Registering an existing client repeats the success message rather than the duplicate warning
  // operators get.
  pane.RegisterClient("Nuevo");
  EXPECT_EQ(told.back(), "Cliente Inscrito");
}

TEST_F(WorkOrderDialog, SaveAndSendGoToTheFilingAndSayWhyItRefused) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  FillAll(pane, 1);
  pane.OnSaveWorkOrder();
  ASSERT_EQ(filing.calls, std::vector<std::string>{"save"});
  // The filing refuses by default, so the user is told kRefusal.
  EXPECT_EQ(told.back(), RecordingFiling::kRefusal);
  EXPECT_EQ(filing.last.machineNumber, 1);
  EXPECT_EQ(filing.last.operatorName, "Juan");
  EXPECT_EQ(filing.last.client, "Boutique");
  // FillAll's placement index 3 arrives at the filing as Pecho Centro.
  EXPECT_EQ(filing.last.placement, "Pecho Centro");
  EXPECT_EQ(filing.last.pieces, 24);
  EXPECT_EQ(filing.last.hoop, 7);
  EXPECT_EQ(filing.last.fabric, kAutomaticFabricColor);
  EXPECT_EQ(filing.last.route.kind, RouteKind::Serial);
  // One colour per block, as in the colour list.
  EXPECT_EQ(filing.last.colours.size(), pane.Design().GetColorChangeCount() + 1);
  pane.OnSend();
  EXPECT_EQ(filing.calls.back(), "send");
  pane.OnCopyToDiskette();  // not a diskette machine: the rule keeps it off
  // Still two calls: the diskette handler reached no filing.
  EXPECT_EQ(filing.calls.size(), 2u);
}

// A diskette copy files the job and marks it done without closing the order: the next save gets
// that job file by its exact path, as an edited job, and the done flag.
TEST_F(WorkOrderDialog, OrderGoesOnWithTheJobFileItsFilingMade) {
  Machine(2, "2 DISQUETERA 1 9 Disquette");
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  FillAll(pane, 2);
  // The outcome hands back this job path and done = 1, and the pane must keep both for its next
  // filing.
  filing.jobPath = data + "/Maquinas/2/NOP_1_1_00_000010_Pecho Centro_7_255_255_255_2_1_Lunes 05 Enero 2009_14 30_024_Juan_Boutique_Star.dst";
  filing.done = 1;
  pane.OnCopyToDiskette();
  ASSERT_EQ(filing.calls, std::vector<std::string>{"diskette"});
  // editing is 0 on the first filing of the order.
  EXPECT_EQ(filing.last.editing, 0);
  EXPECT_EQ(pane.Done(), 1);
  EXPECT_TRUE(dlg.IsShown() || !dlg.IsModal());  // nothing ended the order

  // Cleared so that the save's fields can only carry the path and flag the pane kept from the
  // diskette outcome.
  filing.jobPath.clear();
  filing.done = -1;
  pane.OnSaveWorkOrder();
  ASSERT_EQ(filing.calls.back(), "save");
  EXPECT_EQ(filing.last.editing, 1);
  EXPECT_EQ(filing.last.done, 1);
  EXPECT_EQ(filing.last.jobPath, data + "/Maquinas/2/NOP_1_1_00_000010_Pecho Centro_7_255_255_255_2_1_Lunes 05 Enero 2009_14 30_024_Juan_Boutique_Star.dst");
}

TEST_F(WorkOrderDialog, PrinterPortPaneKeepsTheStoredChoicesAndSendsAsTheOrderDoes) {
  // The stored parallel choices are set before the dialog is built, so the pane must open with
  // them.
  options.m_nParallelMachine = kParBarudanDS;
  options.m_nParallelPort = 7;
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  auto* pane = dynamic_cast<CParalellTX*>(dlg.ParallelPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetId(), CWorkOrderDlg::kParallelPaneId);
  EXPECT_FALSE(pane->IsShown());
  EXPECT_EQ(pane->MachineIndex(), kParBarudanDS);
  EXPECT_EQ(pane->PortList()->GetStringSelection(), "LPT2");

  pane->PortList()->SetSelection(0);
  // The choice event is sent by hand because SetSelection raises none. Its handler writes the port
  // to the shared options and leaves the machine as it was.
  wxCommandEvent choice(wxEVT_CHOICE, pane->PortList()->GetId());
  choice.SetEventObject(pane->PortList());
  choice.SetInt(0);
  pane->PortList()->ProcessWindowEvent(choice);
  EXPECT_EQ(options.m_nParallelPort, 0);
  EXPECT_EQ(options.m_nParallelMachine, kParBarudanDS);

  FillAll(*dlg.WorkOrder(), 1);
  // The parallel pane's send goes through the same filing as the order, giving one send call once
  // the order is filled.
  wxCommandEvent click(wxEVT_BUTTON, pane->SendButton()->GetId());
  click.SetEventObject(pane->SendButton());
  pane->SendButton()->ProcessWindowEvent(click);
  EXPECT_EQ(filing.calls, std::vector<std::string>{"send"});
}

TEST_F(WorkOrderDialog, TabsAreTheOrderAndItsNotesAndTheTransmissionPanesStayOutOfThem) {
  // The serial pane starts from the program's stored serial choices and its "Visor" setting.
  options.m_nSerialPort = 4;
  // Writing 0 to this setting turns the serial pane's viewer off.
  WriteProfileInt(settings, "Versión 8.2", "Visor TXM Serial", 0);
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  EXPECT_EQ(dlg.Serial()->Settings().nPortIndex, 4);
  EXPECT_FALSE(dlg.Serial()->Settings().bViewer);
  ASSERT_EQ(dlg.Tabs()->GetPageCount(), 2u);
  EXPECT_EQ(dlg.Tabs()->GetPage(0), dlg.WorkOrder());
  EXPECT_EQ(dlg.Tabs()->GetPage(1), dlg.Notes());
  ASSERT_NE(dlg.Serial(), nullptr);
  EXPECT_FALSE(dlg.Serial()->IsShown());
  // The connection pane is found by name and stays hidden, like the serial pane.
  EXPECT_EQ(dlg.Connection()->GetName(), "Conexion");
  EXPECT_FALSE(dlg.Connection()->IsShown());
  // Resized, the tab window still covers the whole dialog.
  dlg.SetClientSize(900, 850);
  dlg.Layout();
  // At 900 × 850 the tab window must match the client size exactly and start at the origin.
  EXPECT_EQ(dlg.Tabs()->GetSize(), dlg.GetClientSize());
  EXPECT_EQ(dlg.Tabs()->GetPosition(), wxPoint(0, 0));
  // Switching tabs changes nothing in the work order.
  FillAll(*dlg.WorkOrder(), 1);
  dlg.Tabs()->SetSelection(1);
  dlg.Tabs()->SetSelection(0);
  EXPECT_TRUE(dlg.WorkOrder()->SaveButton()->IsEnabled());
}

TEST_F(WorkOrderDialog, LeavingEndsCancelledAndAFiledJobEndsAccepted) {
  {
    CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
    // CallAfter runs once the event loop is going, so leaving happens inside Run.
    dlg.CallAfter([&dlg] { dlg.WorkOrder()->OnExit(); });
    EXPECT_EQ(dlg.Run(), wxID_CANCEL);
  }
  // With filings accepted, a save inside the run ends it with wxID_OK.
  filing.accept = true;
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  dlg.CallAfter([&dlg] {
    FillAll(*dlg.WorkOrder(), 1);
    dlg.WorkOrder()->OnSaveWorkOrder();
  });
  EXPECT_EQ(dlg.Run(), wxID_OK);
}

TEST_F(WorkOrderDialog, ADialogWhosePanesCannotBeMadeSaysSoAndNeverRuns) {
  CWorkOrderDlg::LaterPanes later;
  // A later-pane factory that returns null fails the build. Run then returns wxID_CANCEL, and the
  // user is told.
  later.chenille = [](wxWindow*, CWorkOrderBar&) -> wxWindow* { return nullptr; };
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")), later);
  EXPECT_FALSE(dlg.IsBuilt());
  EXPECT_EQ(dlg.Run(), wxID_CANCEL);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find("No se pudo abrir la orden de trabajo"), std::string::npos) << told.back();
}

TEST_F(WorkOrderDialog, NotesPaneDrawsTheDesignsNotesFile) {
  fs::copy_file(SamplePath("star/Star.DST"), root / "D.DST");
  CWorkOrderDlg dlg(nullptr, context, Inputs(root / "D.DST"));
  wxBitmap canvas(520, 400);
  {
    wxMemoryDC dc(canvas);
    // With no D.NST beside D.DST, nothing is drawn and false is returned.
    EXPECT_FALSE(dlg.Notes()->DrawNotes(dc));  // no notes file yet
  }
  std::string notes;
  // Twenty rows of 79 characters, each ending in CRLF. Only the first row has ink, all W; the rest
  // are spaces.
  for (int r = 0; r < 20; ++r) notes += std::string(79, r == 0 ? 'W' : ' ') + "\r\n";
  std::ofstream(root / "D.NST", std::ios::binary) << notes;
  wxMemoryDC dc(canvas);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  EXPECT_TRUE(dlg.Notes()->DrawNotes(dc));
  dc.SelectObject(wxNullBitmap);
  wxImage image = canvas.ConvertToImage();
  // The white panel, and dark ink on the first line centred at y = 50 (and none at line 2).
  EXPECT_EQ(image.GetRed(300, 300), 255);
  bool ink = false, inkBelow = false;
  for (int x = 10; x < 490; ++x) {  // inside the panel's border
    // The 45–55 band holds the first line, centred at 50. The 62–68 band lies where the second
    // line would draw, and it must stay clear.
    for (int y = 45; y <= 55; ++y) ink |= image.GetRed(x, y) < 128;
    for (int y = 62; y <= 68; ++y) inkBelow |= image.GetRed(x, y) < 128;
  }
  EXPECT_TRUE(ink);
  EXPECT_FALSE(inkBelow);
}

TEST_F(WorkOrderDialog, ScreenColourPickingRecoloursTheSelectedRow) {
  CWorkOrderDlg dlg(nullptr, context, Inputs(SamplePath("star/Star.DST")));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  // Under the test display (X11) the screen can be read, and the list says how to pick.
  EXPECT_EQ(pane.IsPickingEnabled(), CWorkOrderBar::CanReadScreenColours());
  EXPECT_FALSE(pane.ColorList().GetToolTipText().empty());
  ASSERT_GE(pane.ColorList().Rows().GetCount(), 1u);
  pane.ColorList().Rows().SetCurSel(0);
  // The picked value replaces the selected row's colour exactly as given.
  pane.PickColour(0x00FF00);
  EXPECT_EQ(pane.ColorList().Rows().GetAt(0).m_crColor, 0x00FF00u);
}
