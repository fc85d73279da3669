// The planner document's keys in the main window: Save writes the shown jobs as a .job file and
// asks for its name only the first time, Open refuses a .job file and never takes its path, New
// empties the planner and leaves every job file alone. The dialogs are answered by the test.
#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/app.h>

#include <map>
#include <optional>

#include "FrameCommands.h"
#include "OneMachineFrame.h"
#include "app/CommandIds.h"
#include "app/gui/DocumentPrompts.h"
#include "app/gui/MainFrame.h"
#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerDocument.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

// Answers the document's dialogs as the test says and remembers what was asked and told.
class FakeDocumentPrompts final : public IDocumentPrompts {
 public:
  std::optional<std::string> openAnswer, saveAnswer;
  int openAsked = 0, saveAsked = 0;
  std::vector<std::string> told;

  std::optional<std::string> ChooseFileToOpen() override {
    ++openAsked;
    return openAnswer;
  }
  std::optional<std::string> ChooseFileToSave() override {
    ++saveAsked;
    return saveAnswer;
  }
  void ShowMessage(const std::string& text) override { told.push_back(text); }
};

class MainFrameDocument : public OneMachineFrame {
 protected:
  void SetUp() override {
    OneMachineFrame::SetUp();
    if (m_frame) m_frame->SetDocumentPrompts(&m_prompts);
  }
  CBCGPCalendarDemoDoc& Document() { return m_frame->Session().Document(); }
  // The planner refilled from machine 1's folder, as "Renew the schedule" does.
  void Renew() { SendCommand(m_frame, cmd::kRenewSchedule); }
  // A job `n` days after the first of three days ahead that one page of the planner shows.
  void FileJobOnDay(int n, const char* design) {
    FileJobAt(MinutesAfter(ShowDaysAhead(1, 3), 1440LL * n + 10 * 60), design);
  }
  // Every file of the queue folder with its bytes.
  std::map<std::string, std::vector<uint8_t>> QueueFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& name : ListDirectory(Queue())) EXPECT_TRUE(ReadFileBytes(JoinPath(Queue(), name), files[name]));
    return files;
  }
  static std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
  }

  FakeDocumentPrompts m_prompts;
};

TEST_F(MainFrameDocument, CtrlNOAndSReachTheDocumentCommands) {
  const wxAcceleratorTable* keys = m_frame->GetAcceleratorTable();
  ASSERT_NE(keys, nullptr);
  for (auto [key, command] : {std::pair{'N', cmd::kFileNew}, {'O', cmd::kFileOpen}, {'S', cmd::kFileSave}}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.SetControlDown(true);
    EXPECT_EQ(keys->GetCommand(press), WxCommandId(command)) << key;
  }
}

TEST_F(MainFrameDocument, SaveWritesTheShownJobsAndLaterSavesGoToTheSameFileWithoutAsking) {
  FileJobOnDay(0, "CAPS.dst");
  FileJobOnDay(1, "POLO.dst");
  Renew();
  ASSERT_EQ(Shown(), (std::vector<std::string>{"CAPS.DST", "POLO.DST"}));
  wxUpdateUIEvent state = UpdateOf(m_frame, cmd::kFileSave);
  EXPECT_FALSE(state.GetSetEnabled() && !state.GetEnabled());

  const std::string path = m_root / "week.job";
  m_prompts.saveAnswer = path;
  ASSERT_TRUE(SendCommand(m_frame, cmd::kFileSave));
  EXPECT_EQ(m_prompts.saveAsked, 1);
  EXPECT_EQ(Bytes(path), WritePlannerDocument(Planner().Storage()));
  EXPECT_EQ(Document().GetPathName(), path);

  // The planner changes; the next save writes it to the same file and asks nothing.
  FileJobOnDay(2, "HATS.dst");
  Renew();
  ASSERT_EQ(Shown().size(), 3u);
  m_prompts.saveAnswer = m_root / "elsewhere.job";
  SendCommand(m_frame, cmd::kFileSave);
  EXPECT_EQ(m_prompts.saveAsked, 1);
  EXPECT_EQ(Bytes(path), WritePlannerDocument(Planner().Storage()));
  EXPECT_FALSE(FileExists(m_root / "elsewhere.job"));
  EXPECT_TRUE(m_prompts.told.empty());
}

TEST_F(MainFrameDocument, OpeningAJobFileIsRefusedAndASaveAfterItStillAsksForAName) {
  FileJobOnDay(0, "CAPS.dst");
  Renew();
  const std::string shownMachine = m_frame->Session().Records().m_strCurrentMachine;
  const int shownTab = m_frame->ActiveMachineTab();
  // Another shop's export, with a job of its own.
  CBCGPAppointmentStorage2 other;
  ASSERT_TRUE(other.Add(new CBCGPAppointmentDemo(COleDateTime(2026, 3, 4, 9, 0, 0), COleDateTime(2026, 3, 4, 10, 0, 0),
                                                 "OTHER.DST")));
  const std::string opened = m_root / "theirs.job";
  ASSERT_TRUE(WriteFileAtomic(opened, WritePlannerDocument(other)));
  const std::vector<uint8_t> openedBytes = Bytes(opened);

  // A cancelled dialog says nothing.
  SendCommand(m_frame, cmd::kFileOpen);
  EXPECT_EQ(m_prompts.openAsked, 1);
  EXPECT_TRUE(m_prompts.told.empty());

  m_prompts.openAnswer = opened;
  ASSERT_TRUE(SendCommand(m_frame, cmd::kFileOpen));
  EXPECT_EQ(m_prompts.told, (std::vector<std::string>{kJobFileOpenRefused}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CAPS.DST"}));
  EXPECT_EQ(m_frame->Session().Records().m_strCurrentMachine, shownMachine);
  EXPECT_EQ(m_frame->ActiveMachineTab(), shownTab);
  EXPECT_TRUE(Document().GetPathName().empty());

  // Saving now asks for a name rather than writing over the file only looked at.
  m_prompts.saveAnswer = m_root / "ours.job";
  SendCommand(m_frame, cmd::kFileSave);
  EXPECT_EQ(m_prompts.saveAsked, 1);
  EXPECT_EQ(Bytes(opened), openedBytes);
  EXPECT_EQ(Bytes(m_root / "ours.job"), WritePlannerDocument(Planner().Storage()));
}

TEST_F(MainFrameDocument, NewEmptiesThePlannerAndLeavesEveryJobFileAlone) {
  FileJobOnDay(0, "CAPS.dst");
  FileJobOnDay(1, "POLO.dst");
  Renew();
  ASSERT_EQ(Shown().size(), 2u);
  const std::string exported = m_root / "week.job";
  m_prompts.saveAnswer = exported;
  SendCommand(m_frame, cmd::kFileSave);
  const std::vector<uint8_t> exportedBytes = Bytes(exported);
  const auto queueBefore = QueueFiles();
  // The job picked as the current work order goes with the planner's jobs.
  m_frame->Session().WorkOrder().m_pCurrentAppointment =
      static_cast<CBCGPAppointmentDemo*>(Planner().GetQueryedAppointments().front());

  ASSERT_TRUE(SendCommand(m_frame, cmd::kFileNew));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Planner().Storage().IsEmpty());
  EXPECT_EQ(m_frame->Session().WorkOrder().m_pCurrentAppointment, nullptr);
  EXPECT_EQ(QueueFiles(), queueBefore);
  EXPECT_EQ(Bytes(exported), exportedBytes);
  EXPECT_TRUE(m_prompts.told.empty());

  // The jobs come back at the next refill; the new document asks for a name again.
  Renew();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CAPS.DST", "POLO.DST"}));
  m_prompts.saveAnswer.reset();
  SendCommand(m_frame, cmd::kFileSave);
  EXPECT_EQ(m_prompts.saveAsked, 2);
  EXPECT_EQ(Bytes(exported), exportedBytes);
}

TEST_F(MainFrameDocument, AFailedSaveSaysSoAndKeepsTheDocumentsPath) {
  FileJobOnDay(0, "CAPS.dst");
  Renew();
  ASSERT_TRUE(MakeDirectories(m_root / "a folder.job"));
  // The first save, to a name that cannot be written: told, no path taken, asked again next time.
  for (const std::string& bad : {m_root / "a folder.job", m_root / "no such folder/week.job"}) {
    SCOPED_TRACE(bad);
    m_prompts.told.clear();
    m_prompts.saveAsked = 0;
    m_prompts.saveAnswer = bad;
    SendCommand(m_frame, cmd::kFileSave);
    ASSERT_EQ(m_prompts.told.size(), 1u);
    EXPECT_EQ(m_prompts.told[0].rfind("Los trabajos no se guardaron.\n", 0), 0u) << m_prompts.told[0];
    EXPECT_NE(m_prompts.told[0].find(bad), std::string::npos) << m_prompts.told[0];
    EXPECT_TRUE(Document().GetPathName().empty());
    EXPECT_TRUE(DirectoryExists(m_root / "a folder.job"));
    SendCommand(m_frame, cmd::kFileSave);
    EXPECT_EQ(m_prompts.saveAsked, 2);
  }

  // A document saved before keeps its path when its file can no longer be written.
  const std::string path = m_root / "week.job";
  m_prompts.saveAnswer = path;
  m_prompts.told.clear();
  SendCommand(m_frame, cmd::kFileSave);
  ASSERT_EQ(Document().GetPathName(), path);
  ASSERT_TRUE(DeleteFile(path));
  ASSERT_TRUE(MakeDirectories(path));
  m_prompts.saveAsked = 0;
  SendCommand(m_frame, cmd::kFileSave);
  EXPECT_EQ(m_prompts.saveAsked, 0);
  ASSERT_EQ(m_prompts.told.size(), 1u);
  EXPECT_EQ(Document().GetPathName(), path);
  EXPECT_TRUE(DirectoryExists(path));
}

TEST_F(MainFrameDocument, TheDocumentKeepsTheIntervalThePlannerShows) {
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  const COleDateTime first = today - COleDateTimeSpan(3, 0, 0, 0);
  m_frame->PlannerJobs().OnCalendarRange(first, today);
  EXPECT_EQ(Document().GetIntervalStart(), first);
  EXPECT_EQ(Document().GetIntervalEnd(), today);
  // Going from the month to one of its days: the document follows the planner there too.
  m_frame->CalendarView()->SetViewType(kPlannerMonth);
  EXPECT_LT(Document().GetIntervalStart(), Document().GetIntervalEnd());
  m_frame->CalendarView()->OnGoToThisDate();
  const COleDateTime day = Planner().GetDate().Midnight();
  EXPECT_EQ(Document().GetIntervalStart(), day);
  EXPECT_EQ(Document().GetIntervalEnd(), day);
}

}  // namespace
