/*
 * Builds and runs the work-order pane. The constructor lays out two columns of controls and then
 * binds their events. InitPane fills the controls once from the inputs, the records and the
 * settings, with m_bFilling set so that change events are not taken as the user's. Each later
 * choice passes through ChooseRoute, UpdateEstimate and UpdateButtons, which keep the route, the
 * time and cost, and the enable rule current. Send, save and the diskette copy collect Fields()
 * for m_ctx.filing, and ApplyOutcome takes the result back, ending the dialog through EndDialog
 * when the filing is accepted.
 */
#include "ui/BitmapComboBox.h"
#include "workorders/gui/NewRecordDlg.h"
#include "workorders/gui/WorkOrderBar.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>

#include "colours/gui/ThreadListBox.h"
#include "designs/RecordJumps.h"
#include "links/LinkOptions.h"
#include "links/gui/SerialTX.h"
#include "platform/FileIdentity.h"
#include "platform/FrameworkCommandIds.h"
#include "platform/SettingsStore.h"
#include "workorders/MachineKeys.h"
#include "workorders/RecordNameLists.h"
#include "workorders/RecordRegistration.h"
#include "workorders/RecordTables.h"
#include "workorders/WorkOrderColours.h"

namespace tolv {
namespace {

// Turns UTF-8 bytes into a wxString. S below does the reverse, and together they carry every name
// between the records' std::string and the controls.
wxString U(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// The plain tooltips of send and save, kept as constants because UpdateButtons adds a reason under
// them each time the enable rule changes.
constexpr const char* kSendTip = "Envia el bordado a la maquina";
constexpr const char* kSaveTip = "Guarda la orden de trabajo";
std::string S(const wxString& text) { return std::string(text.utf8_str()); }

// Splits a COLORREF into its three channels for wx.
wxColour ToWx(COLORREF c) { return wxColour(RedOf(c), GreenOf(c), BlueOf(c)); }

// The icon as a pale grey: its brightness kept, its colour gone, lightened towards white.
wxBitmap GreyedIcon(const wxBitmap& icon) {
  // Luminance with integer weights 299/587/114 out of 1000, then moved two fifths of the way to
  // white. Pure red: grey = 255*299/1000 = 76, then 76 + 179*2/5 = 76 + 71 = 147. Black becomes
  // 102, and white stays 255.
  wxImage image = icon.ConvertToImage();
  unsigned char* rgb = image.GetData();
  // Width times height is computed in size_t. Each step of the loop moves three bytes, one RGB
  // pixel; the alpha channel is kept apart by wxImage and is left as it is.
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
  for (size_t i = 0; i < pixels; ++i, rgb += 3) {
    const int grey = (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000;
    rgb[0] = rgb[1] = rgb[2] = static_cast<unsigned char>(grey + (255 - grey) * 2 / 5);
  }
  return wxBitmap(image);
}

wxButton* IconButton(wxWindow* parent, int id, const wxArtID& art, const char* tip,
                     const wxString& label = {}) {
  // A button with no label gets wxBU_EXACTFIT, so it shrinks to its icon.
  auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize,
                              label.empty() ? wxBU_EXACTFIT : 0);
  // If the provider has no bitmap for the art id, the result is not ok, and the greyed copy is
  // then skipped.
  const wxBitmap icon = wxArtProvider::GetBitmap(art, wxART_BUTTON);
  button->SetBitmap(icon);
  // A button that is off shows its icon greyed, not nearly as it looks when on.
  if (icon.IsOk()) button->SetBitmapDisabled(GreyedIcon(icon));
  if (tip) button->SetToolTip(wxString::FromUTF8(tip));
  button->SetCursor(wxCursor(wxCURSOR_HAND));
  return button;
}

wxTextCtrl* MeasureEdit(wxWindow* parent, int id) {
  // The six measure boxes are kept in no member; MeasureBox finds them again by id through
  // FindWindow.
  auto* box = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(140, -1), wxTE_READONLY);
  box->SetBackgroundColour(ToWx(kMeasureBack));
  box->SetForegroundColour(ToWx(kMeasureText));
  return box;
}

}  // namespace

// The pick timer is owned by the pane and sends its ticks under kPickTimer to OnPickTimer. Events
// are bound only after BuildControls, because the bindings use the control pointers it sets.
CWorkOrderBar::CWorkOrderBar(wxWindow* parent, CWorkOrderContext& context, CWorkOrderInputs inputs,
                             wxWindowID id)
    : wxPanel(parent, id), m_ctx(context), m_in(std::move(inputs)), m_pickTimer(this, kPickTimer) {
  SetName("CWorkOrderBar");
  BuildControls();
  BindEvents();
}

// The timer is stopped so that no tick reaches a pane being destroyed. The colour list is a child
// window that outlives this body, so its rows must stop calling the listener, which captures this.
CWorkOrderBar::~CWorkOrderBar() {
  m_pickTimer.Stop();
  m_colorList->Rows().Unsubscribe(m_nRowsListener);
}

// --- layout ----------------------------------------------------------------------------------

wxSizer* CWorkOrderBar::BuildRecordsColumn() {
  // Three columns of label, combo and button. Only the combo column grows with the pane.
  auto* grid = new wxFlexGridSizer(3, wxSize(4, 4));
  grid->AddGrowableCol(1);
  auto row = [&](const char* label, wxComboBox* combo, wxButton* button) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(combo, 1, wxEXPAND);
    grid->Add(button);
  };
  // All three combos are read-only, so a selection is either a listed name or wxNOT_FOUND. Clients
  // and machines are sorted; operators keep the order of the records.
  m_operatorCombo = new wxComboBox(this, kOperatorCombo, {}, wxDefaultPosition, wxSize(170, -1), 0,
                                   nullptr, wxCB_READONLY | wxCB_DROPDOWN);
  m_clientCombo = new wxComboBox(this, kClientCombo, {}, wxDefaultPosition, wxSize(170, -1), 0, nullptr,
                                 wxCB_READONLY | wxCB_DROPDOWN | wxCB_SORT);
  m_machineCombo = new wxComboBox(this, kMachineCombo, {}, wxDefaultPosition, wxSize(170, -1), 0,
                                  nullptr, wxCB_READONLY | wxCB_DROPDOWN | wxCB_SORT);
  // The machines button opens the machine dialog; its handler is bound in BindEvents.
  row("Operator", m_operatorCombo, IconButton(this, kNewOperator, wxART_NEW, "Nuevo operador"));
  row("Client", m_clientCombo, IconButton(this, kNewClient, wxART_NEW, "Nuevo cliente"));
  row("Machine", m_machineCombo, IconButton(this, kMachinesButton, wxART_EXECUTABLE_FILE, "Maquinas"));

  auto* pieces = new wxStaticBoxSizer(wxHORIZONTAL, this, "Select number of Pieces");
  // The edit starts at "1", the same as m_nPieces before InitPane.
  m_piecesEdit = new wxTextCtrl(pieces->GetStaticBox(), kPiecesEdit, "1", wxDefaultPosition, wxSize(70, -1));
  m_piecesSpin = new wxSpinButton(pieces->GetStaticBox(), kPiecesSpin, wxDefaultPosition, wxDefaultSize,
                                  wxSP_VERTICAL);
  m_piecesSpin->SetRange(-1000000, 1000000);  // only the arrows count; the edit holds the number
  pieces->Add(m_piecesEdit, 0, wxALIGN_CENTER_VERTICAL);
  pieces->Add(m_piecesSpin, 0, wxLEFT, 2);
  // The group box is kept wide enough for its whole title: the text's width plus 16 pixels.
  pieces->SetMinSize(wxSize(pieces->GetStaticBox()->GetTextExtent("Select number of Pieces").x + 16, -1));

  wxArrayString placements;
  for (const char* item : kPlacementItems) placements.Add(wxString::FromUTF8(item));
  // The placement list is fixed. InitPane selects it through PlacementIndex, and Readiness counts
  // it as chosen only while an item is selected.
  m_placementCombo = new wxChoice(this, kPlacementCombo, wxDefaultPosition, wxSize(150, -1), placements);
  m_hoopCombo = new CBitmapComboBox(this, kHoopCombo, wxDefaultPosition, wxSize(150, -1));
  auto* placeAndHoop = new wxFlexGridSizer(2, wxSize(4, 4));
  placeAndHoop->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Ubicación")), 0, wxALIGN_CENTER_VERTICAL);
  placeAndHoop->Add(m_placementCombo);
  placeAndHoop->Add(new wxStaticText(this, wxID_ANY, "Bastidor"), 0, wxALIGN_CENTER_VERTICAL);
  placeAndHoop->Add(m_hoopCombo);

  auto* fabric = new wxStaticBoxSizer(wxHORIZONTAL, this, "Fabric Color");
  m_fabricButton = new wxButton(fabric->GetStaticBox(), kFabricButton, "Color de la Tela");
  m_fabricButton->SetToolTip("Selecciona el color de la tela");
  m_fabricButton->SetCursor(wxCursor(wxCURSOR_HAND));
  fabric->Add(m_fabricButton, 1, wxEXPAND);

  auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, "Select the color with key (SHIFT)");
  m_colorGroup = colours->GetStaticBox();
  // The list is created in two steps so that its parent can be the colour group's static box, like
  // the other boxed controls.
  m_colorList = new CThreadListBox2;
  m_colorList->Create(m_colorGroup, kColorList, nullptr, wxDefaultPosition, wxSize(240, 150));
  colours->Add(m_colorList, 1, wxEXPAND);
  // The design's picture, shown large under the list while a colour is picked, to pick from.
  m_largePicture = new wxWindow(m_colorGroup, kLargePicture, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, 90)));
  m_largePicture->Hide();
  colours->Add(m_largePicture, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxBOTTOM, 6);
  column->Add(pieces, 0, wxEXPAND | wxBOTTOM, 6);
  column->Add(fabric, 0, wxEXPAND | wxBOTTOM, 6);
  column->Add(placeAndHoop, 0, wxBOTTOM, 6);
  column->Add(colours, 1, wxEXPAND);
  return column;
}

wxSizer* CWorkOrderBar::BuildDesignColumn() {
  m_jobPathEdit = new wxTextCtrl(this, kJobPathEdit, {}, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
  auto* measures = new wxFlexGridSizer(2, wxSize(4, 4));
  // Two per row, in the order height/width, stitches/colours, dx/dy.
  for (int id : {kHeightBox, kWidthBox, kStitchesBox, kColorsBox, kDxBox, kDyBox})
    measures->Add(MeasureEdit(this, id));

  m_hoopArea = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(260, 240), wxBORDER_NONE);
  // With wxBG_STYLE_PAINT nothing erases the area first, so DrawHoopAndDesign has to paint all of
  // it.
  m_hoopArea->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_smallPicture = new wxWindow(this, kSmallPicture, wxDefaultPosition, ConvertDialogToPixels(wxSize(43, 43)));

  m_durationBox = new wxTextCtrl(this, kDurationBox, {}, wxDefaultPosition, wxSize(120, -1), wxTE_READONLY);
  m_costBox = new wxTextCtrl(this, kCostBox, {}, wxDefaultPosition, wxSize(80, -1));
  // The cost box only shows the estimate; UpdateEstimate writes it with ChangeValue.
  m_costBox->Disable();
  auto* time = new wxFlexGridSizer(2, wxSize(4, 4));
  time->Add(new wxStaticText(this, wxID_ANY, "Tiempo:"), 0, wxALIGN_CENTER_VERTICAL);
  time->Add(m_durationBox);
  time->Add(new wxStaticText(this, wxID_ANY, "Cost (approx):"), 0, wxALIGN_CENTER_VERTICAL);
  time->Add(m_costBox);

  // "Send" and "Record" each stand over their own button, whatever the buttons' widths.
  auto* actions = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
  wxWindow* box = actions->GetStaticBox();
  m_sendButton = IconButton(box, kSendButton, wxART_GO_FORWARD, kSendTip);
  m_saveButton = IconButton(box, kSaveButton, wxART_FILE_SAVE, kSaveTip);
  m_sendCaption = new wxStaticText(box, wxID_ANY, "Send");
  m_saveCaption = new wxStaticText(box, wxID_ANY, "Record");
  // Puts a caption centred over its button, so each pair lines up whatever the widths.
  auto captioned = [](wxStaticText* caption, wxButton* button) {
    auto* stack = new wxBoxSizer(wxVERTICAL);
    stack->Add(caption, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    stack->Add(button, 0, wxALIGN_CENTER_HORIZONTAL);
    return stack;
  };
  m_disketteButton = IconButton(box, kDisketteButton, wxART_FLOPPY, "Copia el bordado al disquette");
  // The diskette button and the done box stay hidden. UpdateButtons still enables the diskette
  // button, and InitPane and ApplyOutcome still set the box.
  m_disketteButton->Hide();
  m_doneCheck = new wxCheckBox(box, kDoneCheck, "Fue Hecha?");
  m_doneCheck->Hide();
  auto* exit = new wxButton(box, kExitButton, "Cancel");
  exit->SetToolTip("Cancela los cambios");
  exit->SetCursor(wxCursor(wxCURSOR_HAND));
  // Cancel is made the default button of the row.
  exit->SetDefault();
  auto* hiddenCancel = new wxButton(box, kHiddenCancel, "Cancela");
  hiddenCancel->SetToolTip("Cancela los cambios");
  hiddenCancel->Hide();
  auto* centre = IconButton(box, kCentreButton, wxART_GOTO_FIRST, "Centra el bordado");
  // The print and preview commands (57607, 57609) lie beyond the window ids wx accepts; they
  // take the program's mapping of command ids.
  auto* print = IconButton(box, WxCommandId(kPrintButton), wxART_PRINT, "Imprime la orden de trabajo para el operador");
  auto* preview = IconButton(box, WxCommandId(kPreviewButton), wxART_FIND, "Vista preliminar de la orden de trabajo");
  print->Hide();
  preview->Hide();
  actions->Add(captioned(m_sendCaption, m_sendButton), 0, wxALIGN_BOTTOM | wxRIGHT, 4);
  actions->Add(captioned(m_saveCaption, m_saveButton), 0, wxALIGN_BOTTOM | wxRIGHT, 4);
  // The remaining controls follow send and save in this order. A hidden control takes no room in
  // the sizer.
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_disketteButton, m_doneCheck, centre, exit, hiddenCancel,
                                                      print, preview})
    actions->Add(w, 0, wxALIGN_BOTTOM | wxRIGHT, 4);
  m_readyHint = new wxStaticText(this, kReadyHint, wxEmptyString);
  // The hint line, in the alarm colour, says why send or save is off; UpdateButtons writes it.
  m_readyHint->SetForegroundColour(ToWx(kMeasureAlarm));
  // Kept as the template has them, never shown: the modem line the serial pane reports, and
  // the printing group of a later version.
  auto* dsr = new wxCheckBox(this, kDsrCheck, wxEmptyString);
  dsr->Hide();
  new wxStaticText(this, kUnusedStatic, wxEmptyString);
  FindWindow(kUnusedStatic)->Hide();
  for (const char* label : {"Maquina Lista", "Preliminar:", "Imprime:", "Impresión"})
    (new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)))->Hide();

  auto* pictures = new wxBoxSizer(wxHORIZONTAL);
  pictures->Add(m_smallPicture, 0, wxRIGHT, 6);
  pictures->Add(time, 0, wxALIGN_CENTER_VERTICAL);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_jobPathEdit, 0, wxEXPAND | wxBOTTOM, 4);
  column->Add(measures, 0, wxBOTTOM, 4);
  // The hoop area alone takes proportion 1, so it gets all the spare height of the column.
  column->Add(m_hoopArea, 1, wxEXPAND | wxBOTTOM, 4);
  column->Add(pictures, 0, wxBOTTOM, 4);
  column->Add(actions, 0, wxEXPAND);
  column->Add(m_readyHint, 0, wxEXPAND | wxTOP, 2);
  return column;
}

void CWorkOrderBar::BuildControls() {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // Both columns have proportion 1 and so share the width equally. SetSizerAndFit sizes the pane
  // to what the controls need at least.
  top->Add(BuildRecordsColumn(), 1, wxEXPAND | wxALL, 6);
  top->Add(BuildDesignColumn(), 1, wxEXPAND | wxALL, 6);
  SetSizerAndFit(top);
}

// Gives null for an id that has no window or whose window is not a text control.
wxTextCtrl* CWorkOrderBar::MeasureBox(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void CWorkOrderBar::BindEvents() {
  m_machineCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnMachineChanged(); });
  m_operatorCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseRoute(); });
  m_clientCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseRoute(); });
  m_placementCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateButtons(); });
  // The hoop is chosen by its index in the combo.
  m_hoopCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { SelectHoop(e.GetSelection()); });
  m_piecesEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // SetPieces uses SetValue, which fires this event; the guard keeps a fill from counting as a
    // user change.
    if (!m_bFilling) OnPiecesChanged();
  });
  // The up arrow reports a position change of -1 and adds a piece.
  m_piecesSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { OnPiecesSpin(-1); });
  m_piecesSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { OnPiecesSpin(1); });
  m_doneCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // The box is not read: m_bDone is flipped, and InitPane and ApplyOutcome keep the box in step
    // with it.
    m_bDone = !m_bDone;
    Refresh();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSend(); }, kSendButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveWorkOrder(); }, kSaveButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyToDiskette(); }, kDisketteButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExit(); }, kExitButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCentreDesign(); }, kCentreButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFabricButton(); }, kFabricButton);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    std::string name;
    // The name is registered only if the dialog returns one.
    if (AskNewRecordName(this, RecordKind::Operators, name)) RegisterOperator(name);
  }, kNewOperator);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    std::string name;
    if (AskNewRecordName(this, RecordKind::Clients, name)) RegisterClient(name);
  }, kNewClient);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Nothing happens without a machines dialog, or when the dialog reports no change.
    if (!m_ctx.runMachinesDialog || !m_ctx.runMachinesDialog()) return;
    const MachineRecord* chosen = SelectedMachine();
    // The chosen machine's number is kept because LoadMachineList clears the combo; 0 stands for
    // no machine chosen. A machine that was removed leaves no selection afterwards.
    const int number = chosen ? chosen->number : 0;
    LoadMachineList();
    SelectMachineByNumber(number);
    OnMachineChanged();
  }, kMachinesButton);
  m_hoopArea->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_hoopArea);
    DrawHoopAndDesign(dc);
  });
  for (wxWindow* picture : {m_smallPicture, m_largePicture})
    picture->Bind(wxEVT_PAINT, [this, picture](wxPaintEvent&) {
      wxPaintDC dc(picture);
      PaintPicture(picture, dc);
    });
  // Whatever moves the list's caret (a click, a key, the program) redraws the hoop: the caret's
  // block is the one SHIFT shows alone.
  m_nRowsListener = m_colorList->Rows().Subscribe([this](RowChange change) {
    // A Destroyed change is skipped because the hoop area need not exist any more by then.
    if (change != RowChange::Destroyed) m_hoopArea->Refresh();
  });
  // Timer ticks reach the pane only under this id.
  Bind(wxEVT_TIMER, &CWorkOrderBar::OnPickTimer, this, kPickTimer);
}

// --- filling ---------------------------------------------------------------------------------

bool CWorkOrderBar::InitPane() {
  // While m_bFilling is set, SetFabricColor does not run ChooseRoute and typed pieces are ignored.
  // m_bPicking restarts at no colour picked.
  m_bFilling = true;
  m_bPicking = 0;
  // A single space stands for no name. The last operator or client that ChooseRoute saved is used
  // in its place, with a space again if none was saved.
  if (m_in.job.operatorName == " ")
    m_in.job.operatorName = ReadProfileString(m_ctx.settings, kWorkOrderSection, kLastOperatorKey, " ");
  if (m_in.job.client == " ")
    m_in.job.client = ReadProfileString(m_ctx.settings, kWorkOrderSection, kLastClientKey, " ");
  // ChangeValue fires no text event, so OnPiecesChanged runs only once the fill is done.
  m_nPieces = PiecesAtOpen(m_in.job.pieces);
  m_piecesEdit->ChangeValue(wxString::Format("%d", m_nPieces));
  m_jobPathEdit->ChangeValue(U(m_in.m_strJobPath));
  m_clrFabric = m_in.job.fabric;
  m_nHoop = m_in.job.hoop;
  m_bDone = m_in.m_bDone;

  // Each load keeps the settings' copy of the names, from which next year's data root is seeded.
  LoadRecordNames(m_ctx.records, RecordKind::Operators, m_ctx.settings);
  FillNames(m_operatorCombo, m_ctx.records.Operators());
  LoadRecordNames(m_ctx.records, RecordKind::Clients, m_ctx.settings);
  FillNames(m_clientCombo, m_ctx.records.Clients());
  LoadMachineList();
  // The job's own machine comes first; a number of 0 or less falls back to the context's active
  // machine.
  SelectMachineByNumber(m_in.job.machineNumber > 0 ? m_in.job.machineNumber : m_ctx.activeMachineNumber);
  // The job file as it is now: saving finds it again by this, whatever it is renamed to meanwhile.
  if (m_in.m_bEditing && !m_in.m_jobFile) m_in.m_jobFile = FileIdentityOf(m_in.m_strJobPath);
  // The design must be read before the colour list is filled from it.
  ReadDesign();
  FillColorList();

  // FindString is case-sensitive here. A name that is not listed gives wxNOT_FOUND, which leaves
  // the combo empty, and Readiness then counts it as not chosen.
  m_clientCombo->SetSelection(m_clientCombo->FindString(U(m_in.job.client), true));
  m_operatorCombo->SetSelection(m_operatorCombo->FindString(U(m_in.job.operatorName), true));
  m_placementCombo->SetSelection(PlacementIndex(m_in.job.placement));
  // The done state at opening, passed on in Fields() as wasDone.
  m_bWasDone = m_bDone;
  m_doneCheck->SetValue(m_bDone != 0);
  SetFabricColor(m_clrFabric);
  m_bFilling = false;

  // Filling is over by now, so this call updates the estimate, the buttons and the hoop as a user
  // change would.
  OnPiecesChanged();
  FillHoopList();
  // Set after the hoop list is filled, so the first OnMachineChanged compares against the opening
  // machine's maker.
  m_strLastMake = GetMachineMake();
  if (m_colorList->Rows().GetCount() > 0) m_colorList->Rows().SetCurSel(0);
  // Picking stays off for the whole run if the screen's pixels cannot be read; both tooltips say
  // which case applies.
  m_bPickingEnabled = CanReadScreenColours();
  m_colorGroup->SetToolTip(m_bPickingEnabled
                               ? wxString::FromUTF8("Mantenga SHIFT sobre cualquier color de la pantalla para "
                                                    "dárselo al hilo seleccionado")
                               : wxString::FromUTF8("Esta pantalla no deja leer sus colores: la selección de "
                                                    "color con SHIFT está desactivada"));
  m_colorList->SetToolTip(m_colorGroup->GetToolTipText());
  // The timer also follows SHIFT for the hoop, where colours cannot be picked as well.
  m_pickTimer.StartOnce(kPickIdleTickMs);
  UpdateButtons();
  Refresh();
  return true;
}

void CWorkOrderBar::FillNames(wxComboBox* combo, const std::vector<std::string>& names) {
  combo->Clear();
  // Empty names are never listed.
  for (const std::string& name : names)
    if (!name.empty()) combo->Append(U(name));
}

// Reloads the machines and writes them into the settings: the count key takes the highest number,
// and each number gets its own line. Clear drops the selection, so callers select again by number.
void CWorkOrderBar::LoadMachineList() {
  m_ctx.records.LoadMachines();
  const MachineTable& table = m_ctx.records.Machines();
  // The registry copy follows the folders, so next year's data root starts with these machines.
  MachineRegistryCopy copy = RegistryCopyOf(table);
  WriteProfileInt(m_ctx.settings, keys::kMachines, keys::kMachineCount, copy.highestNumber);
  for (const auto& [number, line] : copy.lines) m_ctx.settings.WriteString(keys::kMachines, number, line);
  m_machineCombo->Clear();
  for (const MachineRecord& record : table.Rows()) m_machineCombo->Append(U(MachineLabel(record)));
}

const MachineRecord* CWorkOrderBar::SelectedMachine() const {
  int index = m_machineCombo->GetSelection();
  if (index == wxNOT_FOUND) return nullptr;
  // The machine is found again from the selected label's text.
  return MachineOfLabel(m_ctx.records.Machines(), S(m_machineCombo->GetString(index)));
}

// Selects the first label whose number matches. With no match the selection is cleared and false
// is returned.
bool CWorkOrderBar::SelectMachineByNumber(int number) {
  for (unsigned i = 0; i < m_machineCombo->GetCount(); ++i)
    if (MachineNumberFromLabel(S(m_machineCombo->GetString(i))) == number) {
      m_machineCombo->SetSelection(static_cast<int>(i));
      return true;
    }
  m_machineCombo->SetSelection(wxNOT_FOUND);
  return false;
}

std::string CWorkOrderBar::GetMachineMake() const {
  const MachineRecord* machine = SelectedMachine();
  return machine ? machine->model : std::string("ND");
}


void CWorkOrderBar::SelectPlacement(int index) {
  m_placementCombo->SetSelection(index);
  UpdateButtons();
}

void CWorkOrderBar::OnMachineChanged() {
  const std::string make = GetMachineMake();
  // Another maker has other hoops: the hoop chosen for the old one means nothing now.
  if (make != m_strLastMake) m_nHoop = 0;
  m_strLastMake = make;
  FillHoopList();
  ChooseRoute();
  // The estimate depends on the machine's heads, so it is computed again.
  UpdateEstimate();
}

// --- route -----------------------------------------------------------------------------------

void CWorkOrderBar::ChooseRoute() {
  // Each choice is also written to the settings, so the next order opens on the same operator and
  // client.
  if (int i = m_operatorCombo->GetSelection(); i != wxNOT_FOUND) {
    m_in.job.operatorName = S(m_operatorCombo->GetString(i));
    m_ctx.settings.WriteString(kWorkOrderSection, kLastOperatorKey, m_in.job.operatorName);
  }
  if (int i = m_clientCombo->GetSelection(); i != wxNOT_FOUND) {
    m_in.job.client = S(m_clientCombo->GetString(i));
    m_ctx.settings.WriteString(kWorkOrderSection, kLastClientKey, m_in.job.client);
  }
  UpdateButtons();
  // With no machine chosen the route stays empty, and that empty route is what routeChosen
  // receives.
  m_route = {};
  if (const MachineRecord* machine = SelectedMachine()) {
    m_route = RouteForAddress(machine->address);
    MakerSerialSettings serial = SerialSettingsForMaker(machine->model);
    // A known maker's baud and flow indices go into the shared link options. An unknown maker
    // keeps the old ones and gets a status message.
    if (serial.known) {
      m_ctx.options.m_nBaudIndex = serial.baudIndex;
      m_ctx.options.m_nFlowControl = serial.flowIndex;
    } else {
      Status(UnknownMakerMessage(machine->model));
    }
    if (m_serial) {
      // A maker the serial pane does not list leaves its machine list without a selection, so a
      // serial send never goes out in another machine's form.
      const int type = serial.typeIndex < static_cast<int>(kSerialMachineItems.size()) ? serial.typeIndex : -1;
      // A serial route uses its own port; any other route keeps the port already set in the serial
      // pane.
      const int port = m_route.kind == RouteKind::Serial ? m_route.serialPortIndex : m_serial->Settings().nPortIndex;
      m_serial->ApplyRouteChoice(port, type, m_ctx.options.m_nBaudIndex, m_ctx.options.m_nFlowControl);
    }
    if (!m_route.problem.empty()) Status(m_route.problem);
  }
  // The callback is optional.
  if (m_ctx.routeChosen) m_ctx.routeChosen(m_route);
  Refresh();
}

// --- pieces, estimate, cost ------------------------------------------------------------------

void CWorkOrderBar::SetPieces(int pieces) {
  m_piecesEdit->SetValue(wxString::Format("%d", pieces));  // runs OnPiecesChanged
}

// The new count comes from the current count and the spin's position change, then goes through the
// edit like typed text.
void CWorkOrderBar::OnPiecesSpin(int positionChange) { SetPieces(PiecesAfterSpin(m_nPieces, positionChange)); }

void CWorkOrderBar::OnPiecesChanged() {
  // Every keystroke is parsed again, so m_nPieces always follows the edit's text.
  m_nPieces = ParsePieces(S(m_piecesEdit->GetValue()));
  UpdateEstimate();
  UpdateButtons();
  m_hoopArea->Refresh();
}

void CWorkOrderBar::UpdateEstimate() {
  const MachineRecord* machine = SelectedMachine();
  // Without a design the time and cost are computed for 0 stitches.
  const unsigned stitches = m_bHasDesign ? m_design.GetStitchCount() : 0;
  // When no machine is chosen, one head is assumed and the estimate is told there is no machine.
  MachineTime time = EstimateMachineTime(machine != nullptr, m_nPieces,
                                         machine ? HeadsFromText(machine->heads) : 1, stitches);
  m_durationBox->ChangeValue(U(FormatMachineTime(time)));
  // The cost comes from the stitches, the context's stitch price and the pieces.
  m_costBox->ChangeValue(U(FormatCost(ApproximateCost(stitches, m_ctx.stitchPrice, m_nPieces))));
}

// --- fabric ----------------------------------------------------------------------------------

void CWorkOrderBar::OnFabricButton() {
  wxMenu menu;
  menu.Append(1, "Color de la Tela");
  menu.Append(2, "Personalizado");
  // A dismissed menu returns neither 1 nor 2, and the colour is left as it is.
  const int choice = GetPopupMenuSelectionFromUser(menu, FabricMenuPosition());
  if (choice == 1) {
    SetFabricColor(kAutomaticFabricColor);
  } else if (choice == 2) {
    wxColourData data;
    data.SetChooseFull(true);
    // The dialog opens on the current colour, unless there is no fabric colour yet.
    if (m_clrFabric != kNoFabricColor) data.SetColour(ToWx(m_clrFabric));
    wxColourDialog dialog(this, &data);
    // Cancelling the dialog keeps the old colour.
    if (dialog.ShowModal() != wxID_OK) return;
    const wxColour c = dialog.GetColourData().GetColour();
    SetFabricColor(MakeRgb(c.Red(), c.Green(), c.Blue()));
  }
}

wxPoint CWorkOrderBar::FabricMenuPosition() const {
  // The button sits inside its group box: its own position is the box's, not the pane's.
  const wxRect button = m_fabricButton->GetScreenRect();
  // The point one pixel below the button's bottom-left corner, converted from screen to pane
  // coordinates.
  return ScreenToClient(button.GetBottomLeft() + wxPoint(0, 1));
}

void CWorkOrderBar::SetFabricColor(COLORREF color) {
  m_clrFabric = color;
  char part[48];
  // For example, red 255, green 128, blue 0 gives "255_128_0_". Three ints with their separators
  // fit well within 48 bytes.
  std::snprintf(part, sizeof part, "%d_%d_%d_", RedOf(color), GreenOf(color), BlueOf(color));
  m_strFabricPart = part;
  wxBitmap swatch(16, 16);
  {
    wxMemoryDC dc(swatch);
    // With no fabric colour the swatch is light grey.
    dc.SetBackground(wxBrush(color == kNoFabricColor ? *wxLIGHT_GREY : ToWx(color)));
    dc.Clear();
  }
  m_fabricButton->SetBitmap(swatch);
  // During InitPane the route is chosen later, once the machine and names are in place.
  if (!m_bFilling) ChooseRoute();
  UpdateButtons();
  m_hoopArea->Refresh();
}

// --- records ---------------------------------------------------------------------------------

void CWorkOrderBar::RegisterOperator(const std::string& typed) { Register(RecordKind::Operators, typed); }

void CWorkOrderBar::RegisterClient(const std::string& typed) { Register(RecordKind::Clients, typed); }

void CWorkOrderBar::Register(RecordKind kind, const std::string& typed) {
  // The outcome message is passed on whether or not the registration succeeded; the lists are
  // filled again only after a success.
  RegistrationResult result = RegisterRecord(m_ctx.records.FolderOf(kind), kind, typed);
  Tell(result.message);
  if (!result.registered()) return;
  const bool isOperator = kind == RecordKind::Operators;
  wxComboBox* combo = isOperator ? m_operatorCombo : m_clientCombo;
  LoadRecordNames(m_ctx.records, kind, m_ctx.settings);
  FillNames(combo, isOperator ? m_ctx.records.Operators() : m_ctx.records.Clients());
  // The first item that begins with the new name, whatever its case.
  const wxString wanted = U(result.name).Lower();
  for (unsigned i = 0; i < combo->GetCount(); ++i)
    if (combo->GetString(i).Lower().StartsWith(wanted)) {
      combo->SetSelection(static_cast<int>(i));
      break;
    }
  ChooseRoute();
}

// --- the three endings -----------------------------------------------------------------------

bool CWorkOrderBar::Transmitting() const {
  // A send counts as running if the serial pane is sending or the context reports another route as
  // busy.
  return (m_serial && m_serial->IsSending()) || (m_ctx.otherRouteBusy && m_ctx.otherRouteBusy());
}

WorkOrderButtons CWorkOrderBar::ButtonStates() const { return WorkOrderEnable(Readiness()); }

// A snapshot of everything the enable rule and its hints look at.
WorkOrderReadiness CWorkOrderBar::Readiness() const {
  WorkOrderReadiness s;
  s.operatorChosen = m_operatorCombo->GetSelection() != wxNOT_FOUND;
  s.clientChosen = m_clientCombo->GetSelection() != wxNOT_FOUND;
  s.placementChosen = m_placementCombo->GetSelection() != wxNOT_FOUND;
  s.pieces = m_nPieces;
  s.hoop = m_nHoop;
  s.fabric = m_clrFabric;
  s.transmitting = Transmitting();
  s.hasDesign = m_bHasDesign;
  const MachineRecord* machine = SelectedMachine();
  // The diskette copy is offered only when the chosen machine's address is the diskette address.
  s.diskette = machine && machine->address == kDisketteAddress;
  return s;
}

void CWorkOrderBar::UpdateButtons() {
  // Returns while the buttons are not built yet.
  if (!m_sendButton) return;
  const WorkOrderReadiness state = Readiness();
  WorkOrderButtons b = WorkOrderEnable(state);
  m_sendButton->Enable(b.send);
  m_saveButton->Enable(b.save);
  m_disketteButton->Enable(b.diskette);
  // A button that is off says why: in its tooltip, and on the line under the buttons.
  const WorkOrderHints why = WorkOrderDisabledHints(state);
  // An enabled button shows only its plain tip; a disabled one adds its reason on a second line.
  m_sendButton->SetToolTip(U(why.send.empty() ? kSendTip : std::string(kSendTip) + "\n" + why.send));
  m_saveButton->SetToolTip(U(why.save.empty() ? kSaveTip : std::string(kSaveTip) + "\n" + why.save));
  // The save reason takes priority on the hint line; when save has none, the send reason is shown.
  const wxString hint = U(why.save.empty() ? why.send : why.save);
  // The text is wrapped again and the layout redone only when it changes.
  if (m_strReadyHint != hint) {
    m_strReadyHint = hint;
    m_readyHint->SetLabel(hint);
    // The wrap width is half the parent's width less 20, but at least 200. A 700-pixel parent
    // gives 330; a 300-pixel parent gives 200.
    m_readyHint->Wrap(std::max(200, m_readyHint->GetParent()->GetClientSize().x / 2 - 20));
    Layout();
  }
}

// An unselected combo leaves its field at its default, and machineNumber is 0 when no machine is
// chosen.
WorkOrderFields CWorkOrderBar::Fields() const {
  WorkOrderFields f;
  f.machine = SelectedMachine();
  f.machineNumber = f.machine ? f.machine->number : 0;
  f.route = m_route;
  if (int i = m_operatorCombo->GetSelection(); i != wxNOT_FOUND) f.operatorName = S(m_operatorCombo->GetString(i));
  if (int i = m_clientCombo->GetSelection(); i != wxNOT_FOUND) f.client = S(m_clientCombo->GetString(i));
  if (int i = m_placementCombo->GetSelection(); i != wxNOT_FOUND) f.placement = S(m_placementCombo->GetString(i));
  f.pieces = m_nPieces;
  f.hoop = m_nHoop;
  f.fabric = m_clrFabric;
  f.done = m_bDone;
  f.wasDone = m_bWasDone;
  f.editing = m_in.m_bEditing;
  f.jobPath = m_in.m_strJobPath;
  f.jobFile = m_in.m_jobFile;
  f.sendPath = m_in.m_strSendPath;
  f.colours = m_colorList->Rows().Rows();
  return f;
}

void CWorkOrderBar::ApplyOutcome(const FilingOutcome& outcome) {
  // From now on the order has its job file, found again by this exact path.
  if (!outcome.jobPath.empty()) {
    m_in.m_strJobPath = outcome.jobPath;
    m_in.m_bEditing = 1;
    m_jobPathEdit->ChangeValue(U(outcome.jobPath));
  }
  if (outcome.jobFile) m_in.m_jobFile = outcome.jobFile;
  // A negative done value leaves the done state as it is.
  if (outcome.done >= 0) {
    m_bDone = outcome.done;
    m_doneCheck->SetValue(m_bDone != 0);
  }
  if (!outcome.message.empty()) Tell(outcome.message);
  // An outcome that is not accepted keeps the dialog open, with the buttons worked out again.
  if (outcome.accepted) EndDialog(true);
  else UpdateButtons();
}

void CWorkOrderBar::OnSend() {
  if (!ButtonStates().send) return;  // a keyboard shortcut never gets round the enable rule
  // The route and the last names are refreshed before the job is filed.
  ChooseRoute();
  ApplyOutcome(m_ctx.filing.SendJob(Fields(), m_design));
}

void CWorkOrderBar::OnSaveWorkOrder() {
  if (!ButtonStates().save) return;
  ApplyOutcome(m_ctx.filing.SaveJob(Fields(), m_design));
}

void CWorkOrderBar::OnCopyToDiskette() {
  if (!ButtonStates().diskette) return;
  ApplyOutcome(m_ctx.filing.CopyToDiskette(Fields(), m_design));
}

void CWorkOrderBar::OnExit() {
  ChooseRoute();  // keeps the last operator and client
  // While a send is running, the user must confirm leaving. With no ask callback, the pane stays
  // open.
  if (Transmitting() && !(m_ctx.ask && m_ctx.ask(kLeaveWhileTransmitting))) return;
  for (int i = 0; i < 2; ++i) {
    m_bDone = 0;
    if (m_ctx.stopTransmission) m_ctx.stopTransmission();
    if (m_serial) m_serial->StopTransmission();
  }
  EndDialog(false);
}

void CWorkOrderBar::EndDialog(bool accepted) {
  // The timer is stopped first, so no pick tick comes after the dialog has ended.
  m_pickTimer.Stop();
  if (m_endDialog) m_endDialog(accepted);
}

void CWorkOrderBar::OnCentreDesign() {
  if (!m_bHasDesign) return;
  m_design.CalcExtents();
  // The extents are computed before the jumps are added and again after them. If the centring
  // jumps fail, the return jumps are not tried, but the measures and the hoop are still redrawn.
  if (!InsertCenteringJumps(m_design) || !AppendReturnJumps(m_design))
    Status("No hay memoria para centrar el bordado");
  m_design.CalcExtents();
  ShowMeasures();
  m_hoopArea->Refresh();
}

void CWorkOrderBar::Tell(const std::string& text) const {
  // Empty text and a missing callback both show nothing. Status, by contrast, passes empty text
  // on.
  if (!text.empty() && m_ctx.tell) m_ctx.tell(text);
}

void CWorkOrderBar::Status(const std::string& text) const {
  if (m_ctx.status) m_ctx.status(text);
}

}  // namespace tolv
