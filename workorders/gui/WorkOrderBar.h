#pragma once
// The work-order pane: machine, operator, client, pieces, placement, hoop, fabric colour and the
// design's thread colours of one work order, with the design in its hoop, its measures, the
// estimated machine time and the approximate cost; new operators and clients are registered
// here; save, send and the diskette copy go to the filing the opener gives.
//
// The pane is made anew for each run of the work-order dialog, so nothing of an earlier order
// (its design above all) can stay in it. WorkOrderBar.cpp builds and fills the controls;
// WorkOrderBarDesign.cpp reads the design and draws it, its pictures and its colours.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

#include "designs/EmbroideryDesign.h"
#include "workorders/DesignPicture.h"
#include "workorders/RecordFolders.h"
#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderContext.h"
#include "platform/Rect.h"
#include "workorders/HoopTables.h"
#include "workorders/OutlinePicture.h"
#include "workorders/WorkOrderRules.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

namespace tolv {

class CBitmapComboBox;
class CSerialTX;
class CThreadListBox2;

class CWorkOrderBar : public wxPanel {
 public:
  enum ControlId {
    kPaneId = 172,
    kOperatorCombo = 1078,
    kClientCombo = 1068,
    kMachineCombo = 1079,
    kPiecesEdit = 1080,
    kPiecesSpin = 1087,
    kNewOperator = 1081,
    kNewClient = 1082,
    kMachinesButton = 1093,
    kJobPathEdit = 1075,
    kHeightBox = 1059,
    kWidthBox = 508,
    kStitchesBox = 1076,
    kColorsBox = 1077,
    kDxBox = 1091,
    kDyBox = 194,
    kSendButton = 1083,
    kSaveButton = 1095,
    kDisketteButton = 1084,
    kDoneCheck = 1085,
    kExitButton = 1097,
    kHiddenCancel = 2,
    kCentreButton = 1121,
    kPrintButton = 57607,
    kPreviewButton = 57609,
    kFabricButton = 1090,
    kPlacementCombo = 1099,
    kHoopCombo = 257,
    kColorList = 212,
    kDurationBox = 1111,
    kCostBox = 1122,
    kLargePicture = 1094,
    kSmallPicture = 1092,
    kDsrCheck = 1126,
    kUnusedStatic = 1089,
    kPickTimer = 219,
    kReadyHint = 1127,
  };

  CWorkOrderBar(wxWindow* parent, CWorkOrderContext& context, CWorkOrderInputs inputs,
                wxWindowID id = kPaneId);
  ~CWorkOrderBar() override;

  // The serial pane of the same dialog: the route choice sets its lists, and its sending keeps
  // save and send off. May stay null.
  void SetSerialPane(CSerialTX* serial) { m_serial = serial; }
  // How the dialog ends: accepted after a job was filed, cancelled when the order is left.
  void SetDialogEnd(std::function<void(bool accepted)> end) { m_endDialog = std::move(end); }

  // Fills and preselects every control from the inputs; once per run.
  bool InitPane();

  // --- the work order as it stands ------------------------------------------------------------
  bool HasDesign() const { return m_bHasDesign; }
  const std::string& DesignProblem() const { return m_strDesignProblem; }
  CEmbroideryDesign& Design() { return m_design; }
  std::string DesignPath() const { return m_bHasDesign ? m_design.GetFilePath() : std::string(); }
  WorkOrderFields Fields() const;
  WorkOrderButtons ButtonStates() const;
  WorkOrderReadiness Readiness() const;
  const MeasureTexts& Measures() const { return m_measures; }
  const MachineRoute& Route() const { return m_route; }
  int Pieces() const { return m_nPieces; }
  int Hoop() const { return m_nHoop; }
  // The size (0.1 mm) and shape the chosen hoop gives the order; "Ninguno" keeps the last ones.
  double HoopWidth() const { return m_dHoopWidth; }
  double HoopHeight() const { return m_dHoopHeight; }
  HoopShape HoopShapeChosen() const { return m_nHoopShape; }
  // During a transmission: the stitches sent so far, drawn on the hoop (0 when none is running).
  void ShowSendProgress(int stitchesSent);
  // Draws the hoop area: the hoop in the fabric colour with its picture, and the design or what
  // has been sent.
  void DrawHoopAndDesign(wxDC& dc);
  // Whether the chosen hoop has an outline picture to show (none when it is too heavy to draw).
  bool HasHoopPicture() const { return m_hoopPicture.has_value(); }
  // How often the hoop with its picture has been drawn anew: once per hoop, size, fabric and
  // picture, never on a mere repaint.
  int HoopPicturePlays() const { return m_nHoopLayerPlays; }
  int StitchesShownSent() const { return m_nStitchesSent; }
  COLORREF FabricColor() const { return m_clrFabric; }
  int Done() const { return m_bDone; }
  // The machine chosen, found by its number; null when none is.
  const MachineRecord* SelectedMachine() const;
  // The maker of the chosen machine; "ND" when none is chosen.
  std::string GetMachineMake() const;

  // --- what the user does (the controls call these; tests may too) ----------------------------
  void LoadMachineList();
  bool SelectMachineByNumber(int number);
  void OnMachineChanged();
  void ChooseRoute();
  void SetPieces(int pieces);
  void OnPiecesChanged();
  void OnPiecesSpin(int positionChange);
  void SelectHoop(int hoop);
  void SelectPlacement(int index);
  void SetFabricColor(COLORREF color);
  void RegisterOperator(const std::string& typed);
  void RegisterClient(const std::string& typed);
  void OnSend();
  void OnSaveWorkOrder();
  void OnCopyToDiskette();
  void OnExit();
  void OnCentreDesign();
  // Follows the enable rule: send, save and diskette.
  void UpdateButtons();

  // --- colours (WorkOrderBarDesign.cpp) --------------------------------------------------------
  CThreadListBox2& ColorList() { return *m_colorList; }
  // Whether this display lets the program read its pixels; without it, picking is off.
  static bool CanReadScreenColours();
  bool IsPickingEnabled() const { return m_bPickingEnabled; }
  // What a timer tick does with SHIFT held over `pixel`.
  void PickColour(COLORREF pixel);
  // Whether a colour has been picked since SHIFT went down, SHIFT still held.
  bool IsPickingColour() const { return m_bPicking != 0; }
  // While SHIFT is held the hoop shows the colour block of the list's selected row alone, drawn;
  // the others only move. Where the pane reads the key (the keyboard's SHIFT unless set), and a
  // look at it that redraws the hoop when it went down or up since the last drawing.
  void SetShiftKey(std::function<bool()> held) { m_shiftHeld = std::move(held); }
  void FollowShiftKey();
  // The block (counted from 0) the last drawing of the hoop showed alone; -1 when it showed all.
  int BlockShownAlone() const { return m_nShownAlone; }
  // Whether a list of the pane's own is open over it, taking the keys meant for it.
  bool IsListOpen() const;

  // The controls, for the dialog and the tests.
  wxComboBox* OperatorCombo() const { return m_operatorCombo; }
  wxComboBox* ClientCombo() const { return m_clientCombo; }
  wxComboBox* MachineCombo() const { return m_machineCombo; }
  wxChoice* PlacementCombo() const { return m_placementCombo; }
  CBitmapComboBox* HoopCombo() const { return m_hoopCombo; }
  wxTextCtrl* PiecesEdit() const { return m_piecesEdit; }
  wxButton* SendButton() const { return m_sendButton; }
  wxButton* SaveButton() const { return m_saveButton; }
  wxButton* DisketteButton() const { return m_disketteButton; }
  // The captions standing over send and save, and the line that says why they are off.
  wxStaticText* SendCaption() const { return m_sendCaption; }
  wxStaticText* SaveCaption() const { return m_saveCaption; }
  wxStaticText* ReadyHint() const { return m_readyHint; }
  wxButton* FabricButton() const { return m_fabricButton; }
  // Where the fabric colour's menu opens: under its button, in the pane's coordinates.
  wxPoint FabricMenuPosition() const;
  wxTextCtrl* MeasureBox(int id) const;
  wxTextCtrl* DurationBox() const { return m_durationBox; }
  wxTextCtrl* CostBox() const { return m_costBox; }
  wxWindow* HoopArea() const { return m_hoopArea; }

 private:
  void BuildControls();
  wxSizer* BuildRecordsColumn();
  wxSizer* BuildDesignColumn();
  void BindEvents();
  void FillNames(wxComboBox* combo, const std::vector<std::string>& names);
  void Register(RecordKind kind, const std::string& typed);
  void FillHoopList();
  void UpdateEstimate();
  void ShowMeasures();
  void Tell(const std::string& text) const;
  void Status(const std::string& text) const;
  bool Transmitting() const;
  void EndDialog(bool accepted);
  void ApplyOutcome(const FilingOutcome& outcome);
  void OnFabricButton();

  // WorkOrderBarDesign.cpp
  void ReadDesign();
  void KeepRoomForLargePicture();
  void FillColorList();
  // WorkOrderBarHoop.cpp
  void ApplyHoopPreset(int hoop);
  bool HoopChosen() const;
  RECT HoopOutlineIn(const RECT& area) const;
  void DropHeavyHoopPicture(const RECT& outline, bool tellLater);
  void DrawHoopLayer(wxDC& dc, const RECT& outline);
  void PaintPicture(wxWindow* picture, wxDC& dc);
  bool ShiftHeld() const;
  void OnPickTimer(wxTimerEvent& event);
  COLORREF ReadScreenPixel() const;

  CWorkOrderContext& m_ctx;
  CWorkOrderInputs m_in;
  CSerialTX* m_serial = nullptr;
  std::function<void(bool)> m_endDialog;

  CEmbroideryDesign m_design;
  bool m_bHasDesign = false;
  std::string m_strDesignProblem;
  MeasureTexts m_measures;
  MachineRoute m_route;
  std::string m_strLastMake;
  std::string m_strFabricPart;
  int m_nPieces = 1;
  int m_nHoop = 0;
  double m_dHoopWidth = 0;
  double m_dHoopHeight = 0;
  HoopShape m_nHoopShape = HoopShape::kRectangular;
  std::optional<OutlinePicture> m_hoopPicture;  // the chosen hoop's outline picture, when it reads
  std::string m_strHoopPicturePath;
  unsigned m_nHoopPictureLoads = 0;  // each load is another picture for the kept hoop drawing
  // The picture's weighing holds for the load and the outline it was weighed over.
  unsigned m_nWeighedLoad = 0;
  RECT m_weighedOutline{};
  // The hoop drawn with its picture, kept so a paint only copies it, and what it was drawn for.
  struct HoopLayerKey {
    int width = 0, height = 0, hoop = 0;
    double hoopWidth = 0, hoopHeight = 0;
    HoopShape shape = HoopShape::kRectangular;
    COLORREF fabric = 0;
    uint32_t background = 0;
    unsigned picture = 0;
    friend bool operator==(const HoopLayerKey&, const HoopLayerKey&) = default;
  };
  wxBitmap m_hoopLayer;
  HoopLayerKey m_hoopLayerKey;
  int m_nHoopLayerPlays = 0;
  std::vector<wxBitmap> m_hoopPictures;  // the combo's pictures, kept while it shows them
  int m_nStitchesSent = 0;
  COLORREF m_clrFabric = kNoFabricColor;
  int m_bDone = 0;
  int m_bWasDone = 0;
  int m_bPicking = 0;
  bool m_bLargePictureRoom = false;  // the design's picture has its room to be shown large in
  COLORREF m_clrPicked = 0xFFFFFFFF;  // no colour picked yet in this run
  bool m_bPickingEnabled = false;
  bool m_bFilling = false;  // controls are being filled: their change events are not the user's
  wxTimer m_pickTimer;
  std::function<bool()> m_shiftHeld;
  bool m_bShiftDrawn = false;  // whether the last drawing of the hoop took SHIFT as held
  int m_nShownAlone = -1;
  int m_nRowsListener = 0;
  CPictureProblemsTold m_picturesTold;  // the pictures beside the design said not to read

  wxComboBox* m_operatorCombo = nullptr;
  wxComboBox* m_clientCombo = nullptr;
  wxComboBox* m_machineCombo = nullptr;
  wxChoice* m_placementCombo = nullptr;
  CBitmapComboBox* m_hoopCombo = nullptr;
  wxTextCtrl* m_piecesEdit = nullptr;
  wxSpinButton* m_piecesSpin = nullptr;
  wxTextCtrl* m_jobPathEdit = nullptr;
  wxTextCtrl* m_durationBox = nullptr;
  wxTextCtrl* m_costBox = nullptr;
  wxButton* m_sendButton = nullptr;
  wxButton* m_saveButton = nullptr;
  wxButton* m_disketteButton = nullptr;
  wxButton* m_fabricButton = nullptr;
  wxStaticText* m_sendCaption = nullptr;
  wxStaticText* m_saveCaption = nullptr;
  wxStaticText* m_readyHint = nullptr;
  wxString m_strReadyHint;  // what the hint line says, before it is wrapped
  wxCheckBox* m_doneCheck = nullptr;
  wxStaticBox* m_colorGroup = nullptr;
  CThreadListBox2* m_colorList = nullptr;
  wxWindow* m_hoopArea = nullptr;
  wxWindow* m_smallPicture = nullptr;
  wxWindow* m_largePicture = nullptr;
};

}  // namespace tolv
