// What a new work order for a design starts with, before the user chooses anything.
#include <gtest/gtest.h>

#include "workorders/HoopTables.h"
#include "workorders/JobOpening.h"
#include "workorders/WorkOrderRules.h"

using namespace tolv;

TEST(NewWorkOrder, StartsOnTheTwelveCentimetreCircleAPaleBlueFabricAndTheLeftChest) {
  const CWorkOrderInputs in = NewWorkOrderInputs("/tienda/ROSA.DST");
  EXPECT_EQ(in.m_strJobPath, "/tienda/ROSA.DST");
  EXPECT_EQ(in.m_strSendPath, "/tienda/ROSA.DST");
  EXPECT_EQ(in.job.hoop, 7);
  // Colours are kept as 0x00BBGGRR: 0xFFCCCC is red and green 204, blue 255.
  EXPECT_EQ(in.job.fabric, MakeRgb(204, 204, 255));
  EXPECT_NE(in.job.fabric, kNoFabricColor);
  EXPECT_EQ(in.job.placement, "Pecho izquierdo");
  EXPECT_STREQ(kPlacementItems[PlacementIndex(in.job.placement)], "Pecho Izquierdo");
  EXPECT_EQ(in.job.pieces, 0);
  EXPECT_EQ(PiecesAtOpen(in.job.pieces), 1);  // what the pane shows
  // No machine is given (the active one is offered), no operator or client, nothing filed yet.
  EXPECT_EQ(in.job.machineNumber, 0);
  EXPECT_EQ(in.job.operatorName, " ");
  EXPECT_EQ(in.job.client, " ");
  EXPECT_EQ(in.m_bDone, 0);
  EXPECT_EQ(in.m_bEditing, 0);
  EXPECT_FALSE(in.m_jobFile.has_value());
}

TEST(NewWorkOrder, ItsHoopIsTheTwelveCentimetreCircleOfEveryMake) {
  for (const char* make : {"Tajima", "Barudan", "Barudan_DS", "Swf", "Happy", "ND"}) {
    const HoopRow* row = HoopRowFor(make, NewWorkOrderInputs("/d/a.dst").job.hoop);
    ASSERT_NE(row, nullptr) << make;
    EXPECT_EQ(row->label, " 12 cm") << make;
    ASSERT_TRUE(row->preset.has_value()) << make;
    EXPECT_EQ(row->preset->width, 1200) << make;
    EXPECT_EQ(row->preset->shape, HoopShape::kCircular) << make;
  }
}

TEST(NewWorkOrder, NeedsOnlyItsOperatorAndClientToBeSavedOrSent) {
  const CWorkOrderInputs in = NewWorkOrderInputs("/d/a.dst");
  WorkOrderReadiness state;
  state.placementChosen = true;
  state.pieces = PiecesAtOpen(in.job.pieces);
  state.hoop = in.job.hoop;
  state.fabric = in.job.fabric;
  state.hasDesign = true;
  EXPECT_EQ(WorkOrderEnable(state), (WorkOrderButtons{false, false, false}));
  state.operatorChosen = state.clientChosen = true;
  EXPECT_EQ(WorkOrderEnable(state), (WorkOrderButtons{true, true, false}));
}
