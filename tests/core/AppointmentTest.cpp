#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentProperties.h"
#include "planner/LocaleTime.h"
#include "platform/Archive.h"

using namespace tolv;

namespace {
// 2026-06-01 is a Monday.
COleDateTime At(int day, int hour, int minute = 0) { return COleDateTime(2026, 6, day, hour, minute, 0); }

std::string TimeText(const COleDateTime& t) {
  std::string s = FormatLocaleTime(t, kTimeNoSeconds);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// --- Calendar part ------------------------------------------------------------------------------

TEST(Appointment, ConstructsWithTheTableDefaults) {
  CBCGPAppointmentDemo job;
  EXPECT_EQ(job.GetStart(), COleDateTime());
  EXPECT_EQ(job.GetBackgroundColor(), 0xFF000000u);
  EXPECT_EQ(job.GetDurationColor(), 0xFF000000u);
  EXPECT_EQ(job.GetForegroundColor(), 0xFF000000u);
  EXPECT_EQ(job.m_bVisible, 1);
  EXPECT_EQ(job.m_Design.GetStitchCount(), 0u);
  EXPECT_EQ(job.GetDescription(), "");
  CBCGPAppointmentDemo full(At(1, 8), At(1, 9), "d", 0xFFFFFF, 0xFF000000, 0xE79C84);
  EXPECT_EQ(full.GetBackgroundColor(), 0xFFFFFFu);
  EXPECT_EQ(full.GetForegroundColor(), 0xFF000000u);
  EXPECT_EQ(full.GetDurationColor(), 0xE79C84u);
}

TEST(Appointment, SetIntervalWithTheSameDatesRebuildsNothing) {
  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "d");
  EXPECT_EQ(job.GetStartTimeText(), TimeText(At(1, 8)));
  job.m_strStartTime = "marker";
  job.SetInterval(At(1, 8), At(1, 9));
  EXPECT_EQ(job.m_strStartTime, "marker");
  job.SetInterval(At(1, 8), At(1, 10));
  EXPECT_EQ(job.GetStartTimeText(), TimeText(At(1, 8)));
  EXPECT_EQ(job.GetFinishTimeText(), TimeText(At(1, 10)));
}

TEST(Appointment, AllDayCutsToMidnight) {
  CBCGPAppointmentDemo job(At(1, 14, 30), At(1, 16), "d");
  job.SetAllDay(1);
  EXPECT_EQ(job.GetStart(), At(1, 0));
  EXPECT_EQ(job.GetFinish(), At(1, 0));
  EXPECT_EQ(job.GetDuration().GetTotalHours(), 24);
  EXPECT_FALSE(job.IsMultiDay());
  job.SetInterval(At(2, 10), At(3, 11));  // stays cut while all-day
  EXPECT_EQ(job.GetStart(), At(2, 0));
  EXPECT_EQ(job.GetFinish(), At(3, 0));
  EXPECT_TRUE(job.IsMultiDay());
}

TEST(Appointment, DisplayText) {
  CBCGPAppointmentDemo same(At(1, 10), At(1, 10), "star.dst");
  EXPECT_EQ(same.GetDisplayText(), TimeText(At(1, 10)) + "\r\nstar.dst");
  CBCGPAppointmentDemo range(At(1, 10), At(1, 11, 30), "");
  EXPECT_EQ(range.GetDisplayText(), TimeText(At(1, 10)) + "-" + TimeText(At(1, 11, 30)));
  CBCGPAppointmentDemo longText(At(1, 10), At(1, 10), std::string(300, 'a'));
  longText.SetAllDay(1);
  EXPECT_EQ(longText.GetDisplayText(), std::string(256, 'a'));
  // The cut counts characters: accented ones are never split into bytes of no character.
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "ñ";
  CBCGPAppointmentDemo accentedText(At(1, 10), At(1, 10), accented);
  accentedText.SetAllDay(1);
  EXPECT_EQ(accentedText.GetDisplayText(), accented.substr(0, 2 * 256));
}

TEST(Appointment, IconsAreASet) {
  CBCGPAppointmentDemo job;
  job.AddImage(3);
  job.AddImage(3);
  job.AddImage(5);
  EXPECT_EQ(job.GetImages(), (std::vector<int>{3, 5}));
  EXPECT_TRUE(job.RemoveImage(3));
  EXPECT_FALSE(job.RemoveImage(3));
  EXPECT_EQ(job.GetImages(), std::vector<int>{5});
}

// --- Drawing parts ------------------------------------------------------------------------------

TEST(AppointmentParts, AJobEndingAtMidnightJoinsItsFinishDay) {
  CBCGPAppointmentDemo job(At(1, 10), At(3, 0), "mon-wed");
  const RECT mon{0, 20, 100, 40}, tue{100, 20, 200, 40};
  job.SetRect(mon, At(1, 0));
  job.SetRect(tue, At(2, 0));
  const auto& entries = job.GetScreenParts().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].from, At(1, 0));
  EXPECT_EQ(entries[0].to, At(3, 0));
  EXPECT_EQ(entries[0].part->m_nEnds, 3);
  EXPECT_EQ(entries[0].part->m_rect, (RECT{0, 20, 200, 40}));
  EXPECT_EQ(job.GetRect(At(3, 0)), (RECT{0, 20, 200, 40}));
}

TEST(AppointmentParts, RowsSplitAJobIntoParts) {
  CBCGPAppointmentDemo job(At(6, 10), At(8, 12), "sat-mon");
  job.SetRect({500, 20, 600, 40}, At(6, 0));
  job.SetRect({600, 20, 700, 40}, At(7, 0));
  job.SetRect({0, 80, 100, 100}, At(8, 0));  // the next week's row
  const auto& entries = job.GetScreenParts().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].part->m_nEnds, 1);
  EXPECT_EQ(entries[1].part->m_nEnds, 2);
  EXPECT_EQ(entries[0].part->m_rect, (RECT{500, 20, 700, 40}));
  job.SetRect({0, 80, 120, 100}, At(8, 0));  // laid out again: the covering part takes it
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(job.GetRect(At(8, 0)).right, 120);
  job.ResetDraw();
  EXPECT_TRUE(job.GetScreenParts().IsEmpty());
}

TEST(AppointmentParts, ASingleDayJobKeepsOnePiece) {
  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "one");
  job.SetRect({10, 10, 50, 50}, At(1, 0));
  EXPECT_TRUE(job.GetScreenParts().IsEmpty());
  EXPECT_EQ(job.m_rect, (RECT{10, 10, 50, 50}));
  job.SetPrintRect({1, 1, 5, 5});
  EXPECT_EQ(job.GetPrintRect(), (RECT{1, 1, 5, 5}));
}

TEST(AppointmentParts, HitCodes) {
  CBCGPAppointmentDemo upright(At(1, 8), At(1, 10), "upright");
  upright.m_rect = {100, 100, 200, 200};
  upright.m_rectText = {110, 100, 200, 200};
  upright.m_rectEdit = {105, 100, 200, 200};
  CBCGPAppointmentDemo wide(At(1, 8), At(3, 10), "wide");
  wide.m_rect = {100, 100, 300, 120};
  wide.m_rectText = {120, 100, 300, 120};
  wide.m_rectEdit = {100, 100, 300, 120};
  struct Case {
    const CBCGPAppointment2* job;
    POINT p;
    int code;
  } cases[] = {
      {&upright, {150, 103}, CBCGPAppointment2::kHitTop},
      {&upright, {150, 105}, CBCGPAppointment2::kHitBody},
      {&upright, {105, 150}, CBCGPAppointment2::kHitMove},
      {&upright, {150, 197}, CBCGPAppointment2::kHitBottom},
      {&upright, {99, 150}, CBCGPAppointment2::kHitNone},
      {&wide, {102, 110}, CBCGPAppointment2::kHitLeft},
      {&wide, {298, 110}, CBCGPAppointment2::kHitRight},
      {&wide, {110, 110}, CBCGPAppointment2::kHitMove},
      {&wide, {200, 110}, CBCGPAppointment2::kHitBody},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job->GetDescription() + " " + std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    EXPECT_EQ(c.job->HitTest(c.p), c.code);
    EXPECT_EQ(c.job->PtInRect(c.p), c.code != CBCGPAppointment2::kHitNone);
  }
  // A part that does not hold the job's start has no left edge.
  CBCGPAppointmentDemo split(At(6, 10), At(8, 12), "split");
  split.SetRect({500, 20, 700, 40}, At(6, 0));
  split.SetRect({0, 80, 100, 100}, At(8, 0));
  for (const auto& e : split.GetScreenParts().Entries()) {
    e.part->m_bVisible = 1;
    e.part->m_rectEdit = e.part->m_rect;
    e.part->m_rectText = e.part->m_rect;
  }
  EXPECT_EQ(split.HitTest({1, 90}), CBCGPAppointment2::kHitBody);
  EXPECT_EQ(split.HitTest({98, 90}), CBCGPAppointment2::kHitRight);
  EXPECT_EQ(split.HitTest({501, 30}), CBCGPAppointment2::kHitLeft);
  EXPECT_EQ(split.HitTest({698, 30}), CBCGPAppointment2::kHitBody);
  EXPECT_TRUE(split.PtInTextRect({50, 90}));
  EXPECT_FALSE(split.PtInEditRect({50, 50}));
}

TEST(AppointmentParts, DrawVisitsTheVisibleParts) {
  struct Recorder : CAppointmentPainter {
    std::vector<RECT> drawn;
    void DrawAppointment(CBCGPAppointment2&, CAppointmentPartEx2& part) override {
      drawn.push_back(part.m_rect);
      part.m_bCutOff = 1;
      part.m_rectText = {1, 2, 3, 4};
    }
  } view;
  CBCGPAppointmentDemo one(At(1, 8), At(1, 9), "one");
  one.m_rect = {10, 10, 20, 20};
  one.Draw(view);
  ASSERT_EQ(view.drawn.size(), 1u);
  EXPECT_TRUE(one.IsCutOff());
  EXPECT_EQ(one.GetTextRect(), (RECT{1, 2, 3, 4}));

  CBCGPAppointmentDemo split(At(6, 10), At(8, 12), "split");
  split.SetRect({500, 20, 700, 40}, At(6, 0));
  split.SetRect({0, 80, 100, 100}, At(8, 0));
  split.SetVisible(true, At(8, 0));
  view.drawn.clear();
  split.Draw(view);
  EXPECT_EQ(view.drawn, (std::vector<RECT>{{0, 80, 100, 100}}));
  view.drawn.clear();
  split.Draw(view, At(6, 0));  // that part is not visible
  EXPECT_TRUE(view.drawn.empty());
  EXPECT_TRUE(split.IsCutOff(At(8, 0)));
  EXPECT_FALSE(split.IsCutOff(At(6, 0)));

  struct Printer : CAppointmentPrinter {
    int pages = 0;
    void PrintAppointment(CBCGPAppointment2&, CAppointmentPart2& part) override { pages += part.m_nEnds; }
  } printer;
  one.m_rectPrint = {0, 0, 10, 10};
  one.DrawForPrinter();  // no printer attached: nothing
  one.SetPrinter(&printer);
  one.DrawForPrinter();
  EXPECT_EQ(printer.pages, 3);  // one piece holds both ends
}

TEST(AppointmentParts, ToolRects) {
  CBCGPAppointmentDemo upright(At(1, 8), At(1, 10), "upright");
  CBCGPAppointmentDemo wide(At(1, 8), At(2, 8), "wide");
  EXPECT_EQ(upright.AdjustToolRect({0, 0, 100, 100}, true), (RECT{0, 4, 100, 96}));
  EXPECT_EQ(upright.AdjustToolRect({0, 0, 100, 100}, false), (RECT{0, 0, 100, 100}));
  EXPECT_EQ(wide.AdjustToolRect({0, 0, 100, 100}, false), (RECT{4, 0, 96, 100}));
}

// --- In-place editing ---------------------------------------------------------------------------

namespace {
struct FakeEdit : CAppointmentEdit2 {
  using CAppointmentEdit2::CAppointmentEdit2;
  std::string text;
  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
};
struct FakeControl : CAppointmentEditParent {
  bool refuse = false, multiLine = false;
  int updates = 0, redraws = 0;
  std::unique_ptr<CAppointmentEdit2> CreateEditor(CBCGPAppointment2& app, const RECT&, bool multi) override {
    multiLine = multi;
    return std::make_unique<FakeEdit>(app, *this);
  }
  bool IsPlannerControl() const override { return true; }
  int GetViewRowHeight() const override { return 20; }
  bool UpdateAppointment(CBCGPAppointment2&, const COleDateTime&) override {
    ++updates;
    return !refuse;
  }
  void RedrawNow() override { ++redraws; }
};
}  // namespace

TEST(AppointmentEdit, EnterKeepsEscapeCancelsARefusalRestores) {
  FakeControl control;
  CBCGPAppointment2 plain(At(1, 8), At(1, 9), "old");
  EXPECT_FALSE(plain.BeginEdit(&control));  // only a selected record
  plain.SetSelected(1);
  plain.m_rectEdit = {0, 0, 100, 50};
  ASSERT_TRUE(plain.BeginEdit(&control));
  EXPECT_TRUE(control.multiLine);
  auto* edit = static_cast<FakeEdit*>(plain.GetEdit());
  EXPECT_EQ(edit->text, "old");
  edit->text = "new";
  EXPECT_TRUE(edit->OnKey(CAppointmentEdit2::Key::Enter));
  EXPECT_EQ(plain.GetDescription(), "new");
  EXPECT_EQ(plain.GetEdit(), nullptr);
  EXPECT_EQ(control.updates, 1);

  ASSERT_TRUE(plain.BeginEdit(&control));
  static_cast<FakeEdit*>(plain.GetEdit())->text = "cancelled";
  plain.GetEdit()->OnKey(CAppointmentEdit2::Key::Escape);
  EXPECT_EQ(plain.GetDescription(), "new");

  control.refuse = true;
  ASSERT_TRUE(plain.BeginEdit(&control));
  static_cast<FakeEdit*>(plain.GetEdit())->text = "refused";
  plain.GetEdit()->OnKillFocus();
  EXPECT_EQ(plain.GetDescription(), "new");
  EXPECT_EQ(control.redraws, 3);

  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "job");
  job.SetSelected(1);
  EXPECT_FALSE(job.BeginEdit(&control));  // jobs are never edited in place
}

// --- Properties ---------------------------------------------------------------------------------

TEST(AppointmentProperties, OnlyTheDescription) {
  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "old");
  job.m_strStartTime = "marker";
  CBCGPAppointmentPropertyList2 props;
  props.Add(kPropDescription, std::make_unique<CBCGPAppointmentProperty2>("new"));
  job.SetProperties(props);
  EXPECT_EQ(job.GetDescription(), "new");
  EXPECT_EQ(job.m_strStartTime, "marker");
  EXPECT_EQ(job.GetStart(), At(1, 8));
}

TEST(AppointmentProperties, StartFinishAndAllDay) {
  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "d");
  CBCGPAppointmentPropertyList2 props;
  props.Add(kPropStart, std::make_unique<CBCGPAppointmentProperty2>(At(2, 10)));
  props.Add(kPropFinish, std::make_unique<CBCGPAppointmentProperty2>(At(3, 11)));
  props.Add(kPropAllDay, std::make_unique<CBCGPAppointmentProperty2>(true));
  job.SetProperties(props);
  EXPECT_EQ(job.GetStart(), At(2, 0));
  EXPECT_EQ(job.GetFinish(), At(3, 0));
  EXPECT_EQ(job.IsAllDay(), 1);
}

TEST(AppointmentProperties, ListsCompareAndClone) {
  CBCGPAppointmentDemo job(At(1, 8), At(1, 9), "d", 0xFFFFFF);
  job.AddImage(3);
  job.m_strExtraText1 = "uno";
  CBCGPAppointmentPropertyList2 a, b;
  job.GetProperties(a);
  job.GetProperties(b);
  EXPECT_EQ(a.GetCount(), 10u);
  EXPECT_TRUE(a.IsEqual(b));
  job.SetForegroundColor(0x0000FF);
  job.GetProperties(b);
  EXPECT_TRUE(a.IsNotEqual(b));

  std::unique_ptr<CBCGPAppointment2> copy = job.Clone();
  auto* demo = dynamic_cast<CBCGPAppointmentDemo*>(copy.get());
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->GetStart(), At(1, 8));
  EXPECT_EQ(demo->GetImages(), std::vector<int>{3});
  EXPECT_EQ(demo->m_strExtraText1, "uno");
  EXPECT_EQ(demo->GetForegroundColor(), 0x0000FFu);
  CBCGPAppointmentPropertyList2 c(b);  // a deep copy
  EXPECT_TRUE(c.IsEqual(b));
}

TEST(AppointmentProperties, TypedAssignmentKeepsWhatFits) {
  CBCGPAppointmentProperty2 p(true);
  p = int32_t{5};
  EXPECT_EQ(p.GetValue().vt, VT_BOOL);
  EXPECT_EQ(p.GetValue().lVal, -1);
  CBCGPAppointmentProperty2 d(At(1, 8));
  d = 2.5;
  EXPECT_EQ(d.GetValue().vt, VT_DATE);
  d = std::string("text");
  EXPECT_EQ(d.GetValue().vt, VT_BSTR);
  EXPECT_EQ(d.AsString(), "text");
  EXPECT_FALSE(CBCGPAppointmentProperty2().IsValid());
}

TEST(AppointmentProperties, ArchiveKeepsTheFirstOfTwoEqualIds) {
  CBCGPAppointmentPropertyList2 list;
  list.Add(2, std::make_unique<CBCGPAppointmentProperty2>("añadido €"));
  list.Add(3, std::make_unique<CBCGPAppointmentProperty2>(int32_t{0xE79C84}));
  list.Add(6, std::make_unique<CBCGPAppointmentPropertyImages2>(std::vector<int>{3, 4}));
  CArchive out;
  list.Serialize(out);
  // Append a second entry for id 2 by hand: count 4, then the stored entries, then the duplicate.
  std::vector<uint8_t> bytes = out.TakeBuffer();
  bytes[0] = 4;
  const uint8_t dup[] = {2, 0, 0, 0, 0x01, 0x80, 3, 0, 1, 0, 0, 0};  // id 2, class ref 1, VT_I4 1
  bytes.insert(bytes.end(), std::begin(dup), std::end(dup));
  CArchive in(bytes);
  CBCGPAppointmentPropertyList2 back;
  back.Serialize(in);
  EXPECT_EQ(back.GetCount(), 3u);
  auto* text = dynamic_cast<CBCGPAppointmentProperty2*>(back.Find(2));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->AsString(), "añadido €");
  auto* icons = dynamic_cast<CBCGPAppointmentPropertyImages2*>(back.Find(6));
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetImages(), (std::vector<int>{3, 4}));

  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
    CArchive short_(part);
    CBCGPAppointmentPropertyList2 l;
    EXPECT_THROW(l.Serialize(short_), CArchiveException) << cut;
  }
}
