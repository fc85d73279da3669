// The planner's .job file: an object list of the planner's jobs, read back by the same reader
// as the drag data; opening one is refused and never takes its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "planner/AppointmentStream.h"
#include "planner/PlannerDocument.h"
#include "platform/Archive.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"

using namespace tolv;

namespace {

COleDateTime At(int d, int h) { return COleDateTime(2026, 3, d, h, 0, 0); }

TEST(PlannerDocument, TheJobFileHoldsTheJobsAsAnObjectListThatReadsBack) {
  CBCGPAppointmentStorage2 storage;
  ASSERT_TRUE(storage.Add(new CBCGPAppointmentDemo(At(4, 9), At(4, 10), "CAPS")));
  ASSERT_TRUE(storage.Add(new CBCGPAppointmentDemo(At(5, 11), At(5, 12), "POLO")));
  const std::vector<uint8_t> bytes = WritePlannerDocument(storage);
  const std::string name = "CBCGPAppointmentDemo";
  ASSERT_GT(bytes.size(), 8 + name.size());
  // Count 2, a new class record (schema 1) with the class name, then the first body.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8)),
            (std::vector<uint8_t>{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x14, 0x00}));
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 8 + static_cast<long>(name.size())), name);
  CArchive ar(bytes);
  AppointmentList jobs = LoadAppointmentList(ar);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0]->GetDescription(), "CAPS");
  EXPECT_EQ(jobs[0]->GetStart(), At(4, 9));
  EXPECT_EQ(jobs[1]->GetDescription(), "POLO");
  EXPECT_EQ(jobs[1]->GetStart(), At(5, 11));
  EXPECT_EQ(ar.Remaining(), 0u);
  // The second object refers back to the first class record.
  const std::vector<uint8_t> marker{0x01, 0x80};
  EXPECT_NE(std::search(bytes.begin() + 8, bytes.end(), marker.begin(), marker.end()), bytes.end());

  CBCGPAppointmentStorage2 empty;
  EXPECT_EQ(WritePlannerDocument(empty), (std::vector<uint8_t>{0x00, 0x00}));
}

TEST(PlannerDocument, OpeningAJobFileIsRefusedAndSavingTakesThePath) {
  tolv::testing::TempRoot root;
  const std::string path = (std::filesystem::path(root.Path()) / "week.job").string();
  CBCGPAppointmentStorage2 storage;
  ASSERT_TRUE(storage.Add(new CBCGPAppointmentDemo(At(4, 9), At(4, 10), "CAPS")));
  CBCGPCalendarDemoDoc doc;
  std::string message;
  ASSERT_TRUE(doc.OnSaveDocument(path, storage, message)) << message;
  EXPECT_EQ(doc.GetPathName(), path);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(ReadFileBytes(path, saved));
  EXPECT_EQ(saved, WritePlannerDocument(storage));

  CBCGPCalendarDemoDoc other;
  EXPECT_FALSE(other.OnOpenDocument(path, message));
  EXPECT_EQ(message, kJobFileOpenRefused);
  EXPECT_STREQ(kJobFileOpenRefused,
               "Los archivos .job se escriben desde la agenda y no se pueden abrir aquí. Los "
               "trabajos de cada máquina se leen de su carpeta.");
  EXPECT_TRUE(other.GetPathName().empty()) << "a later save must not overwrite the opened file";
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, saved);
  // A folder that cannot be written says so and keeps the document's path.
  EXPECT_FALSE(doc.OnSaveDocument((std::filesystem::path(root.Path()) / "no such dir" / "x.job").string(), storage, message));
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(doc.GetPathName(), path);
}

TEST(PlannerDocument, SaveAsksForANameOnlyWhileTheDocumentHasNone) {
  tolv::testing::TempRoot root;
  CBCGPAppointmentStorage2 storage;
  ASSERT_TRUE(storage.Add(new CBCGPAppointmentDemo(At(4, 9), At(4, 10), "CAPS")));
  CBCGPCalendarDemoDoc doc;
  int asked = 0;
  std::optional<std::string> answer;
  auto ask = [&] {
    ++asked;
    return answer;
  };
  std::string message;
  using Result = CBCGPCalendarDemoDoc::SaveResult;

  // Cancelled (or an empty name): nothing is written and the next save asks again.
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kCancelled);
  answer = "";
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kCancelled);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(doc.GetPathName().empty());

  // A name that cannot be written fails, keeps no path, and asks again next time.
  answer = root / "missing/week.job";
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kFailed);
  EXPECT_FALSE(message.empty());
  EXPECT_TRUE(doc.GetPathName().empty());

  answer = root / "week.job";
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kSaved) << message;
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(doc.GetPathName(), *answer);
  // Later saves go to the same file without asking, with the planner as it is then.
  ASSERT_TRUE(storage.Add(new CBCGPAppointmentDemo(At(5, 11), At(5, 12), "POLO")));
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kSaved) << message;
  EXPECT_EQ(asked, 4);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(ReadFileBytes(*answer, saved));
  EXPECT_EQ(saved, WritePlannerDocument(storage));

  // A new document has no file: the next save asks again.
  doc.OnNewDocument();
  EXPECT_TRUE(doc.GetPathName().empty());
  answer.reset();
  EXPECT_EQ(doc.DoFileSave(storage, ask, message), Result::kCancelled);
  EXPECT_EQ(asked, 5);
}

TEST(PlannerDocument, ANameWithoutExtensionIsSavedAsAJobFile) {
  struct Case {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"/shop/week", "/shop/week.job"},
      {"/shop/week.job", "/shop/week.job"},
      {"/shop/week.JOB", "/shop/week.JOB"},
      {"/shop/week.bak", "/shop/week.bak"},  // the user's own extension is kept
      {"/shop/v1.2/week", "/shop/v1.2/week.job"},
      {"C:\\v1.2\\week", "C:\\v1.2\\week.job"},
      {"/shop/.week", "/shop/.week.job"},
      {"week", "week.job"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithJobExtension(c.chosen), c.written) << c.chosen;
}

}  // namespace
