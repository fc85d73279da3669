// A long job dropped on a day view's time rows is drawn as its file will read: its length is the
// one the planner's refill takes from the file's name (stitches, pieces and heads), so the refill
// after the drop draws it where and as long as the drop did.
#include <gtest/gtest.h>

#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"

using namespace tolv;

namespace {

COleDateTime At(int d, int h, int min = 0) { return COleDateTime(2040, 3, d, h, min, 0); }

JobNameFields Job(const COleDateTime& start, int stitches, int pieces, const char* heads) {
  JobNameFields j;
  j.machineNumber = 1;
  j.heads = heads;
  j.start = start;
  j.stitches = stitches;
  j.pieces = pieces;
  j.placement = "Pecho Izquierdo";
  j.designPath = "ROSA.dst";
  return j;
}

}  // namespace

TEST(DropLength, AJobDroppedOnTheRowsIsAsLongAsItsFileSays) {
  struct Case {
    const char* name;
    COleDateTime start;
    int stitches, pieces;
    const char* heads;
    bool allDay;  // as a drop on the band leaves it: named for its day's midnight
    long long minutes;
  };
  const Case cases[] = {
      {"sewing 40 hours: it starts at the drop time and stays in the band", At(7, 10), 60000, 30, "1", false, 2400},
      {"sewing exactly a day", At(7, 10), 60000, 18, "1", false, 1440},
      {"an all-day job sewing minutes", At(7, 0), 1500, 8, "4", true, 4},
      {"an all-day job sewing two days", At(7, 0), 60000, 36, "1", true, 2880},
  };
  const COleDateTime now = At(1, 9);
  const COleDateTime dropTime = At(8, 14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobNameFields fields = Job(c.start, c.stitches, c.pieces, c.heads);
    const auto job = MakePlannerJob("/shop/Maquinas/1", BuildJobFileName(fields), now, false);
    if (c.allDay) {
      job->SetAllDay(1);
      job->SetInterval(c.start, c.start);
    }
    ASSERT_TRUE(job->IsLong());
    const DraggedJob dragged = DraggedJobsOf({job.get()}).front();
    const JobDrop drop{dropTime - c.start, DropArea::kTimeCells, dropTime};
    const JobDragPlan plan = PlanJobDrag({dragged}, drop, now);
    ASSERT_TRUE(plan.Accepted());
    const JobShape landed = plan.shapes.front();
    EXPECT_EQ(landed.start, dropTime);
    EXPECT_EQ(landed.finish, MinutesAfter(dropTime, c.minutes));
    EXPECT_FALSE(landed.allDay);
    // The file takes the drop time in its name; the refill reads it back as the drop drew it.
    fields.start = plan.newStarts.front();
    const auto refilled = MakePlannerJob("/shop/Maquinas/1", BuildJobFileName(fields), now, false);
    EXPECT_EQ(refilled->GetStart(), landed.start);
    EXPECT_EQ(refilled->GetFinish(), landed.finish);
    EXPECT_EQ(refilled->IsAllDay() != 0, landed.allDay);
  }
}
