// The work-order pane's rules that need no window: buttons, estimate, cost, measures, pieces,
// placement, hoop lists, routes by address and maker, and the colour rows of a design.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "colours/ThreadChart.h"
#include "colours/ThreadRowList.h"
#include "colours/ThreadStock.h"
#include "designs/EmbroideryDesign.h"
#include "support/TempRoot.h"
#include "workorders/MachineRoute.h"
#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderColours.h"
#include "workorders/WorkOrderRules.h"

using namespace tolv;

namespace {

// Baseline with every field the buttons depend on filled in: operator, client and placement
// chosen, 3 pieces, hoop 7, a real fabric colour and a readable design. The "everything chosen"
// cases expect send and save on, so the fields left unset here read as not transmitting and not a
// diskette machine. Each case then changes one or two fields, so any button that goes off is
// traced to that change alone.
WorkOrderReadiness Ready() {
  WorkOrderReadiness s;
  s.operatorChosen = s.clientChosen = s.placementChosen = true;
  s.pieces = 3;
  s.hoop = 7;
  // An ordinary green, distinct from the kNoFabricColor and kAutomaticFabricColor values that the
  // cases below put in its place.
  s.fabric = 0x00FF00;
  s.hasDesign = true;
  return s;
}

}  // namespace

TEST(WorkOrderEnable, SendSaveAndDisketteFollowTheFilledOrder) {
  struct Case {
    const char* what;
    void (*change)(WorkOrderReadiness&);
    // Expected state in the order send, save, diskette; WorkOrderButtons is compared whole, so all
    // three are checked at once.
    WorkOrderButtons expected;  // send, save, diskette
  };
  // Black fabric (0) counts as chosen, so 0 is not taken as "no colour". A diskette machine moves
  // the work from send to diskette while save stays on. Transmitting turns all three off, even on
  // a diskette machine.
  const Case cases[] = {
      {"everything chosen", [](WorkOrderReadiness&) {}, {true, true, false}},
      {"diskette machine", [](WorkOrderReadiness& s) { s.diskette = true; }, {false, true, true}},
      {"no operator", [](WorkOrderReadiness& s) { s.operatorChosen = false; }, {false, false, false}},
      {"no client", [](WorkOrderReadiness& s) { s.clientChosen = false; }, {false, false, false}},
      {"no placement", [](WorkOrderReadiness& s) { s.placementChosen = false; }, {false, false, false}},
      {"no pieces", [](WorkOrderReadiness& s) { s.pieces = 0; }, {false, false, false}},
      {"no hoop", [](WorkOrderReadiness& s) { s.hoop = 0; }, {false, false, false}},
      {"fabric not chosen", [](WorkOrderReadiness& s) { s.fabric = kNoFabricColor; }, {false, false, false}},
      {"automatic fabric colour", [](WorkOrderReadiness& s) { s.fabric = kAutomaticFabricColor; },
       {true, true, false}},
      {"black fabric", [](WorkOrderReadiness& s) { s.fabric = 0; }, {true, true, false}},
      {"transmitting", [](WorkOrderReadiness& s) { s.transmitting = true; }, {false, false, false}},
      {"transmitting to a diskette machine",
       [](WorkOrderReadiness& s) {
         s.transmitting = true;
         s.diskette = true;
       },
       {false, false, false}},
      // A design that could not be read leaves nothing to file or send.
      {"no design", [](WorkOrderReadiness& s) { s.hasDesign = false; }, {false, false, false}},
  };
  for (const Case& c : cases) {
    // A fresh Ready() each pass keeps one case's change from reaching the next.
    WorkOrderReadiness s = Ready();
    c.change(s);
    EXPECT_EQ(WorkOrderEnable(s), c.expected) << c.what;
  }
}

// Ties the hints to WorkOrderEnable: a button is on exactly when its hint is empty (checked at the
// end of the loop). Every missing item is listed in one sentence, joined by commas and a final
// "y".
TEST(WorkOrderEnable, EveryButtonThatIsOffSaysWhyAndOneThatIsOnSaysNothing) {
  struct Case {
    const char* what;
    void (*change)(WorkOrderReadiness&);
    const char* send;  // what the send button's hint holds ("" for none)
    const char* save;
  };
  const Case cases[] = {
      {"everything chosen", [](WorkOrderReadiness&) {}, "", ""},
      // A new order: no fabric colour and no hoop yet.
      {"new order",
       [](WorkOrderReadiness& s) {
         // The fabric is cleared before the hoop, yet the hint names the hoop first, so the order
         // of the items comes from WorkOrderDisabledHints and not from which field changed.
         s.fabric = kNoFabricColor;
         s.hoop = 0;
       },
       "Para guardar o enviar falta: el bastidor y el color de la tela.",
       "Para guardar o enviar falta: el bastidor y el color de la tela."},
      {"no operator nor client nor pieces",
       [](WorkOrderReadiness& s) {
         s.operatorChosen = s.clientChosen = false;
         s.pieces = 0;
       },
       "Para guardar o enviar falta: el operador, el cliente y el número de piezas.",
       "Para guardar o enviar falta: el operador, el cliente y el número de piezas."},
      {"no placement", [](WorkOrderReadiness& s) { s.placementChosen = false; },
       "Para guardar o enviar falta: la ubicación.", "Para guardar o enviar falta: la ubicación."},
      {"no design", [](WorkOrderReadiness& s) { s.hasDesign = false; },
       "Para guardar o enviar falta: un bordado que se pueda leer.",
       "Para guardar o enviar falta: un bordado que se pueda leer."},
      {"transmitting", [](WorkOrderReadiness& s) { s.transmitting = true; },
       "Se está transmitiendo un bordado: espere a que termine.",
       "Se está transmitiendo un bordado: espere a que termine."},
      {"diskette machine", [](WorkOrderReadiness& s) { s.diskette = true; },
       "Esta máquina trabaja con disquete: no se le envía el bordado.", ""},
  };
  for (const Case& c : cases) {
    WorkOrderReadiness s = Ready();
    c.change(s);
    const WorkOrderHints hints = WorkOrderDisabledHints(s);
    EXPECT_EQ(hints.send, c.send) << c.what;
    EXPECT_EQ(hints.save, c.save) << c.what;
    const WorkOrderButtons on = WorkOrderEnable(s);
    // On and off are compared with the hint text, so a disabled button without a hint, or a hint
    // on an enabled button, fails here.
    EXPECT_EQ(on.send, hints.send.empty()) << c.what;
    EXPECT_EQ(on.save, hints.save.empty()) << c.what;
  }
}

// Cases give machine chosen, pieces, heads, stitches and the expected {days, hours, minutes}.
// Rounds are pieces divided by heads, rounded up, and minutes are rounds times stitches over 750,
// rounded up on the total. For example, 13 pieces on 6 heads is 3 rounds, and 3 × 7500 / 750 = 30.
// The last case needs 64-bit sums: 10000 × 4000000000 / 750 rounds up to 53333333334 minutes,
// which is 37037037 days and 54 minutes.
TEST(WorkOrderEstimate, MachineTimeIsWholeRoundsOfHeadsAt750StitchesAMinute) {
  struct Case {
    bool machine;
    int pieces, heads;
    unsigned stitches;
    MachineTime expected;
  };
  const Case cases[] = {
      {true, 1, 1, 750, {0, 0, 1}},
      {true, 1, 1, 751, {0, 0, 2}},           // a started minute counts
      {true, 13, 6, 7500, {0, 0, 30}},        // 3 rounds of 6 heads
      {true, 12, 6, 7500, {0, 0, 20}},        // 2 rounds
      {true, 2, 0, 750, {0, 0, 2}},           // heads 0 counts as 1
      {true, 100, 1, 45000, {4, 4, 0}},       // 6000 minutes
      {true, 1, 1, 0, {0, 0, 0}},
      {false, 5, 1, 7500, {0, 0, 0}},         // no machine chosen
      {true, 0, 1, 7500, {0, 0, 0}},          // no pieces
      {true, -3, 1, 7500, {0, 0, 0}},
      {true, 10000, 1, 4000000000u, {37037037, 0, 54}},  // huge figures stay in range
  };
  // MachineTime is compared whole, so days, hours and minutes must all match.
  for (const Case& c : cases)
    EXPECT_EQ(EstimateMachineTime(c.machine, c.pieces, c.heads, c.stitches), c.expected)
        << c.pieces << " pieces, " << c.heads << " heads, " << c.stitches << " stitches";
  // Hours and minutes are padded to two digits, while days are not.
  EXPECT_EQ(FormatMachineTime({1, 2, 5}), "1 días 02:05");
}

TEST(WorkOrderEstimate, HeadsColumnReadsAsANumberOrOne) {
  // Leading digits are read ("4h" gives 4). Anything that does not come to a positive number, such
  // as empty text, letters, "0" or "-2", counts as one head.
  const std::pair<const char*, int> cases[] = {{"6", 6}, {"12", 12}, {"0", 1}, {"", 1},
                                               {"x", 1}, {"4h", 4}, {"-2", 1}};
  for (const auto& [text, heads] : cases) EXPECT_EQ(HeadsFromText(text), heads) << text;
}

TEST(WorkOrderEstimate, CostIsStitchesTimesPriceTimesPiecesPerThousand) {
  // 10000 stitches are 10 thousands; 10 × 0.5 × 3 pieces = 15.0, and zero pieces cost nothing.
  EXPECT_DOUBLE_EQ(ApproximateCost(10000, 0.5, 3), 15.0);
  EXPECT_DOUBLE_EQ(ApproximateCost(10000, 0.5, 0), 0.0);
  EXPECT_EQ(FormatCost(15.0), "15.00");
  // Two decimals always; 0.125 shows as "0.12", not "0.13".
  EXPECT_EQ(FormatCost(0.125), "0.12");
  EXPECT_EQ(FormatCost(1234.5), "1234.50");
}

// Extents and end point are in raw design units. DX and DY divide by 10, so 123 becomes 12.30.
// Width and height divide by 100, so 510 − (−500) = 1010 becomes 10.10. COLORES is colour changes
// plus one, padded to three places. The centre value is min plus max, not their half, so −500 and
// 510 give 10.
TEST(WorkOrderMeasures, BoxesShowMillimetresCentimetresCountsAndTheCentreAlarm) {
  DesignMeasures d;
  d.minX = -500;
  d.maxX = 510;  // centre 10: red
  d.minY = -300;
  d.maxY = 309;  // centre 9: blue
  d.endX = 123;
  d.endY = -45;
  d.stitches = 4321;
  d.colorChanges = 4;
  MeasureTexts t = MeasureBoxTexts(d);
  EXPECT_EQ(t.dx, "DX:12.30");
  EXPECT_EQ(t.dy, "DY:-4.50");
  EXPECT_EQ(t.width, "ANCHO:10.10");
  EXPECT_EQ(t.height, "ALTO:6.09");
  EXPECT_EQ(t.stitches, "PUNTADAS:4321");
  EXPECT_EQ(t.colors, "COLORES:  5");
  EXPECT_EQ(t.centreX, 10);
  EXPECT_EQ(t.centreY, 9);
  EXPECT_EQ(t.dxColor, kMeasureAlarm);
  EXPECT_EQ(t.dyColor, kMeasureText);

  struct Centre {
    int min, max;
    COLORREF color;
  };
  // The alarm colour starts when the centre sum reaches 10 either way: −100..109 sums to 9 (plain
  // text), while −100..110 and −110..100 reach ±10 (alarm). X and Y use the same rule.
  for (const Centre& c : {Centre{-100, 100, kMeasureText}, Centre{-100, 109, kMeasureText},
                          Centre{-100, 110, kMeasureAlarm}, Centre{-110, 100, kMeasureAlarm},
                          Centre{-109, 100, kMeasureText}}) {
    DesignMeasures m;
    m.minX = m.minY = c.min;
    m.maxX = m.maxY = c.max;
    MeasureTexts r = MeasureBoxTexts(m);
    EXPECT_EQ(r.dxColor, c.color) << c.min << ".." << c.max;
    EXPECT_EQ(r.dyColor, c.color) << c.min << ".." << c.max;
  }
}

TEST(WorkOrderPieces, TypedSpunAndOpenedCountsStayFromOneToTenThousand) {
  // Typed counts are trimmed of spaces. Anything outside 1..10000, with trailing characters, or
  // too large to read gives 0, which the enable rules treat as no pieces.
  const std::pair<const char*, int> typed[] = {{"1", 1},    {"25", 25}, {" 7 ", 7},  {"10000", 10000},
                                               {"10001", 0}, {"0", 0},   {"", 0},    {"-1", 0},
                                               {"3x", 0},    {"99999999999", 0}};
  for (const auto& [text, pieces] : typed) EXPECT_EQ(ParsePieces(text), pieces) << text;

  struct Spin {
    int pieces, change, expected;
  };
  // A change of −1 adds a piece and +1 removes one (5 with −1 gives 6). The result is held to
  // 1..10000, so 3 with 7 gives 1, 10000 with −1 stays 10000, and 0 comes back as 1.
  for (const Spin& s : {Spin{1, -1, 2}, Spin{5, -1, 6}, Spin{5, 1, 4}, Spin{2, 1, 1}, Spin{1, 1, 1},
                        Spin{1, 0, 1}, Spin{3, 7, 1}, Spin{10000, -1, 10000}, Spin{0, 0, 1}})
    EXPECT_EQ(PiecesAfterSpin(s.pieces, s.change), s.expected) << s.pieces << " " << s.change;

  // Counts stored with an order are held to 1..10000 when it opens, so 20000 opens as 10000.
  EXPECT_EQ(PiecesAtOpen(0), 1);
  EXPECT_EQ(PiecesAtOpen(-4), 1);
  EXPECT_EQ(PiecesAtOpen(12), 12);
  EXPECT_EQ(PiecesAtOpen(20000), 10000);
}

TEST(WorkOrderPlacement, ExactItemOrLeftChest) {
  // Matching is exact and case-sensitive: "espalda" and a blank both fall back to
  // kDefaultPlacement. For a name listed twice, the first index wins.
  EXPECT_EQ(PlacementIndex("Espalda"), 1);
  EXPECT_EQ(PlacementIndex("Gorra"), kCapPlacement);
  EXPECT_EQ(PlacementIndex("Cuello"), 6);  // the first of the two
  EXPECT_EQ(PlacementIndex("espalda"), kDefaultPlacement);
  EXPECT_EQ(PlacementIndex(" "), kDefaultPlacement);
  EXPECT_STREQ(kPlacementItems[kDefaultPlacement], "Pecho Izquierdo");
}

TEST(MachineRouteChoice, AddressSetsNetworkSerialOrNoRoute) {
  struct Case {
    const char* address;
    RouteKind kind;
    int port;
    uint32_t ip;
    bool problem;
  };
  const Case cases[] = {
      {"192.168.1.10", RouteKind::Network, -1, 0xC0A8010A, false},
      {"10.0.0.7", RouteKind::Network, -1, 0x0A000007, false},
      {"192.168.1.200", RouteKind::Network, -1, 0xC0A801C8, false},
      {"COM3", RouteKind::Serial, 2, 0, false},
      {"COM12", RouteKind::Serial, 11, 0, false},
      {"COM1", RouteKind::Serial, 0, 0, false},
      {"COM16", RouteKind::Serial, 15, 0, false},
      {"Disquette", RouteKind::None, -1, 0, false},
      {"Tarjeta", RouteKind::None, -1, 0, false},
      {"", RouteKind::None, -1, 0, false},
      {"Comm1", RouteKind::None, -1, 0, false},  // the machines dialog's default is no port
      {"com3", RouteKind::None, -1, 0, false},
      {"172.16.0.1", RouteKind::None, -1, 0, false},
      // Looks like a route but cannot be used: said, never sent somewhere else.
      {"192.168.1", RouteKind::None, -1, 0, true},
      {"192.168.1.300", RouteKind::None, -1, 0, true},
      {"10.0.0.x", RouteKind::None, -1, 0, true},
      {"192.168.1.10.5", RouteKind::None, -1, 0, true},
      {"COM17", RouteKind::Serial, 16, 0, false},
      {"COM30", RouteKind::Serial, 29, 0, false},
      {"COM31", RouteKind::None, -1, 0, true},
      {"COM3a", RouteKind::None, -1, 0, true},
  };
  for (const Case& c : cases) {
    MachineRoute r = RouteForAddress(c.address);
    EXPECT_EQ(r.kind, c.kind) << c.address;
    EXPECT_EQ(r.serialPortIndex, c.port) << c.address;
    EXPECT_EQ(r.networkAddress, c.ip) << c.address;
    EXPECT_EQ(!r.problem.empty(), c.problem) << c.address << ": " << r.problem;
  }
  // Only serial routes carry the "COM" prefix; network routes leave it empty.
  EXPECT_EQ(RouteForAddress("COM12").portPrefix, "COM");
  EXPECT_EQ(RouteForAddress("192.168.1.10").portPrefix, "");
}

// Every address the machines dialog offers must give a route with no problem. The serial ones run
// from COM1 to COM30 without COM10 to COM15, leaving 24. MachineAddressProblem names those six as
// listening ports, but RouteForAddress still gives them a serial route so that stored machines
// keep working.
TEST(MachineRouteChoice, EveryAddressTheMachinesDialogOffersIsARouteAndNoneIsAListeningPort) {
  std::vector<std::string> ports;
  for (const std::string& address : MachineAddressChoices()) {
    const MachineRoute route = RouteForAddress(address);
    EXPECT_NE(route.kind, RouteKind::None) << address << ": " << route.problem;
    EXPECT_EQ(MachineAddressProblem(address), "") << address;
    if (route.kind == RouteKind::Serial) ports.push_back(address);
  }
  // The first ports are where a shop's machines sit.
  ASSERT_FALSE(ports.empty());
  EXPECT_EQ(ports.front(), "COM1");
  EXPECT_EQ(ports.back(), "COM30");
  EXPECT_EQ(ports.size(), 24u);
  for (const char* listening : {"COM10", "COM11", "COM12", "COM13", "COM14", "COM15"}) {
    EXPECT_EQ(std::count(ports.begin(), ports.end(), listening), 0) << listening;
    EXPECT_NE(MachineAddressProblem(listening).find("puerto de escucha"), std::string::npos) << listening;
  }
  for (const char* other : {"COM9", "COM16", "192.168.0.210", "Disquette", "", "COM1a"})
    EXPECT_EQ(MachineAddressProblem(other), "") << other;
  // A machine stored on a listening port still reads and still has its serial route.
  EXPECT_EQ(RouteForAddress("COM12").kind, RouteKind::Serial);
}

// Names must match exactly ("barudan" is unknown). The type index follows the table order 0..15,
// and the baud index is 5, 6 or 9 by maker. Every known maker gets flow index 1, and unknown
// makers get −1 for type and baud, not the first type.
TEST(MachineRouteChoice, MakerSetsTypeAndSpeedExactlyByName) {
  struct Case {
    const char* maker;
    bool known;
    int type, baud;
  };
  const Case cases[] = {
      {"Tajima", true, 0, 6},      {"Barudan", true, 1, 6},     {"Barudan_DS", true, 2, 9},
      {"Happy", true, 3, 9},       {"Brother", true, 4, 6},     {"Swf", true, 5, 9},
      {"Beija", true, 6, 6},       {"Ultramatic", true, 7, 6},  {"Tajima_TMBE", true, 8, 9},
      {"SERIAL9600", true, 9, 6},  {"DISQUETERA", true, 10, 6}, {"Barudan_2M", true, 11, 6},
      {"Barudan_4M", true, 12, 6}, {"Barudan_5M", true, 13, 6}, {"Barudan_6M", true, 14, 6},
      {"SERIAL4800", true, 15, 5},
      // Unknown makers are not taken as the first type.
      {"barudan", false, -1, -1},  {"Desconocido", false, -1, -1}, {"", false, -1, -1},
  };
  for (const Case& c : cases) {
    MakerSerialSettings s = SerialSettingsForMaker(c.maker);
    EXPECT_EQ(s.known, c.known) << c.maker;
    EXPECT_EQ(s.typeIndex, c.type) << c.maker;
    EXPECT_EQ(s.baudIndex, c.baud) << c.maker;
    if (c.known) {
      EXPECT_EQ(s.flowIndex, 1) << c.maker;
    }
  }
  // The unknown-maker message quotes the name exactly as given, in double quotes.
  EXPECT_NE(UnknownMakerMessage("barudan").find("\"barudan\""), std::string::npos);
}

TEST(MachineRouteChoice, MachineIsFoundByItsNumberNotItsFirstCharacter) {
  // A label reads "number <maker>  address": the maker sits between angle brackets and the address
  // follows. A missing or unclosed bracket gives "ND", and a label without a maker gives an empty
  // address.
  EXPECT_EQ(MakerFromLabel("12 <Tajima>  COM12"), "Tajima");
  EXPECT_EQ(AddressFromLabel("12 <Tajima>  COM12"), "COM12");
  EXPECT_EQ(AddressFromLabel("3 <Swf>  192.168.1.3"), "192.168.1.3");
  EXPECT_EQ(MakerFromLabel(""), "ND");
  EXPECT_EQ(MakerFromLabel("1 <broken"), "ND");
  EXPECT_EQ(AddressFromLabel("no maker"), "");
}

TEST(WorkOrderColours, OneRowPerBlockAndDrawingCopiesTheRowsBackWithinBounds) {
  CThreadStock stock;  // empty: every colour stays itself
  CEmbroideryDesign design;
  // Four colour changes and one stop make 4 + 1 + 1 = 5 rows, one per block. Only the first 4
  // blocks' colours are copied back, leaving the last stop row's colour alone.
  design.m_nColorChanges = 4;
  design.m_nStops = 1;
  for (int i = 0; i < 6; ++i) design.m_colors[i] = MakeRgb(10 * i, 0, 0);
  design.m_strColorCodes[1] = "A1234";
  std::vector<CThreadItem> rows = BuildColourRows(design, stock);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3].m_nPosition, 3);
  EXPECT_EQ(rows[1].m_nChenille, 1);
  EXPECT_EQ(rows[1].m_strNote, "A1234");
  // With an empty stock there is no maker to match, so rows show "N/A".
  EXPECT_EQ(rows[0].m_strMaker, "N/A");

  for (CThreadItem& row : rows) row.m_crColor = 0x123456;
  ASSERT_TRUE(CopyRowColoursToDesign(rows, design));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(design.m_colors[i], 0x123456u) << i;
  EXPECT_EQ(design.m_colors[4], MakeRgb(40, 0, 0));  // the stop's row is not copied

  // Counts that a damaged design reports never reach beyond the rows or the colour table.
  design.m_nColorChanges = 5000;
  design.m_nStops = 0;
  EXPECT_EQ(BlocksToCopy(design, rows.size()), 5);
  EXPECT_EQ(BuildColourRows(design, stock).size(), static_cast<size_t>(kMaxColors));
  design.m_nColorChanges = 0;
  // Stops beyond the changes leave nothing to copy (0, never negative), and an empty row list
  // makes the copy report false.
  design.m_nStops = 3;
  EXPECT_EQ(BlocksToCopy(design, rows.size()), 0);
  EXPECT_FALSE(CopyRowColoursToDesign({}, design));
}

// Before the design is drawn an empty list takes the threads of "Stock.tdb"; a list with rows is
// never loaded again, and a list still empty (no chart, or a chart of no threads) draws nothing.
TEST(WorkOrderColours, AnEmptyListIsLoadedFromTheStockChartBeforeTheDesignIsDrawn) {
  tolv::testing::TempRoot root;
  const std::string full = root / "full", empty = root / "empty", none = root / "none";
  std::filesystem::create_directories(full);
  std::filesystem::create_directories(empty);
  std::vector<CThreadItem> chart;
  for (COLORREF c : {MakeRgb(1, 2, 3), MakeRgb(4, 5, 6), MakeRgb(7, 8, 9)})
    chart.emplace_back(c, "Hilo", "100", 0, "Madeira", "RAYON", 0, 0, 0, "-", 0);
  ASSERT_TRUE(WriteThreadChart(full + "/Stock.tdb", "Stock", chart));
  ASSERT_TRUE(WriteThreadChart(empty + "/Stock.tdb", "Stock", {}));

  CEmbroideryDesign design;
  design.m_nColorChanges = 2;
  for (int i = 0; i < 3; ++i) design.m_colors[i] = MakeRgb(200, 200, 200);
  // Neither a missing chart nor a chart with no threads fills the list; the design's colours are
  // left untouched and false comes back.
  for (const std::string& folder : {none, empty}) {
    CThreadRowList rows;
    EXPECT_FALSE(ReadColorList(rows, folder, design)) << folder;
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(design.m_colors[0], MakeRgb(200, 200, 200));
  }
  CThreadRowList rows;
  // An empty list takes the chart's three threads in order, numbered by position, and they are
  // written into the design's first three colours.
  ASSERT_TRUE(ReadColorList(rows, full, design));
  ASSERT_EQ(rows.GetCount(), 3u);
  EXPECT_EQ(rows.GetAt(1).m_nPosition, 1);  // numbered as a work order's rows
  for (int i = 0; i < 3; ++i) EXPECT_EQ(design.m_colors[i], chart[size_t(i)].m_crColor) << i;
  // A list that already has rows is not loaded again: the hand-set colour of row 0 survives and is
  // copied into the design.
  rows.SetColor(0, MakeRgb(9, 9, 9));
  ASSERT_TRUE(ReadColorList(rows, full, design));
  EXPECT_EQ(rows.GetCount(), 3u);
  EXPECT_EQ(design.m_colors[0], MakeRgb(9, 9, 9));
}

// While Shift is held, a pixel colour differing from the last one picked is picked once, and the
// same colour is skipped, at the held tick rate. Releasing Shift during picking ends it once, and
// idle steps use the idle tick rate.
TEST(WorkOrderColours, PickingTakesEachNewColourOnceWhileShiftIsHeld) {
  struct Case {
    bool shift, picking;
    COLORREF pixel, last;
    bool end, pick;
    int next;
  };
  const Case cases[] = {
      {false, false, 0x10, 0x20, false, false, kPickIdleTickMs},
      {false, true, 0x10, 0x20, true, false, kPickIdleTickMs},   // released: repaint once
      {true, false, 0x10, 0x20, false, true, kPickHeldTickMs},   // a new colour
      {true, true, 0x10, 0x10, false, false, kPickHeldTickMs},   // the same colour again: nothing
      {true, true, 0x30, 0x10, false, true, kPickHeldTickMs},
  };
  for (const Case& c : cases) {
    PickDecision d = DecidePickStep(c.shift, c.picking, c.pixel, c.last);
    EXPECT_EQ(d.endPicking, c.end);
    EXPECT_EQ(d.pick, c.pick);
    EXPECT_EQ(d.nextTickMs, c.next);
  }
}
