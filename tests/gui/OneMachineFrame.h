#pragma once
// The main window of a one-machine shop, its planner showing the month around today; tests filing
// jobs days ahead turn it to a page that shows them, whatever the day the tests run on.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"

namespace tolv::testing {

class OneMachineFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    ASSERT_TRUE(MakeDirectories(Queue()));
    ASSERT_TRUE(WriteFileAtomic(JoinPath(Queue(), "config.txt"), std::string_view("1 Tajima 4 9 COM1")));
    m_frame = new CMainFrame(m_app);
    m_frame->Records().LoadMachines();
    m_frame->Show();
    ASSERT_NE(m_frame->CalendarView(), nullptr);
    m_frame->CalendarView()->SetViewType(kPlannerMonth);
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  // Machine 1's queue folder.
  std::string Queue() { return JoinPath(m_app.m_strMachinesDir, "1"); }
  CPlannerModel& Planner() { return m_frame->CalendarView()->Planner(); }
  // A job of machine 1 starting `minutes` from now (whole minutes); its file name.
  std::string FileJob(long long minutes, const std::string& design, bool done = false) {
    return FileJobAt(MinutesAfter(COleDateTime::GetCurrentTime(), minutes), design, done);
  }
  std::string FileJobAt(const COleDateTime& start, const std::string& design, bool done = false) {
    JobNameFields j = QueueJob(1, start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(),
                               start.GetMinute(), design);
    j.done = done;
    std::string name = BuildJobFileName(j);
    WriteQueueFiles(Queue(), {name});
    return name;
  }
  // A day `ahead` days from today or later, the planner turned to its page, where the `days` days
  // from it are all shown. A month's page ends with the week of its last day, so on the month's
  // last days the days after tomorrow may lie on the next page only.
  COleDateTime ShowDaysAhead(int ahead, int days) {
    COleDateTime day = MinutesAfter(COleDateTime::GetCurrentTime().Midnight(), 1440LL * ahead);
    Planner().SetDate(day);
    while (MinutesAfter(day, 1440LL * (days - 1)) > Planner().GetDateEnd()) {
      day = MinutesAfter(day, 1440);
      Planner().SetDate(day);
    }
    return day;
  }

  // The designs of the jobs the planner shows, sorted.
  std::vector<std::string> Shown() {
    std::vector<std::string> designs;
    for (CBCGPAppointment2* job : Planner().GetQueryedAppointments()) designs.push_back(job->GetDescription());
    std::sort(designs.begin(), designs.end());
    return designs;
  }

  // The file names the machine's queue view lists, sorted.
  std::vector<std::string> QueueRows() {
    std::vector<std::string> names;
    CMachinesBar* bar = m_frame->MachinesBar();
    CSimpleDirViewOPE* view = bar ? bar->ViewAt(bar->ActiveTab()) : nullptr;
    if (!view) return names;
    for (const JobQueueRow& row : view->Rows()) names.push_back(row.fileName);
    std::sort(names.begin(), names.end());
    return names;
  }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

}  // namespace tolv::testing
