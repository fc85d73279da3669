#pragma once
// The rules of the work-order pane that need no window: which of send, save and diskette may be
// pressed, the machine-time estimate and the approximate cost, the measure boxes and their
// colours, the pieces spin, the placement list and the hoop lists.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ColorRef.h"

namespace tolv {

// The fabric colour of a work order for which none was chosen yet.
inline constexpr COLORREF kNoFabricColor = 0xFEFFFF;
// The colour button's automatic entry, "Color de la Tela".
inline constexpr COLORREF kAutomaticFabricColor = 0xFFFFFF;

// The placement combo's list; "Cuello" stands twice, as the shop's list always had it.
inline constexpr std::array<const char*, 12> kPlacementItems = {
    "Bolsillo", "Espalda",          "Pecho Izquierdo", "Pecho Centro",  "Pecho Derecho", "Mono Muslo",
    "Cuello",   "Mono Pantorrilla", "Gorra",           "Manga Derecha", "Manga Izquierda", "Cuello"};
inline constexpr int kDefaultPlacement = 2;  // "Pecho Izquierdo"
inline constexpr int kCapPlacement = 8;      // "Gorra", forced for cap hoops
// The item exactly equal to `text`, else "Pecho Izquierdo".
int PlacementIndex(std::string_view text);

// --- Send, save and diskette -----------------------------------------------------------------
struct WorkOrderReadiness {
  bool operatorChosen = false;
  bool clientChosen = false;
  bool placementChosen = false;
  int pieces = 0;
  int hoop = 0;  // 0 = none
  COLORREF fabric = kNoFabricColor;
  bool transmitting = false;  // the serial, parallel or network pane is sending
  bool hasDesign = false;     // the job's design was read
  bool diskette = false;      // a machine is chosen and its address is "Disquette"
};
struct WorkOrderButtons {
  bool send = false;
  bool save = false;
  bool diskette = false;
  friend bool operator==(const WorkOrderButtons&, const WorkOrderButtons&) = default;
};
// A job whose design could not be read is never ready: there is nothing to file or send.
WorkOrderButtons WorkOrderEnable(const WorkOrderReadiness& state);
// Why send and save are off, in the user's words: what is still to be chosen, or what is under
// way. Empty for a button that is on.
struct WorkOrderHints {
  std::string send;
  std::string save;
};
WorkOrderHints WorkOrderDisabledHints(const WorkOrderReadiness& state);

// --- Estimate and cost -----------------------------------------------------------------------
struct MachineTime {
  int days = 0;
  int hours = 0;
  int minutes = 0;
  friend bool operator==(const MachineTime&, const MachineTime&) = default;
};
// ceil(ceil(pieces / heads) x stitches / 750) minutes as days, hours and minutes; zero without a
// machine or without pieces. Heads of 0 (or less) count as 1.
MachineTime EstimateMachineTime(bool machineChosen, int pieces, int heads, unsigned stitches);
// The heads column of a machine record as a number; 1 when it is no positive number.
int HeadsFromText(std::string_view heads);
// "0 días 01:05": what the duration box shows.
std::string FormatMachineTime(const MachineTime& time);
// stitches x stitch price x pieces x 0.001, and its text "%2.2f".
double ApproximateCost(unsigned stitches, double stitchPrice, int pieces);
std::string FormatCost(double cost);

// --- Measure boxes ---------------------------------------------------------------------------
struct DesignMeasures {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // extents, 0.1 mm
  int endX = 0, endY = 0;                      // where the last move ends
  unsigned stitches = 0;
  unsigned colorChanges = 0;
};
struct MeasureTexts {
  std::string dx, dy, height, width, stitches, colors;  // "DX:", "DY:", "ALTO:", "ANCHO:", ...
  COLORREF dxColor = 0, dyColor = 0;  // red when the design is off centre by more than 0.9 mm
  int centreX = 0, centreY = 0;       // maxX + minX, maxY + minY
};
inline constexpr COLORREF kMeasureAlarm = 0x0000FF;  // red
inline constexpr COLORREF kMeasureText = 0xFF0000;   // blue
inline constexpr COLORREF kMeasureBack = 0xFFFFFF;
MeasureTexts MeasureBoxTexts(const DesignMeasures& design);

// --- Pieces ----------------------------------------------------------------------------------
inline constexpr int kMinPieces = 1;
inline constexpr int kMaxPieces = 10000;
// The number typed in the pieces box; 0 when it is no number from 1 to 10000.
int ParsePieces(std::string_view text);
// The pieces when the pane opens: a count of 0 becomes 1.
int PiecesAtOpen(int pieces);
// After the spin arrows report a position change (-1 for the up arrow): the count minus the
// change, never below 1 and never above 10000.
int PiecesAfterSpin(int pieces, int positionChange);

}  // namespace tolv
