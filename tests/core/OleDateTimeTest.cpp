#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Archive.h"
#include "platform/OleDateTime.h"
#include "support/ScopedTimeZone.h"

using namespace tolv;

TEST(OleDateTime, FieldsMatchKnownOleValues) {
  struct Case { int y, mo, d, h, mi, s; double ole; int dow, doy; } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
      {1899, 12, 31, 0, 0, 0, 1.0, 1, 365},
      {1900, 1, 1, 12, 0, 0, 2.5, 2, 1},
      {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},  // before the zero day the fraction still runs forward
      {1899, 12, 29, 18, 0, 0, -1.75, 6, 363},
      {2000, 2, 29, 0, 0, 0, 36585.0, 3, 60},
      {2026, 3, 29, 2, 30, 0, 46110.0 + 2.5 / 24, 1, 88},  // a Sunday, in Madrid's missing hour
      {2026, 12, 31, 23, 59, 59, 46387.0 + 86399.0 / 86400, 5, 365},
      {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
      {9999, 12, 31, 0, 0, 0, 2958465.0, 6, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ole);
    COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid);
    EXPECT_NEAR(dt.m_dt, c.ole, 1e-9);
    COleDateTime back(c.ole);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s);
    EXPECT_EQ(back.GetDayOfWeek(), c.dow);
    EXPECT_EQ(back.GetDayOfYear(), c.doy);
  }
}

TEST(OleDateTime, RejectsFieldsOutOfRange) {
  struct Case { int y, mo, d, h, mi, s; } cases[] = {
      {2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 1, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
      {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}, {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    COleDateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(dt.GetYear(), -1);
    EXPECT_EQ(dt.Format("%Y"), "");
  }
  EXPECT_EQ(COleDateTime(std::nan("")).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, SpansAddAsWholeDaysWhateverTheTimeZone) {
  // The zone's clock jumps 02:00 -> 03:00 on 29 March 2026; local arithmetic must not notice.
  test::ScopedTimeZone madrid("Europe/Madrid");
  COleDateTime sat(2026, 3, 28, 10, 0, 0);
  COleDateTime sun = sat + COleDateTimeSpan(1, 0, 0, 0);
  EXPECT_EQ(sun.GetDay(), 29);
  EXPECT_EQ(sun.GetHour(), 10);
  EXPECT_EQ((sun - sat).GetTotalHours(), 24);
  COleDateTime late = sat + COleDateTimeSpan(0, 16, 45, 0);  // Sat 10:00 + 16:45 = Sun 02:45
  EXPECT_EQ(late.GetDay(), 29);
  EXPECT_EQ(late.GetHour(), 2);
  EXPECT_EQ(late.GetMinute(), 45);
}

TEST(OleDateTime, ArithmeticCrossesTheZeroDay) {
  COleDateTime d(1899, 12, 30, 3, 0, 0);
  COleDateTime before = d - COleDateTimeSpan(0, 6, 0, 0);  // 29 Dec 21:00
  EXPECT_EQ(before.GetDay(), 29);
  EXPECT_EQ(before.GetHour(), 21);
  EXPECT_NEAR(before.m_dt, -1.875, 1e-12);
  EXPECT_NEAR((d - before).GetTotalDays(), 0.25, 1e-12);
  EXPECT_TRUE(before < d);
  EXPECT_TRUE(COleDateTime(-1.75) > COleDateTime(-1.25));  // 18:00 after 06:00 the same day
  EXPECT_EQ(COleDateTime(2026, 3, 1, 0, 0, 0) - COleDateTimeSpan(1.0),
            COleDateTime(2026, 2, 28, 0, 0, 0));
  EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(2.0)).GetStatus(),
            COleDateTime::invalid);
}

TEST(OleDateTime, SpanParts) {
  COleDateTimeSpan s(2, 3, 4, 5);
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 3);
  EXPECT_EQ(s.GetMinutes(), 4);
  EXPECT_EQ(s.GetSeconds(), 5);
  EXPECT_EQ(s.GetTotalHours(), 51);
  EXPECT_EQ(s.GetTotalMinutes(), 51 * 60 + 4);
  COleDateTimeSpan neg = -COleDateTimeSpan(0, 1, 30, 0);
  EXPECT_EQ(neg.GetTotalMinutes(), -90);
  EXPECT_EQ(neg.GetHours(), -1);
  // 10:00 minus 09:59:59.9999 is one second once rounded, never 0.
  EXPECT_EQ(COleDateTimeSpan(0.9999 / 86400).GetTotalSeconds(), 1);
}

TEST(OleDateTime, EqualityWeighsTheStatus) {
  COleDateTime a(2026, 5, 1, 8, 0, 0), b = a;
  EXPECT_EQ(a, b);
  b.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(b == b);  // an invalid date equals nothing
  COleDateTime n1, n2;
  n1.SetStatus(COleDateTime::null);
  n2.SetStatus(COleDateTime::null);
  EXPECT_EQ(n1, n2);
  EXPECT_EQ(COleDateTime(2026, 5, 1, 17, 45, 3).Midnight(), COleDateTime(2026, 5, 1, 0, 0, 0));
}

TEST(OleDateTime, FormatsThePatternsInUse) {
  COleDateTime dt(2026, 3, 7, 9, 5, 8);
  EXPECT_EQ(dt.Format("%d/%m/%Y"), "07/03/2026");
  EXPECT_EQ(dt.Format("%H:%M:%S."), "09:05:08.");
  EXPECT_EQ(dt.Format("%H %M"), "09 05");
  EXPECT_EQ(dt.Format("%Y_%H %M"), "2026_09 05");
  EXPECT_EQ(dt.Format("%H:%M%p"), "09:05AM");  // the C locale's names
  EXPECT_EQ(dt.Format("%a %B"), "Sat March");
  EXPECT_EQ(dt.Format("%j"), "066");
}

TEST(OleDateTime, ArchiveFormIsStatusThenDouble) {
  COleDateTime dt(2026, 1, 2, 6, 0, 0);  // 46024.25
  CArchive out;
  dt.Serialize(out);
  const std::vector<uint8_t> expected = {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x08, 0x79, 0xE6, 0x40};
  EXPECT_EQ(out.Buffer(), expected);

  CArchive in(out.Buffer());
  COleDateTime back;
  back.Serialize(in);
  EXPECT_EQ(back, dt);

  // A stored value no date has loads as invalid, never as a valid NaN.
  CArchive bad;
  bad.WriteInt(0);
  bad.WriteDouble(std::numeric_limits<double>::quiet_NaN());
  bad.WriteInt(7);
  bad.WriteDouble(1.0);
  CArchive badIn(bad.Buffer());
  back.Serialize(badIn);
  EXPECT_EQ(back.GetStatus(), COleDateTime::invalid);
  back.Serialize(badIn);
  EXPECT_EQ(back.GetStatus(), COleDateTime::invalid);
  EXPECT_THROW(back.Serialize(badIn), CArchiveException);
}
