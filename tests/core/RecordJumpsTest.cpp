#include <gtest/gtest.h>

#include <cstdlib>

#include "designs/RecordJumps.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using tolv::testing::FillDesign;
using tolv::testing::Record;

namespace {

// A design whose X extents run from minX to maxX: a stitch out to minX, then over to maxX.
void SpanX(CEmbroideryDesign& d, int minX, int maxX) {
  std::vector<Record> records;
  auto walk = [&](int distance) {
    int sign = distance < 0 ? -1 : 1;
    for (int left = std::abs(distance); left > 0; left -= std::min(left, 100))
      records.push_back({sign * std::min(left, 100), 0});
  };
  records.push_back({0, 0});
  walk(minX);
  walk(maxX - minX);
  FillDesign(d, records);
}

std::vector<StitchMove> LeadingJumps(const CEmbroideryDesign& d) {
  std::vector<StitchMove> jumps;
  for (unsigned i = 0; i < d.m_nStitches && d.m_pFlags[i] == kFlagJumpRecord; ++i) jumps.push_back(d.m_pMoves[i]);
  return jumps;
}

void ExpectJumps(const std::vector<StitchMove>& got, const std::vector<StitchMove>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].dx, want[i].dx) << i;
    EXPECT_EQ(got[i].dy, want[i].dy) << i;
  }
}

}  // namespace

TEST(CenteringJumps, InsertsStepsBelow110InFront) {
  CEmbroideryDesign one, five;
  SpanX(one, -300, 100);
  ASSERT_TRUE(InsertCenteringJumps(one));
  ExpectJumps(LeadingJumps(one), {{100, 0}});

  SpanX(five, -1000, 100);
  const unsigned before = five.m_nStitches;
  ASSERT_TRUE(InsertCenteringJumps(five));
  ExpectJumps(LeadingJumps(five), {{90, 0}, {90, 0}, {90, 0}, {90, 0}, {90, 0}});
  EXPECT_EQ(five.m_nStitches, before + 5);
  EXPECT_EQ(five.GetStitchPos(5).x, 450);  // the first original record, moved by half of dX
  EXPECT_GE(five.m_pMoves.size(), five.m_nStitches + kSpareRecords);
}

TEST(CenteringJumps, OddAndVerticalOffsetsAndCentredDesigns) {
  CEmbroideryDesign odd, centred;
  SpanX(odd, -301, 100);  // dX = 201: half 100 plus the odd unit
  InsertCenteringJumps(odd);
  ExpectJumps(LeadingJumps(odd), {{101, 0}});

  SpanX(centred, -100, 100);
  InsertCenteringJumps(centred);
  EXPECT_TRUE(LeadingJumps(centred).empty());

  CEmbroideryDesign tall;
  FillDesign(tall, {{0, 0}, {0, -100}, {0, -100}, {0, -100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}});
  InsertCenteringJumps(tall);  // dY = 300 - 100 = 200
  ExpectJumps(LeadingJumps(tall), {{0, 100}});
}

TEST(CenteringJumps, AFarOffDesignGetsNoJumpTooLongForTheMachine) {
  CEmbroideryDesign d;
  SpanX(d, -(2 * 22199 + 100), 100);  // half 22199: 202 steps of 109 leave 181
  ASSERT_TRUE(InsertCenteringJumps(d));
  auto jumps = LeadingJumps(d);
  long sum = 0;
  for (const StitchMove& m : jumps) {
    EXPECT_LT(std::abs(m.dx), 110);
    sum += m.dx;
  }
  EXPECT_EQ(sum, 22199);
}

TEST(CenteringJumps, GrowsRecordsWithNoSpareRoomLeft) {
  CEmbroideryDesign d;
  SpanX(d, -1000, 100);
  d.m_pMoves.resize(d.m_nStitches);  // as if the spare room had been used up
  d.m_pPositions.resize(d.m_nStitches);
  d.m_pFlags.resize(d.m_nStitches);
  ASSERT_TRUE(InsertCenteringJumps(d));
  EXPECT_GE(d.m_pFlags.size(), d.m_nStitches + kSpareRecords);
  EXPECT_TRUE(AppendReturnJumps(d));
  EXPECT_GE(d.m_pFlags.size(), d.m_nStitches + kSpareRecords);
}

TEST(ReturnJumps, SplitsTheWayBackIntoStepsBelow120) {
  CEmbroideryDesign d;
  FillDesign(d, {{0, 0}, {100, 0}, {100, 0}, {50, 0}});
  ASSERT_EQ(d.GetStitchPos(3).x, 250);
  const unsigned before = d.m_nStitches;
  ASSERT_TRUE(AppendReturnJumps(d));
  ASSERT_EQ(d.m_nStitches, before + 4);
  for (unsigned i = before; i < d.m_nStitches; ++i) EXPECT_EQ(d.m_pFlags[i], kFlagJumpRecord);
  EXPECT_EQ(d.m_pMoves[before].dx, -83);
  EXPECT_EQ(d.m_pMoves[before + 2].dx, -83);
  EXPECT_EQ(d.m_pMoves[before + 3].dx, -1);
  EXPECT_EQ(d.GetStitchPos(d.m_nStitches - 1).x, 0);
  EXPECT_EQ(d.GetStitchPos(d.m_nStitches - 1).y, 0);
}

TEST(ReturnJumps, NothingToDoAtTheStartOrWithoutRecords) {
  CEmbroideryDesign empty, home;
  EXPECT_TRUE(AppendReturnJumps(empty));
  EXPECT_EQ(empty.m_nStitches, 0u);
  FillDesign(home, {{0, 0}, {50, 50}, {-50, -50}});
  EXPECT_TRUE(AppendReturnJumps(home));
  EXPECT_EQ(home.m_nStitches, 3u);
}

TEST(ReturnJumps, VeryLongWaysBackStayBelow120Everywhere) {
  for (int x : {14519, 18149, 250, -7, 120, 119}) {
    auto jumps = SplitIntoJumps(-x, 3 * x / 7, 120);
    long sx = 0, sy = 0;
    for (const StitchMove& m : jumps) {
      EXPECT_LT(std::abs(m.dx), 120) << x;
      EXPECT_LT(std::abs(m.dy), 120) << x;
      sx += m.dx;
      sy += m.dy;
    }
    EXPECT_EQ(sx, -x);
    EXPECT_EQ(sy, 3 * x / 7);
  }
}

TEST(RecordJumps, SampleDesignsAreCentredAndEndAtTheirStart) {
  for (const char* sample : {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"}) {
    SCOPED_TRACE(sample);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    ASSERT_TRUE(d.OpenFile(tolv::testing::SamplePath(sample), buffers)) << d.LastError();
    const std::vector<StitchMove> original(d.m_pMoves.begin(), d.m_pMoves.begin() + d.m_nStitches);
    const StitchPos firstBefore = d.GetStitchPos(0);
    const int dX = std::abs(d.m_nMinX) - std::abs(d.m_nMaxX), dY = std::abs(d.m_nMinY) - std::abs(d.m_nMaxY);

    ASSERT_TRUE(InsertCenteringJumps(d));
    const unsigned inserted = d.m_nStitches - static_cast<unsigned>(original.size());
    // The design now starts half its off-centre distance further along (less than two units
    // off centre counts as centred).
    const bool centred = dX / 2 == 0 && dY / 2 == 0;
    EXPECT_EQ(d.GetStitchPos(inserted).x - firstBefore.x, centred ? 0 : dX / 2 + dX % 2);
    EXPECT_EQ(d.GetStitchPos(inserted).y - firstBefore.y, centred ? 0 : -(dY / 2 + dY % 2));
    for (unsigned i = 0; i < original.size(); ++i) {
      ASSERT_EQ(d.m_pMoves[inserted + i].dx, original[i].dx);
      ASSERT_EQ(d.m_pMoves[inserted + i].dy, original[i].dy);
    }

    const unsigned beforeReturn = d.m_nStitches;
    ASSERT_TRUE(AppendReturnJumps(d));
    const StitchPos end = d.GetStitchPos(d.m_nStitches - 1);
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, 0);
    for (unsigned i = 0; i < d.m_nStitches; ++i) {
      if (i >= inserted && i < beforeReturn) continue;
      EXPECT_EQ(d.m_pFlags[i], kFlagJumpRecord);
      EXPECT_LT(std::abs(d.m_pMoves[i].dx), i < inserted ? 111 : 120);
      EXPECT_LT(std::abs(d.m_pMoves[i].dy), i < inserted ? 111 : 120);
    }
    EXPECT_GE(d.m_pMoves.size(), d.m_nStitches + kSpareRecords);
    // The middle of the extents is now the start point, to the odd unit.
    d.CalcExtents();
    EXPECT_LE(std::abs(std::abs(d.m_nMinX) - std::abs(d.m_nMaxX)), 1);
    EXPECT_LE(std::abs(std::abs(d.m_nMinY) - std::abs(d.m_nMaxY)), 1);
  }
}
