#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "support/ScopedTimeZone.h"

using namespace tolv;

namespace {

// 2026-06-01 is a Monday.
COleDateTime At(int month, int day, int hour, int minute = 0) {
  return COleDateTime(2026, month, day, hour, minute, 0);
}

class StorageTest : public ::testing::Test {
 protected:
  CBCGPAppointmentDemo* Add(COleDateTime start, COleDateTime finish, const std::string& text,
                            bool allDay = false) {
    auto* job = new CBCGPAppointmentDemo(start, finish, text);
    job->SetAllDay(allDay);
    EXPECT_TRUE(m_storage.Add(job));
    return job;
  }
  std::vector<std::string> Query(COleDateTime from, COleDateTime to) {
    std::vector<CBCGPAppointment2*> result;
    m_storage.Query(result, from, to);
    std::vector<std::string> names;
    for (auto* a : result) names.push_back(a->GetDescription());
    return names;
  }
  std::vector<std::string> Day(int month, int day) { return Query(At(month, day, 0), COleDateTime(2026, month, day, 23, 59, 59)); }
  std::vector<std::string> DayList(const COleDateTime& day) {
    std::vector<std::string> names;
    if (auto* list = m_storage.GetDayList(day.GetYear(), day.GetDayOfYear()))
      for (auto* a : *list) names.push_back(a->GetDescription());
    return names;
  }

  CBCGPAppointmentStorage2 m_storage;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(StorageTest, KeepsADayInStartOrderAndAddingOrder) {
  Add(At(6, 1, 10), At(6, 1, 11), "A 10-11");
  Add(At(6, 1, 9), At(6, 1, 10), "B 09-10");
  Add(At(6, 1, 10), At(6, 1, 12), "C 10-12");
  Add(At(6, 1, 10), At(6, 1, 11), "D 10-11");  // same times as A: right after A
  EXPECT_EQ(DayList(At(6, 1, 0)), (Names{"B 09-10", "A 10-11", "D 10-11", "C 10-12"}));
}

TEST_F(StorageTest, JobsOverMidnightReachTheNextDay) {
  Add(At(6, 1, 22), At(6, 2, 2), "late");
  Add(At(6, 1, 22), At(6, 2, 0), "to midnight");
  Add(At(6, 2, 8), At(6, 2, 9), "tuesday");
  EXPECT_EQ(DayList(At(6, 1, 0)), (Names{"late", "to midnight"}));
  EXPECT_EQ(m_storage.GetMultiDay().size(), 2u);
  EXPECT_EQ(Day(6, 2), (Names{"late", "tuesday"}));
  EXPECT_EQ(Day(6, 1), (Names{"late", "to midnight"}));
}

TEST_F(StorageTest, AnAllDayJobEndingAtMidnightStillCounts) {
  Add(At(6, 1, 0), At(6, 2, 0), "two days", true);  // all day Monday and Tuesday
  EXPECT_EQ(Day(6, 2), (Names{"two days"}));
  EXPECT_EQ(Day(6, 3), Names{});
}

TEST_F(StorageTest, QueriesRangesAcrossDaysMonthsAndYears) {
  Add(At(1, 31, 8), At(1, 31, 9), "jan 31");
  Add(At(2, 1, 8), At(2, 1, 9), "feb 1");
  Add(At(2, 28, 23), At(3, 1, 1), "feb 28 over midnight");
  Add(At(3, 1, 7), At(3, 1, 8), "mar 1");
  Add(COleDateTime(2025, 12, 31, 23, 0, 0), At(1, 1, 1), "new year's eve");
  Add(COleDateTime(2027, 1, 1, 9, 0, 0), COleDateTime(2027, 1, 1, 10, 0, 0), "next year");

  EXPECT_EQ(Query(At(2, 1, 0), COleDateTime(2026, 2, 28, 23, 59, 59)),
            (Names{"feb 1", "feb 28 over midnight"}));
  EXPECT_EQ(Query(At(3, 1, 0), COleDateTime(2026, 3, 31, 23, 59, 59)),
            (Names{"feb 28 over midnight", "mar 1"}));
  EXPECT_EQ(Query(At(1, 31, 0), At(2, 1, 0)), (Names{"jan 31", "feb 1"}));
  EXPECT_EQ(Query(At(1, 1, 0), At(1, 1, 0)), (Names{"new year's eve"}));
  EXPECT_EQ(Query(COleDateTime(2025, 12, 1, 0, 0, 0), COleDateTime(2027, 12, 31, 0, 0, 0)).size(), 6u);
  // Ranges of any length cost only the days that hold jobs.
  EXPECT_EQ(Query(COleDateTime(100, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 0, 0, 0)).size(), 6u);
  EXPECT_EQ(Query(At(4, 1, 0), At(5, 1, 0)), Names{});
}

TEST_F(StorageTest, ADaylightSavingChangeMovesNothing) {
  // Madrid's clocks go 02:00 -> 03:00 on 29 March 2026 and 03:00 -> 02:00 on 25 October 2026.
  test::ScopedTimeZone madrid("Europe/Madrid");
  Add(At(3, 28, 22), At(3, 29, 6), "night shift into the change");
  Add(At(3, 29, 2, 30), At(3, 29, 3, 30), "in the missing hour");
  Add(At(10, 25, 2, 30), At(10, 25, 2, 45), "in the repeated hour");
  Add(At(10, 24, 23), At(10, 25, 3), "night into the fall back");

  EXPECT_EQ(Day(3, 29), (Names{"night shift into the change", "in the missing hour"}));
  EXPECT_EQ(Day(3, 28), (Names{"night shift into the change"}));
  EXPECT_EQ(Query(At(3, 1, 0), COleDateTime(2026, 3, 31, 23, 59, 59)).size(), 2u);
  EXPECT_EQ(Day(10, 25), (Names{"night into the fall back", "in the repeated hour"}));

  std::vector<CBCGPAppointment2*> result;
  m_storage.Query(result, At(3, 29, 0), At(3, 29, 0));
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[1]->GetStart().GetHour(), 2);  // still 02:30, as filed
  EXPECT_EQ((result[0]->GetFinish() - result[0]->GetStart()).GetTotalHours(), 8);
}

TEST_F(StorageTest, RemovingTheLastJobEmptiesTheDayAndYear) {
  auto* a = Add(At(6, 1, 8), At(6, 1, 9), "a");
  auto* b = Add(COleDateTime(2027, 6, 1, 8, 0, 0), COleDateTime(2027, 6, 1, 9, 0, 0), "b");
  EXPECT_TRUE(m_storage.Remove(a));
  EXPECT_EQ(m_storage.GetDayList(2026, At(6, 1, 0).GetDayOfYear()), nullptr);
  EXPECT_FALSE(m_storage.IsEmpty());
  EXPECT_TRUE(m_storage.Remove(b));
  EXPECT_TRUE(m_storage.IsEmpty());
  CBCGPAppointmentDemo stranger(At(6, 1, 8), At(6, 1, 9), "x");
  EXPECT_FALSE(m_storage.Remove(&stranger));
  EXPECT_FALSE(m_storage.Remove(nullptr));
}

TEST_F(StorageTest, UpdateRefilesAMovedJob) {
  auto* job = Add(At(6, 1, 8), At(6, 1, 9), "moved");
  Add(At(6, 3, 7), At(6, 3, 8), "wednesday");
  COleDateTime previous = job->GetStart();
  job->SetInterval(At(6, 3, 10), At(6, 3, 11));
  EXPECT_TRUE(m_storage.Update(job, previous));
  EXPECT_EQ(DayList(At(6, 1, 0)), Names{});
  EXPECT_EQ(DayList(At(6, 3, 0)), (Names{"wednesday", "moved"}));

  // Into and out of the multi-day array.
  previous = job->GetStart();
  job->SetInterval(At(6, 3, 20), At(6, 4, 4));
  EXPECT_TRUE(m_storage.Update(job, previous));
  EXPECT_EQ(m_storage.GetMultiDay().size(), 1u);
  previous = job->GetStart();
  job->SetInterval(At(6, 5, 9), At(6, 5, 10));
  EXPECT_TRUE(m_storage.Update(job, previous));
  EXPECT_TRUE(m_storage.GetMultiDay().empty());
  EXPECT_EQ(Day(6, 5), Names{"moved"});
}

TEST_F(StorageTest, UpdateOfAJobThatIsNotFiledRefusesUnlessForced) {
  Add(At(6, 1, 8), At(6, 1, 9), "filed");
  auto* loose = new CBCGPAppointmentDemo(At(6, 2, 8), At(6, 2, 9), "loose");
  EXPECT_FALSE(m_storage.Update(loose, At(6, 2, 8)));
  EXPECT_EQ(loose->GetStart(), At(6, 2, 8));
  EXPECT_EQ(Day(6, 2), Names{});
  EXPECT_TRUE(m_storage.Update(loose, At(6, 2, 8), true));  // the storage takes it
  EXPECT_EQ(Day(6, 2), Names{"loose"});
}

TEST_F(StorageTest, RefusesJobsWithoutAValidInterval) {
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  CBCGPAppointmentDemo job(bad, bad, "bad");
  EXPECT_FALSE(m_storage.Add(&job));
  EXPECT_FALSE(m_storage.Add(nullptr));
  EXPECT_TRUE(m_storage.IsEmpty());
}

TEST_F(StorageTest, QueryAllReturnsEachJobOnce) {
  std::set<CBCGPAppointment2*> added;
  added.insert(Add(COleDateTime(2025, 12, 31, 22, 0, 0), At(1, 1, 2), "over the year"));
  added.insert(Add(At(1, 1, 8), At(1, 1, 9), "a"));
  added.insert(Add(COleDateTime(2027, 3, 1, 8, 0, 0), COleDateTime(2027, 3, 1, 9, 0, 0), "b"));
  std::vector<CBCGPAppointment2*> all;
  m_storage.QueryAll(all);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(std::set<CBCGPAppointment2*>(all.begin(), all.end()), added);
  EXPECT_EQ(all.front()->GetDescription(), "over the year");  // years in order
}

TEST_F(StorageTest, WithoutAutoDeleteRemovedJobsStayAlive) {
  CBCGPAppointmentDemo job(At(6, 1, 8), At(6, 1, 9), "kept");
  m_storage.m_bAutoDelete = 0;
  EXPECT_TRUE(m_storage.Add(&job));
  EXPECT_TRUE(m_storage.Remove(&job));
  EXPECT_TRUE(m_storage.Add(&job));
  EXPECT_TRUE(m_storage.RemoveAll());
  EXPECT_EQ(job.GetDescription(), "kept");
}
