// The real program on the populated shop, its planner moved about as the user moves it: the days
// picked in the calendar, Today, "Go to this date ...", the view buttons and "Renew the schedule".
// Whatever days the planner shows, it and the shown machine's queue hold the jobs of those days;
// and the caption names each machine whose tab is clicked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ShopRun.h"
#include "platform/OleDateTime.h"
#include "workorders/PendingJobs.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

std::string DayText(const COleDateTime& day) { return day.Format("%Y%m%d"); }

class ShopRunPlanner : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: today's planner has no room";
  }
  void Start(const std::string& name) {
    m_program = std::make_unique<RunningProgram>(m_shop, m_shop.Root() + "/run-" + name);
    ASSERT_EQ(m_program->Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << m_program->State();
  }
  std::string Path(const std::string& name) const { return m_shop.Queue(PopulatedShop::kSerialMachine) + "/" + name; }

  // What the planner and the serial machine's queue hold of two jobs, once the planner shows the
  // days `first` to `last` in view `type`.
  struct Shown {
    std::string days;
    bool plannerToday = false, plannerLater = false, queueToday = false, queueLater = false;
  };
  Shown ShownOn(int type, const COleDateTime& first, const COleDateTime& last) {
    Shown shown;
    const std::string wanted = std::to_string(type) + "\t" + DayText(first) + "\t" + DayText(last);
    shown.days = m_program->AskUntil({"planner-days"}, [&](const std::string& a) { return a == wanted; });
    // A queue and a planner still on the days before are given the time a refill takes.
    auto settled = [&] {
      const std::string planner = m_program->Ask({"planner"});
      const std::string queue = m_program->Ask({"queue", std::to_string(PopulatedShop::kSerialMachine)});
      shown.plannerToday = Holds(planner, Path(m_today));
      shown.plannerLater = Holds(planner, Path(m_later));
      shown.queueToday = Holds(queue, m_today);
      shown.queueLater = Holds(queue, m_later);
      return shown.plannerToday == In(m_todayDay, first, last) && shown.plannerLater == In(m_laterDay, first, last) &&
             shown.queueToday == shown.plannerToday && shown.queueLater == shown.plannerLater;
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!settled() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    return shown;
  }
  static bool In(const COleDateTime& day, const COleDateTime& first, const COleDateTime& last) {
    return first <= day && day <= last;
  }
  // Checks that the planner shows the days and both it and the queue hold the jobs of those days.
  void ExpectShown(const char* after, int type, const COleDateTime& first, const COleDateTime& last) {
    const Shown shown = ShownOn(type, first, last);
    const std::string days = std::to_string(type) + "\t" + DayText(first) + "\t" + DayText(last);
    ASSERT_EQ(shown.days, days) << after;
    EXPECT_EQ(shown.plannerToday, In(m_todayDay, first, last)) << after << ": the planner and today's job";
    EXPECT_EQ(shown.plannerLater, In(m_laterDay, first, last)) << after << ": the planner and the later job";
    EXPECT_EQ(shown.queueToday, In(m_todayDay, first, last)) << after << ": the queue and today's job";
    EXPECT_EQ(shown.queueLater, In(m_laterDay, first, last)) << after << ": the queue and the later job";
  }

  PopulatedShop m_shop;
  std::unique_ptr<RunningProgram> m_program;
  // A job later today, and one three days ahead (a day the shop has no other job on).
  std::string m_today, m_later;
  COleDateTime m_todayDay, m_laterDay;
};

}  // namespace

// Machine 1 with a job today and one three days ahead: the later day picked in the calendar pane,
// then Today, "Renew the schedule", "Go to this date ...", the week view and Today again. Each
// time the planner shows the jobs of its days at once, and the queue lists those same jobs.
TEST_F(ShopRunPlanner, ThePlannerAndTheQueueFollowTheShownDays) {
  m_today = m_shop.FileJob(PopulatedShop::kSerialMachine, 10, "HOY.dst");
  m_later = m_shop.FileJob(PopulatedShop::kSerialMachine, 3 * 1440, "MAS TARDE.dst");
  m_todayDay = JobNameStart(m_today).Midnight();
  m_laterDay = JobNameStart(m_later).Midnight();
  Start("shown-days");
  ASSERT_TRUE(Holds(m_program->Ask({"planner"}), Path(m_today))) << m_program->Err();

  ASSERT_EQ(m_program->Ask({"menu", "view-calendar"}), "queued");
  ASSERT_EQ(m_program->Ask({"calendar-click", DayText(m_laterDay)}), "clicked");
  ExpectShown("the later day picked in the calendar", 0, m_laterDay, m_laterDay);

  ASSERT_EQ(m_program->Ask({"menu", "view-calendar"}), "queued");
  ASSERT_EQ(m_program->Ask({"menu", "today"}), "queued");
  ExpectShown("Today", 0, m_todayDay, m_todayDay);
  ASSERT_EQ(m_program->Ask({"menu", "renew"}), "queued");
  ExpectShown("Renew the schedule", 0, m_todayDay, m_todayDay);

  ASSERT_EQ(m_program->Ask({"menu", "go-to-date"}), "queued");
  ASSERT_EQ(m_program->AskUntil({"date-dialog", DayText(m_laterDay)},
                                [](const std::string& a) { return a == "answered"; }),
            "answered");
  ExpectShown("Go to this date", 0, m_laterDay, m_laterDay);

  // The week views run Monday to Sunday.
  ASSERT_EQ(m_program->Ask({"menu", "view-week"}), "queued");
  const COleDateTime monday = m_laterDay - COleDateTimeSpan((m_laterDay.GetDayOfWeek() + 5) % 7, 0, 0, 0);
  ExpectShown("the week view", 2, monday, monday + COleDateTimeSpan(6, 0, 0, 0));
  ASSERT_EQ(m_program->Ask({"menu", "today"}), "queued");
  const COleDateTime thisMonday = m_todayDay - COleDateTimeSpan((m_todayDay.GetDayOfWeek() + 5) % 7, 0, 0, 0);
  ExpectShown("Today in the week view", 2, thisMonday, thisMonday + COleDateTimeSpan(6, 0, 0, 0));
  EXPECT_EQ(m_program->Close(), 0) << m_program->Err();
}

// Each machine's tab clicked in turn: the caption names that machine at once, never the one
// chosen before, and at start it still shows its welcome.
TEST_F(ShopRunPlanner, TheCaptionNamesEachMachineAsItsTabIsChosen) {
  Start("caption");
  EXPECT_EQ(m_program->Ask({"caption"}), "Welcome to the Tolvarine Embroidery Manager");
  for (int machine : {PopulatedShop::kOtherMachine, PopulatedShop::kSerialMachine, PopulatedShop::kNetworkMachine,
                      PopulatedShop::kOtherMachine, PopulatedShop::kSerialMachine}) {
    ASSERT_EQ(m_program->Ask({"machine-tab", std::to_string(machine)}), "chosen");
    const std::string caption = m_program->Ask({"caption"});
    EXPECT_EQ(caption.rfind("Número de la Maquina: " + std::to_string(machine) + "    Modelo: ", 0), 0u)
        << machine << ": " << caption;
  }
  EXPECT_EQ(m_program->Close(), 0) << m_program->Err();
}
