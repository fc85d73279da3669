/*
 * Tests that pin the exact bytes a job record writes through CArchive, and the list and clipboard
 * framing built on top of it. Bytes builds each expected stream by hand, field by field. SampleJob
 * fills every field and Store serializes one job. Each test compares the bytes, reads them back
 * into a fresh record and checks that every byte was consumed. Recurrence rules are written by
 * class name, so a rule class must be registered before a master is loaded. Oversized designs,
 * truncated streams and counts that lie must each end in a readable stream or a CArchiveException,
 * never a bad allocation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentProperties.h"
#include "planner/AppointmentStream.h"
#include "planner/LocaleTime.h"
#include "planner/RecurrenceRule.h"
#include "platform/Archive.h"
#include "support/TempRoot.h"

using namespace tolv;

namespace {

// Expected bytes, written out field by field the way the stored form lists them.
struct Bytes {
  // The expected stream, built in the order fields are appended.
  std::vector<uint8_t> b;
  // Little-endian, low byte first: Word(0x1234) appends 34 12.
  Bytes& Word(uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); return *this; }
  // A 32-bit value goes out as two words, low word first, so Int(1) appends 01 00 00 00.
  Bytes& Int(uint32_t v) { Word(v & 0xFFFF); return Word(v >> 16); }
  // The double's bit pattern is copied unchanged and written as two Ints, low half first: eight
  // bytes in all.
  Bytes& Double(double d) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    Int(static_cast<uint32_t>(bits));
    return Int(static_cast<uint32_t>(bits >> 32));
  }
  // A date is its status Int followed by its double value, twelve bytes in all.
  Bytes& Date(const COleDateTime& dt) { Int(dt.m_status); return Double(dt.m_dt); }
  // One length byte, then the bytes. The caller must already have converted the text, and it must
  // be shorter than 255, because nothing here checks either.
  Bytes& Ansi(const std::string& ansi) {  // already Windows-1252, shorter than 255
    b.push_back(static_cast<uint8_t>(ansi.size()));
    b.insert(b.end(), ansi.begin(), ansi.end());
    return *this;
  }
  // Raw appends the given bytes as they are; Text appends a string's characters with no length
  // byte, as class names appear.
  Bytes& Raw(std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); return *this; }
  Bytes& Text(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
};

// An empty design's stored form: no records, the first 50 palette colours, the end record.
void EmptyDesign(Bytes& out, const CEmbroideryDesign& design) {
  // A zero record count, the first 50 palette entries as Ints and three trailing bytes: 2 + 200 +
  // 3 = 205 bytes for a design with no stitches.
  out.Word(0);
  for (int i = 0; i < 50; ++i) out.Int(design.m_colors[i]);
  out.Raw({0x00, 0x00, 0xF3});
}

// Each field gets a distinct value that is not its default, so two fields swapped in the stored
// order change the bytes and fail the comparison.
std::unique_ptr<CBCGPAppointmentDemo> SampleJob() {
  auto job = std::make_unique<CBCGPAppointmentDemo>(COleDateTime(2026, 3, 2, 9, 30, 0),
                                                    COleDateTime(2026, 3, 2, 10, 45, 0), "star.dst",
                                                    0xFFFFFF, 0xFF000000, 0xE79C84);
  job->SetWidth(123);
  job->SetHeight(45);
  job->SetDays(1);
  job->SetHours(2);
  job->SetMinutes(3);
  job->SetColors(4);
  job->SetOperator("Ana");
  job->SetClient("Muñoz");
  job->SetMachine(2);
  job->SetStitches(5000);
  job->SetPieces(12);
  job->SetPlacement("Pecho izquierdo");
  job->SetFabricColor(0x00112233);
  job->SetHoop(3);
  job->SetJobFile("C:\\Mis Bordados 2026\\Maquinas\\2\\NOP_star.dst");
  job->SetSent(1);
  job->SetJobKind("maquinas");
  job->AddImage(3);
  job->m_strExtraText2 = "x";
  return job;
}

// Serializes into a fresh write archive and hands back everything it buffered.
std::vector<uint8_t> Store(CBCGPAppointment2& job) {
  CArchive ar;
  job.Serialize(ar);
  return ar.TakeBuffer();
}

// A rule for tests only: a daily series from a fixed day.
class DailyRule : public CBCGPRecurrenceBaseRule2 {
 public:
  // The expected bytes spell out this name, and Word(14) matches its 14 characters.
  static constexpr const char* kName = "CTestDailyRule";
  const char* GetClassName() const override { return kName; }
  std::unique_ptr<CBCGPRecurrenceBaseRule2> Clone() const override {
    auto r = std::make_unique<DailyRule>();
    r->CopyFrom(*this);
    return r;
  }
  void CopyFrom(const CBCGPRecurrenceBaseRule2& other) override {
    // Assumes `other` is a DailyRule; only the day is copied.
    m_day = static_cast<const DailyRule&>(other).m_day;
  }
  // The rule's stored form is only its day, as a twelve-byte date.
  void Serialize(CArchive& ar) override { m_day.Serialize(ar); }
  void CorrectStart() override {}
  COleDateTime GetDateStart() const override { return m_day; }
  COleDateTimeSpan GetTimeStart() const override { return COleDateTimeSpan(0, 8, 0, 0); }
  COleDateTimeSpan GetTimeFinish() const override { return COleDateTimeSpan(0, 9, 0, 0); }
  void Query(std::vector<CBCGPAppointment2*>&, const COleDateTime&, const COleDateTime&) override {}
  void SetException(const COleDateTime&, const CBCGPAppointmentPropertyList2&) override {}
  void RemoveOccurrence(const COleDateTime&) override {}

  COleDateTime m_day{2026, 5, 4, 0, 0, 0};
};

}  // namespace

TEST(JobArchive, StoresTheFieldsInTheirOrder) {
  auto job = SampleJob();
  Bytes e;
  // The numbered comments follow the order of the items in the stored form.
  EmptyDesign(e, job->m_Design);                     // 1
  e.Int(123).Int(45).Int(1).Int(2).Int(3).Int(4);    // 2-7: width, height, days, hours, minutes, colours
  // The client is set as UTF-8 "Muñoz" but is stored as five Windows-1252 bytes, with ñ as the
  // single byte F1.
  e.Ansi("Ana").Ansi("Mu\xF1oz");                    // 8-9: operator, client
  e.Int(2).Int(5000).Int(12);                        // 10-12: machine, stitches, pieces
  e.Ansi("Pecho izquierdo").Int(0x00112233);         // 13-14
  e.Date(COleDateTime(2026, 3, 2, 9, 30, 0));        // 15
  e.Date(COleDateTime(2026, 3, 2, 10, 45, 0));       // 16
  e.Ansi("star.dst").Int(3);                         // 17-18
  e.Ansi("C:\\Mis Bordados 2026\\Maquinas\\2\\NOP_star.dst").Int(1).Ansi("maquinas");  // 19-21
  e.Int(0);                                          // 22: all-day
  e.Int(0xFFFFFF).Int(0xE79C84).Int(0xFF000000);     // 23-25: background, duration, text
  e.Int(0);                                          // 26: no recurrence, so no 27-31
  e.Word(1).Int(3);                                  // 32: one icon, index 3
  e.Ansi("").Ansi("x");                              // the two extra texts
  // Compared in full, so any extra, missing or reordered byte fails the test.
  std::vector<uint8_t> stored = Store(*job);
  EXPECT_EQ(stored, e.b);

  CArchive in(stored);
  CBCGPAppointmentDemo back;
  back.Serialize(in);
  // The reader must consume exactly the bytes the writer produced.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back.GetWidth(), 123);
  EXPECT_EQ(back.GetHeight(), 45);
  EXPECT_EQ(back.GetDays(), 1);
  EXPECT_EQ(back.GetHours(), 2);
  EXPECT_EQ(back.GetMinutes(), 3);
  EXPECT_EQ(back.GetColors(), 4);
  EXPECT_EQ(back.GetOperator(), "Ana");
  EXPECT_EQ(back.GetClient(), "Muñoz");
  EXPECT_EQ(back.GetMachine(), 2);
  EXPECT_EQ(back.GetStitches(), 5000);
  EXPECT_EQ(back.GetPieces(), 12);
  EXPECT_EQ(back.GetPlacement(), "Pecho izquierdo");
  EXPECT_EQ(back.GetFabricColor(), 0x00112233u);
  EXPECT_EQ(back.GetStart(), COleDateTime(2026, 3, 2, 9, 30, 0));
  EXPECT_EQ(back.GetFinish(), COleDateTime(2026, 3, 2, 10, 45, 0));
  EXPECT_EQ(back.GetDescription(), "star.dst");
  EXPECT_EQ(back.GetHoop(), 3);
  EXPECT_EQ(back.GetJobFile(), "C:\\Mis Bordados 2026\\Maquinas\\2\\NOP_star.dst");
  EXPECT_EQ(back.IsSent(), 1);
  EXPECT_EQ(back.GetJobKind(), "maquinas");
  EXPECT_EQ(back.IsAllDay(), 0);
  EXPECT_EQ(back.GetBackgroundColor(), 0xFFFFFFu);
  EXPECT_EQ(back.GetDurationColor(), 0xE79C84u);
  EXPECT_EQ(back.GetForegroundColor(), 0xFF000000u);
  EXPECT_EQ(back.IsRecurrence(), 0);
  EXPECT_EQ(back.GetImages(), std::vector<int>{3});
  EXPECT_EQ(back.m_strExtraText1, "");
  EXPECT_EQ(back.m_strExtraText2, "x");
  // The start time text is not among the stored items; it is worked out from the start, and must
  // come out the same after loading.
  EXPECT_EQ(back.GetStartTimeText(), job->GetStartTimeText());
  EXPECT_FALSE(back.GetStartTimeText().empty());
}

// The base record ends with its icon-count word; the demo class adds two empty texts of one length
// byte each, so its last four bytes are zero.
TEST(JobArchive, AnEmptyIconListEndsInTwoZeroBytes) {
  CBCGPAppointment2 plain;
  std::vector<uint8_t> stored = Store(plain);
  ASSERT_GE(stored.size(), 6u);
  EXPECT_EQ(stored[stored.size() - 2], 0);
  EXPECT_EQ(stored[stored.size() - 1], 0);
  CBCGPAppointmentDemo demo;
  stored = Store(demo);
  EXPECT_EQ(std::vector<uint8_t>(stored.end() - 4, stored.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(JobArchive, LoadingResetsTheRecordAndCutsAnAllDayJob) {
  CBCGPAppointmentDemo source(COleDateTime(2026, 3, 2, 14, 30, 0), COleDateTime(2026, 3, 3, 16, 0, 0), "d");
  // The flag is set directly so that the 14:30 and 16:00 times are stored as they are; loading
  // must cut them.
  source.m_bAllDay = 1;  // as a stored record may hold it, times and all
  std::vector<uint8_t> stored = Store(source);

  CBCGPAppointmentDemo target;
  // The target is given a selection, an icon, a rect and hidden state, so the test can show that
  // loading puts each back to its default.
  target.SetSelected(1);
  target.AddImage(7);
  target.m_rect = {1, 2, 3, 4};
  target.m_bVisible = 0;
  CArchive in(stored);
  target.Serialize(in);
  EXPECT_EQ(target.IsSelected(), 0);
  EXPECT_TRUE(target.GetImages().empty());
  EXPECT_TRUE(target.m_rect.IsEmpty());
  EXPECT_EQ(target.m_bVisible, 1);
  EXPECT_EQ(target.IsAllDay(), 1);
  // After loading, 2026-03-02 14:30 becomes 2026-03-02 00:00 and 2026-03-03 16:00 becomes
  // 2026-03-03 00:00.
  EXPECT_EQ(target.GetStart(), COleDateTime(2026, 3, 2, 0, 0, 0));
  EXPECT_EQ(target.GetFinish(), COleDateTime(2026, 3, 3, 0, 0, 0));
}

TEST(JobArchive, CarriesARealDesign) {
  auto job = SampleJob();
  // A real stitch file makes the design part of the record non-empty, so its length must be read
  // back exactly.
  ASSERT_TRUE(job->LoadDesign(tolv::testing::SamplePath("star/Star.DST")));
  const unsigned n = job->m_Design.GetStitchCount();
  std::vector<uint8_t> stored = Store(*job);
  CArchive in(stored);
  CBCGPAppointmentDemo back;
  back.Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back.m_Design.GetStitchCount(), n);
  EXPECT_EQ(back.m_Design.CalcExtents().cx, job->m_Design.CalcExtents().cx);
  EXPECT_EQ(back.GetClient(), "Muñoz");
}

TEST(JobArchive, RecurrenceItemsFollowTheirFlags) {
  // A master's rule is recreated from its stored class name, so the name must be registered before
  // any load.
  CBCGPRecurrenceRuleRegistrator2::Register(DailyRule::kName, [] { return std::make_unique<DailyRule>(); });

  CBCGPAppointmentDemo master;
  master.SetRecurrence(std::make_unique<DailyRule>());
  master.SetRecurrenceId(7);
  // Setting the rule moves the job onto the rule's day at its start time: 2026-05-04 plus 8 hours.
  EXPECT_EQ(master.GetStart(), COleDateTime(2026, 5, 4, 8, 0, 0));  // the rule's interval
  std::vector<uint8_t> stored = Store(master);

  Bytes tail;  // items 26 to 32 of a master, then the extra texts
  tail.Int(1).Int(7).Date(COleDateTime()).Int(0);
  // The rule is written as an object: a new-class header, the name with its length 14, then the
  // rule's own date.
  tail.Word(0xFFFF).Word(1).Word(14).Text(DailyRule::kName).Date(COleDateTime(2026, 5, 4, 0, 0, 0));
  tail.Word(0).Ansi("").Ansi("");
  ASSERT_GE(stored.size(), tail.b.size());
  EXPECT_EQ(std::vector<uint8_t>(stored.end() - tail.b.size(), stored.end()), tail.b);

  CArchive in(stored);
  CBCGPAppointmentDemo back;
  back.Serialize(in);
  EXPECT_EQ(back.IsRecurrence(), 1);
  EXPECT_EQ(back.GetRecurrenceId(), 7u);
  ASSERT_NE(back.GetRecurrenceRule(), nullptr);
  EXPECT_EQ(back.GetRecurrenceRule()->GetAppointment(), &back);

  // An occurrence carries its exception flag and no rule.
  CBCGPAppointmentDemo occurrence;
  occurrence.SetRecurrenceClone(7, COleDateTime(2026, 5, 6, 0, 0, 0));
  occurrence.SetRecurrenceException(1);
  stored = Store(occurrence);
  Bytes clone;
  // An occurrence writes its recurrence flags, id, occurrence date and exception flag, and no rule
  // object.
  clone.Int(1).Int(7).Date(COleDateTime(2026, 5, 6, 0, 0, 0)).Int(1).Int(1).Word(0).Ansi("").Ansi("");
  EXPECT_EQ(std::vector<uint8_t>(stored.end() - clone.b.size(), stored.end()), clone.b);
  CArchive in2(stored);
  back.Serialize(in2);
  EXPECT_EQ(back.IsRecurrenceClone(), 1);
  EXPECT_EQ(back.IsRecurrenceException(), 1);
  EXPECT_EQ(back.GetRecurrenceRule(), nullptr);

  // A rule class nobody registered cannot be skipped: a clear failure.
  std::string name = DailyRule::kName;
  stored = Store(master);
  auto at = std::search(stored.begin(), stored.end(), name.begin(), name.end());
  ASSERT_NE(at, stored.end());
  *at = 'X';
  CArchive in3(stored);
  EXPECT_THROW(back.Serialize(in3), CArchiveException);
}

TEST(JobStream, ObjectListAndClipboardFraming) {
  auto a = SampleJob(), b = SampleJob(), c = SampleJob();
  std::vector<CBCGPAppointment2*> jobs = {a.get(), b.get(), c.get()};
  // Every sample job has the same length, which lets the offsets below be computed.
  const size_t body = Store(*a).size();

  CArchive list;
  EXPECT_EQ(StoreAppointmentList(list, jobs), 0);
  Bytes head;
  // A count word of 3, then the class header written once, with the name's length of 20.
  head.Word(3).Word(0xFFFF).Word(1).Word(20).Text("CBCGPAppointmentDemo");
  const auto& bytes = list.Buffer();
  // The second and third objects each carry a two-byte reference back to the class instead of the
  // whole header, hence the 2 * 2.
  ASSERT_EQ(bytes.size(), head.b.size() + 3 * body + 2 * 2);
  EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));
  size_t second = head.b.size() + body;
  EXPECT_EQ(bytes[second], 0x01);
  EXPECT_EQ(bytes[second + 1], 0x80);
  EXPECT_EQ(bytes[second + 2 + body], 0x01);
  EXPECT_EQ(bytes[second + 2 + body + 1], 0x80);

  CArchive in(bytes);
  AppointmentList back = LoadAppointmentList(in);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2]->GetClient(), "Muñoz");

  CArchive clip;
  StoreClipboardAppointments(clip, jobs);
  // The clipboard form starts with a four-byte count, where the list form uses a two-byte word.
  EXPECT_EQ(std::vector<uint8_t>(clip.Buffer().begin(), clip.Buffer().begin() + 4),
            (std::vector<uint8_t>{3, 0, 0, 0}));
  CArchive clipIn(clip.Buffer());
  EXPECT_EQ(LoadClipboardAppointments(clipIn).size(), 3u);

  CArchive none;
  StoreAppointmentList(none, {});
  // An empty list is just its zero count word.
  EXPECT_EQ(none.Buffer(), (std::vector<uint8_t>{0, 0}));
}

TEST(JobStream, ADesignTooLargeForTheCountKeepsTheStreamReadable) {
  auto before = SampleJob(), big = SampleJob(), after = SampleJob();
  // 70000 records is more than the 16-bit record count in the stored design can hold; the largest
  // it can hold is 65535.
  ASSERT_TRUE(big->m_Design.AllocateRecords(70000));
  for (unsigned i = 0; i < 70000; ++i) {
    big->m_Design.m_pMoves[i] = {1, 1};
    big->m_Design.m_pFlags[i] = kFlagRecord;
  }
  big->m_Design.m_nStitches = 70000;
  big->m_Design.m_colors[0] = 0x123456;
  big->SetStitches(70000);
  big->SetClient("Grande");
  after->SetClient("Después");
  std::vector<CBCGPAppointment2*> jobs = {before.get(), big.get(), after.get()};

  CArchive clip;
  // This returns 1 here, where one design was left out, against 0 for the list above, where none
  // was.
  EXPECT_EQ(StoreClipboardAppointments(clip, jobs), 1);
  EXPECT_TRUE(big->DesignWasLeftOut());
  EXPECT_FALSE(after->DesignWasLeftOut());
  EXPECT_EQ(big->m_Design.GetStitchCount(), 70000u);  // the job itself keeps its design

  CArchive in(clip.Buffer());
  AppointmentList back = LoadClipboardAppointments(in);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back[1]->GetClient(), "Grande");
  EXPECT_EQ(back[1]->GetStitches(), 70000);
  // The loaded copy has no stitches but keeps the palette, and its job file still names where the
  // whole design is.
  EXPECT_EQ(back[1]->m_Design.GetStitchCount(), 0u);
  EXPECT_EQ(back[1]->m_Design.GetColor(0), 0x123456u);
  EXPECT_EQ(back[1]->GetJobFile(), big->GetJobFile());  // where the whole design still is
  EXPECT_EQ(back[2]->GetClient(), "Después");
}

TEST(JobStream, EveryTruncationFailsCleanly) {
  // Registered again so that this test also passes when run on its own.
  CBCGPRecurrenceRuleRegistrator2::Register(DailyRule::kName, [] { return std::make_unique<DailyRule>(); });
  auto a = SampleJob(), b = SampleJob();
  b->SetRecurrence(std::make_unique<DailyRule>());
  std::vector<CBCGPAppointment2*> jobs = {a.get(), b.get()};
  CArchive clip;
  StoreClipboardAppointments(clip, jobs);
  const auto& whole = clip.Buffer();
  // Every prefix, from zero bytes up to one short of the whole, must throw rather than return a
  // partial list or read past the end.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
    CArchive in(part);
    EXPECT_THROW(LoadClipboardAppointments(in), CArchiveException) << "cut at " << cut;
  }
  CArchive in(whole);
  EXPECT_EQ(LoadClipboardAppointments(in).size(), 2u);
}

TEST(JobStream, LyingCountsFailBeforeAllocating) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool clipboard;
  } cases[] = {
      {"clipboard count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"object list count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, false},
      {"another class", {1, 0, 0xFF, 0xFF, 1, 0, 4, 0, 'C', 'J', 'o', 'b'}, false},
      {"a reference to no class", {1, 0, 0x05, 0x80}, false},
  };
  // Each tiny stream has a count or class header that promises more than is there or names no
  // known class; each must throw before anything is built from it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CArchive in(c.bytes);
    EXPECT_THROW(c.clipboard ? LoadClipboardAppointments(in) : LoadAppointmentList(in), CArchiveException);
  }

  // Inside a record: the icon count and a string length.
  auto job = SampleJob();
  std::vector<uint8_t> stored = Store(*job);
  std::vector<uint8_t> icons = stored;
  // Counted back from the end: the two texts take 1 + 2 = 3 bytes, the icon index 4 and the count
  // word 2.
  const size_t iconsAt = icons.size() - 3 - 4 - 2;  // the two texts, the index, the count word
  // The count word becomes all ones and a huge four-byte value is inserted after it. The loader
  // must refuse this count rather than reserve room for it.
  icons[iconsAt] = 0xFF;
  icons[iconsAt + 1] = 0xFF;
  const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F};
  icons.insert(icons.begin() + iconsAt + 2, std::begin(huge), std::end(huge));
  CArchive in(icons);
  CBCGPAppointmentDemo back;
  EXPECT_THROW(back.Serialize(in), CArchiveException);

  Bytes e;
  EmptyDesign(e, job->m_Design);
  std::vector<uint8_t> text = stored;
  // 205 bytes of empty design plus six four-byte Ints (24 bytes) puts the operator's length byte
  // at offset 229.
  const size_t operatorAt = e.b.size() + 6 * 4;
  // The length byte is overwritten and a long length is inserted after it, so the string claims
  // far more bytes than the stream holds.
  text[operatorAt] = 0xFF;
  text.insert(text.begin() + operatorAt + 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  CArchive in2(text);
  EXPECT_THROW(back.Serialize(in2), CArchiveException);
}
