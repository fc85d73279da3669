/*
 * Keeps the work-order pane's window-free rules as plain functions over small value structs.
 * Readiness goes through one table of needed choices that both the enable rule and the hints read,
 * and the hints call the enable rule to blank any button that is on. The rest turn counts into the
 * estimate, cost and measure-box texts, and keep the pieces count from 1 to 10000.
 */
#include "workorders/WorkOrderRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tolv {

int PlacementIndex(std::string_view text) {
  for (size_t i = 0; i < kPlacementItems.size(); ++i)
    if (text == kPlacementItems[i]) return static_cast<int>(i);
  return kDefaultPlacement;
}

namespace {

// Each choice a work order needs before it is saved or sent, and how the hint names it. Both the
// rule and the hint read this one table, so a new condition reaches both.
struct NeededChoice {
  bool missing;
  const char* phrase;
};
std::array<NeededChoice, 7> NeededChoices(const WorkOrderReadiness& s) {
  return {{{!s.hasDesign, "un bordado que se pueda leer"},
           {!s.operatorChosen, "el operador"},
           {!s.clientChosen, "el cliente"},
           {!s.placementChosen, "la ubicación"},
           {s.pieces == 0, "el número de piezas"},
           {s.hoop <= 0, "el bastidor"},
           {s.fabric == kNoFabricColor, "el color de la tela"}}};
}

}  // namespace

WorkOrderButtons WorkOrderEnable(const WorkOrderReadiness& s) {
  const auto choices = NeededChoices(s);
  const bool nothingMissing =
      std::none_of(choices.begin(), choices.end(), [](const NeededChoice& c) { return c.missing; });
  const bool ready = nothingMissing && !s.transmitting;
  // Diskette machines get the diskette button instead of send, while save needs only readiness.
  // Example: everything chosen, not transmitting, diskette true gives send off, save on, diskette
  // on.
  return {ready && !s.diskette, ready, ready && s.diskette};
}

WorkOrderHints WorkOrderDisabledHints(const WorkOrderReadiness& s) {
  std::vector<std::string> missing;
  for (const NeededChoice& c : NeededChoices(s))
    if (c.missing) missing.push_back(c.phrase);
  std::string save;
  if (!missing.empty()) {
    save = "Para guardar o enviar falta: ";
    for (size_t i = 0; i < missing.size(); ++i) {
      // Joins the missing phrases as a list, with commas between them and " y " before the last:
      // three items give "a, b y c".
      if (i > 0) save += i + 1 == missing.size() ? " y " : ", ";
      save += missing[i];
    }
    save += ".";
  }
  if (s.transmitting) {
    if (!save.empty()) save += "\n";
    save += "Se está transmitiendo un bordado: espere a que termine.";
  }
  std::string send = save;
  // The diskette reason becomes the send hint only when nothing else blocks.
  if (send.empty() && s.diskette) send = "Esta máquina trabaja con disquete: no se le envía el bordado.";
  const WorkOrderButtons on = WorkOrderEnable(s);
  // The rule and the words never disagree: a button that is on has nothing to explain.
  return {on.send ? std::string() : send, on.save ? std::string() : save};
}

MachineTime EstimateMachineTime(bool machineChosen, int pieces, int heads, unsigned stitches) {
  if (!machineChosen || pieces <= 0) return {};
  if (heads <= 0) heads = 1;
  // Example: 25 pieces on 4 heads take 7 rounds; 7 x 3000 stitches / 750 gives 28 minutes, so 0
  // days, 0 hours, 28 minutes.
  const double rounds = std::ceil(static_cast<double>(pieces) / heads);
  const long long minutes = static_cast<long long>(std::ceil(rounds * stitches / 750.0));
  return {static_cast<int>(minutes / 1440), static_cast<int>(minutes % 1440 / 60),
          static_cast<int>(minutes % 60)};
}

int HeadsFromText(std::string_view heads) {
  int n = 0;
  for (char ch : heads) {
    if (ch < '0' || ch > '9') break;
    if (n > 100000) break;  // no machine has that many heads; keep the number in range
    n = n * 10 + (ch - '0');
  }
  return n > 0 ? n : 1;
}

std::string FormatMachineTime(const MachineTime& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%d días %02d:%02d", time.days, time.hours, time.minutes);
  return text;
}

double ApproximateCost(unsigned stitches, double stitchPrice, int pieces) {
  return stitches * stitchPrice * pieces * 0.001;
}

std::string FormatCost(double cost) {
  char text[64];
  std::snprintf(text, sizeof text, "%2.2f", cost);
  return text;
}

namespace {

std::string Measure(const char* label, double value) {
  char text[64];
  // %3s pads only labels shorter than three characters; none of the labels used is, so each prints
  // whole.
  std::snprintf(text, sizeof text, "%3s%3.2f", label, value);
  return text;
}

std::string Count(const char* label, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, "%3s%3lld", label, value);
  return text;
}

}  // namespace

MeasureTexts MeasureBoxTexts(const DesignMeasures& d) {
  MeasureTexts out;
  out.dx = Measure("DX:", d.endX * 0.1);
  out.dy = Measure("DY:", d.endY * 0.1);
  // Extents in 0.1 mm times 0.01 give centimetres: a span from -500 to 700 prints as ALTO:12.00.
  out.height = Measure("ALTO:", std::abs(static_cast<double>(d.maxY) - d.minY) * 0.01);
  out.width = Measure("ANCHO:", std::abs(static_cast<double>(d.maxX) - d.minX) * 0.01);
  out.stitches = Count("PUNTADAS:", d.stitches);
  // The count is changes plus one, widened to long long so the largest unsigned count does not
  // wrap.
  out.colors = Count("COLORES:", static_cast<long long>(d.colorChanges) + 1);
  // The sum of the extents is twice the centre's offset from the origin; above 9 on an axis the
  // box turns red. Example: minX -400, maxX 410 gives 10, red.
  out.centreX = d.maxX + d.minX;
  out.centreY = d.maxY + d.minY;
  out.dxColor = std::abs(out.centreX) > 9 ? kMeasureAlarm : kMeasureText;
  out.dyColor = std::abs(out.centreY) > 9 ? kMeasureAlarm : kMeasureText;
  return out;
}

int ParsePieces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // More than five characters is refused before parsing, so the int cannot overflow; signs, inner
  // spaces and letters also give 0.
  if (text.empty() || text.size() > 5) return 0;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n >= kMinPieces && n <= kMaxPieces ? n : 0;
}

int PiecesAtOpen(int pieces) {
  if (pieces <= 0) return 1;
  return pieces > kMaxPieces ? kMaxPieces : pieces;
}

int PiecesAfterSpin(int pieces, int positionChange) {
  // At the floor, a down arrow or no change stays at 1.
  if (pieces <= kMinPieces && positionChange >= 0) return kMinPieces;
  // Subtracts in long long so an extreme change cannot overflow before clamping; 10000 with a
  // change of -1 clamps back to 10000.
  long long n = static_cast<long long>(pieces) - positionChange;
  if (n < kMinPieces) return kMinPieces;
  if (n > kMaxPieces) return kMaxPieces;
  return static_cast<int>(n);
}


}  // namespace tolv
