/*
 * Implements the job record's calendar part, its recurrence and its archive form. SetInterval
 * stores start and finish, cut to midnight for an all-day record, and rebuilds the lowercase time
 * texts that GetDisplayText joins with the description. SetRecurrence and SetRecurrenceRule attach
 * a rule and, unless the record is an occurrence, make the rule's date and times the interval.
 * Serialize moves the fields in one fixed order: the design, the job fields, the calendar fields,
 * the recurrence block and the image list. A load first clears selection, drawing state, images
 * and recurrence, and rebuilds the time texts near the end.
 */
#include "planner/Appointment.h"

#include <algorithm>

#include "designs/DesignBuffers.h"
#include "planner/ArchiveCount.h"
#include "planner/LocaleTime.h"
#include "planner/RecurrenceRule.h"
#include "platform/Archive.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {
// The cap GetDisplayText passes to Utf8Prefix for the description.
constexpr size_t kDisplayDescriptionLimit = 256;

// Only bytes 'A' to 'Z' change, so any other byte, including those of multi-byte UTF-8 characters,
// passes through; "3:05 PM" becomes "3:05 pm".
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

CBCGPAppointment2::CBCGPAppointment2() = default;

CBCGPAppointment2::CBCGPAppointment2(const COleDateTime& start, const COleDateTime& finish,
                                     const std::string& description, COLORREF background,
                                     COLORREF foreground, COLORREF duration)
    : m_strDescription(description),
      m_clrBackground(background),
      m_clrDuration(duration),
      m_clrForeground(foreground) {
  // Going through SetInterval builds the time texts. Its early return leaves them empty when both
  // given times equal the default-constructed members.
  SetInterval(start, finish);
}

CBCGPAppointment2::~CBCGPAppointment2() = default;

std::unique_ptr<CBCGPAppointment2> CBCGPAppointment2::CreateObject() const {
  return std::make_unique<CBCGPAppointment2>();
}
std::unique_ptr<CBCGPAppointment2> CBCGPAppointmentDemo::CreateObject() const {
  return std::make_unique<CBCGPAppointmentDemo>();
}

// The class name read from a stream picks the record class; an unknown name gives null.
std::unique_ptr<CBCGPAppointment2> CreateAppointmentByClassName(std::string_view name) {
  if (name == CBCGPAppointmentDemo::kClassName) return std::make_unique<CBCGPAppointmentDemo>();
  if (name == CBCGPAppointment2::kClassName) return std::make_unique<CBCGPAppointment2>();
  return nullptr;
}

// --- Calendar part ------------------------------------------------------------------------------

void CBCGPAppointment2::SetInterval(const COleDateTime& start, const COleDateTime& finish) {
  // An unchanged interval returns before the time texts are rebuilt.
  if (start == m_dtStart && finish == m_dtFinish) return;
  if (!(start == m_dtStart)) m_dtStart = start;
  if (!(finish == m_dtFinish)) m_dtFinish = finish;
  // An all-day record keeps only the days, so a start at 10:30 becomes 00:00 of that day.
  if (m_bAllDay) {
    m_dtStart = m_dtStart.Midnight();
    m_dtFinish = m_dtFinish.Midnight();
  }
  UpdateTimeStrings();
}

void CBCGPAppointment2::UpdateTimeStrings() {
  m_strStartTime = LowerAscii(FormatLocaleTime(m_dtStart, kTimeNoSeconds));
  m_strFinishTime = LowerAscii(FormatLocaleTime(m_dtFinish, kTimeNoSeconds));
}

COleDateTimeSpan CBCGPAppointment2::GetDuration() const {
  COleDateTimeSpan span = m_dtFinish - m_dtStart;
  // An all-day job on one day has start equal to finish at midnight, so its span of 0 becomes 1
  // day.
  if (m_bAllDay) span += COleDateTimeSpan(1, 0, 0, 0);
  return span;
}

bool CBCGPAppointment2::IsMultiDay() const {
  // Exactly 86400 seconds already counts as multi-day.
  return (m_dtFinish - m_dtStart).GetTotalSeconds() >= 24 * 3600;
}

bool CBCGPAppointment2::IsLong() const { return m_bAllDay || IsMultiDay(); }

void CBCGPAppointment2::SetAllDay(int allDay) {
  if (allDay == m_bAllDay) return;
  m_bAllDay = allDay;
  // Turning all-day on snaps both ends to midnight; turning it off keeps the midnight times.
  if (allDay) SetInterval(m_dtStart.Midnight(), m_dtFinish.Midnight());
}

bool CBCGPAppointment2::LoadDesign(const std::string& path) {
  CDesignBuffers buffers;
  return m_Design.OpenFile(path, buffers);
}

void CBCGPAppointment2::SetDescription(const std::string& text) {
  if (text != m_strDescription) m_strDescription = text;
}

std::string CBCGPAppointment2::GetDisplayText() const {
  std::string text;
  if (!m_bAllDay) {
    text = m_strStartTime;
    if (!(m_dtStart == m_dtFinish)) text += "-" + m_strFinishTime;
  }
  std::string description = GetDescription();
  if (!description.empty()) {
    if (!text.empty()) text += "\r\n";
    // For example "9:00 am-10:30 am", a CR LF, then the description. An all-day record shows the
    // description alone.
    text += Utf8Prefix(description, kDisplayDescriptionLimit);  // characters, never half of one
  }
  return text;
}

void CBCGPAppointment2::AddImage(int index) {
  // An index already present is not added again.
  if (std::find(m_lstImages.begin(), m_lstImages.end(), index) == m_lstImages.end())
    m_lstImages.push_back(index);
}

bool CBCGPAppointment2::RemoveImage(int index) {
  auto it = std::find(m_lstImages.begin(), m_lstImages.end(), index);
  if (it == m_lstImages.end()) return false;
  m_lstImages.erase(it);
  // Removing the last index also releases the vector's storage.
  if (m_lstImages.empty()) m_lstImages.shrink_to_fit();
  return true;
}

// --- Recurrence ---------------------------------------------------------------------------------

void CBCGPAppointment2::SetRecurrence(std::unique_ptr<CBCGPRecurrenceBaseRule2> rule) {
  // The old rule and the id, date, clone and exception flags go first, so a null rule simply
  // detaches.
  RemoveRecurrence();
  if (!rule) return;
  m_bRecurrence = 1;
  m_pRecurrence = std::move(rule);
  m_pRecurrence->SetAppointment(this);
  // An occurrence keeps its own interval; only a series takes the rule's.
  if (!m_bRecurrenceClone) ApplyRuleInterval();
}

void CBCGPAppointment2::SetRecurrenceRule(const CBCGPRecurrenceBaseRule2& rule) {
  if (!m_pRecurrence) {
    SetRecurrence(rule.Clone());
    return;
  }
  // The attached rule object is overwritten in place, so a pointer from GetRecurrenceRule stays
  // valid.
  m_pRecurrence->CopyFrom(rule);
  m_pRecurrence->SetAppointment(this);
  if (!m_bRecurrenceClone) ApplyRuleInterval();
}

void CBCGPAppointment2::ApplyRuleInterval() {
  m_pRecurrence->CorrectStart();
  COleDateTime day = m_pRecurrence->GetDateStart();
  // All-day is dropped first so SetInterval keeps the rule's times instead of snapping them to
  // midnight.
  SetAllDay(0);
  SetInterval(day + m_pRecurrence->GetTimeStart(), day + m_pRecurrence->GetTimeFinish());
}

void CBCGPAppointment2::RemoveRecurrence() {
  m_bRecurrence = 0;
  m_nRecurrenceId = 0;
  m_dtRecurrenceDate = COleDateTime();
  m_bRecurrenceClone = 0;
  m_bRecurrenceException = 0;
  m_pRecurrence.reset();
}

void CBCGPAppointment2::SetRecurrenceClone(uint32_t id, const COleDateTime& date) {
  m_bRecurrence = 1;
  m_bRecurrenceClone = 1;
  m_nRecurrenceId = id;
  m_dtRecurrenceDate = date;
}

// --- Archive form -------------------------------------------------------------------------------

void CBCGPAppointment2::ResetDrawState() {
  m_rect = m_rectPrint = m_rectEdit = m_rectText = RECT{};
  m_bVisible = 1;
  m_bVisiblePrint = 1;
  m_bCutOff = 0;
}

void CBCGPAppointment2::ResetForLoad() {
  m_bSelected = 0;
  m_bAllDay = 0;
  ResetDrawState();
  RemoveAllImages();
  RemoveRecurrence();
  m_pPrinter = nullptr;
}

namespace {
// Each overload writes or reads one field by the archive's direction, so Serialize names every
// field once for both directions.
void Item(CArchive& ar, int& v) {
  if (ar.IsStoring()) ar.WriteInt(v); else v = ar.ReadInt();
}
void Item(CArchive& ar, uint32_t& v) {
  if (ar.IsStoring()) ar.WriteDWord(v); else v = ar.ReadDWord();
}
void Item(CArchive& ar, std::string& s) {
  if (ar.IsStoring()) ar.WriteString(s); else s = ar.ReadString();
}
}  // namespace

// The design's stored form counts its records in 16 bits. A design too large for it travels
// without its stitch records (its colours stay), so the record and every record after it in the
// stream stay readable; the job file still holds the whole design.
void CBCGPAppointment2::StoreDesign(CArchive& ar) {
  m_bDesignLeftOut = false;
  // The design goes into an archive of its own, so a failure midway leaves no partial bytes in
  // `ar`.
  CArchive design;
  try {
    m_Design.Serialize(design);
  } catch (const CArchiveException&) {
    CEmbroideryDesign empty;
    empty.m_colors = m_Design.m_colors;
    // The half-written buffer is thrown away before the colours-only design is written.
    design = CArchive();
    empty.Serialize(design);
    m_bDesignLeftOut = true;
  }
  ar.WriteBytes(design.Buffer());
}

void CBCGPAppointment2::Serialize(CArchive& ar) {
  const bool storing = ar.IsStoring();
  if (!storing) ResetForLoad();

  // A store can substitute the colours-only design; a load reads whatever design bytes were
  // stored.
  if (storing)
    StoreDesign(ar);
  else
    m_Design.Serialize(ar);
  Item(ar, m_nWidth);
  Item(ar, m_nHeight);
  Item(ar, m_nDays);
  Item(ar, m_nHours);
  Item(ar, m_nMinutes);
  Item(ar, m_nColors);
  Item(ar, m_strOperator);
  Item(ar, m_strClient);
  Item(ar, m_nMachine);
  Item(ar, m_nStitches);
  Item(ar, m_nPieces);
  Item(ar, m_strPlacement);
  Item(ar, m_clrFabric);
  m_dtStart.Serialize(ar);
  m_dtFinish.Serialize(ar);
  Item(ar, m_strDescription);
  Item(ar, m_nHoop);
  Item(ar, m_strJobFile);
  Item(ar, m_bSent);
  Item(ar, m_strJobKind);
  int allDay = m_bAllDay;
  Item(ar, allDay);
  // ResetForLoad set all-day to 0, so a stored 1 goes through SetAllDay and snaps the start and
  // finish just read to midnight.
  if (!storing) SetAllDay(allDay);
  Item(ar, m_clrBackground);
  Item(ar, m_clrDuration);
  Item(ar, m_clrForeground);

  int recurrence = m_bRecurrence;
  Item(ar, recurrence);
  if (recurrence) {
    uint32_t id = m_nRecurrenceId;
    COleDateTime date = m_dtRecurrenceDate;
    int clone = m_bRecurrenceClone;
    int exception = m_bRecurrenceException;
    Item(ar, id);
    date.Serialize(ar);
    Item(ar, clone);
    // The exception flag is in the stream only for an occurrence.
    if (clone) Item(ar, exception);
    if (storing) {
      if (!clone) {
        // A series record must carry its rule, written after its class name and schema header.
        if (!m_pRecurrence) throw CArchiveException("a recurring job has no recurrence rule to store");
        ar.WriteObjectHeader(m_pRecurrence->GetClassName(), m_pRecurrence->GetSchema());
        m_pRecurrence->Serialize(ar);
      }
    } else {
      if (!clone) {
        std::string name = ar.ReadObjectHeader();
        auto rule = CBCGPRecurrenceRuleRegistrator2::Create(name);
        // The header's class name chooses the rule class through the registrator; an unknown name
        // stops the load.
        if (!rule) throw CArchiveException("job carries an unknown recurrence rule: " + name);
        rule->Serialize(ar);
        // SetRecurrence clears the recurrence fields and replaces the interval just read with the
        // rule's. The stored values are therefore set again after it.
        SetRecurrence(std::move(rule));
      }
      m_bRecurrence = recurrence;
      m_nRecurrenceId = id;
      m_dtRecurrenceDate = date;
      m_bRecurrenceClone = clone;
      // A series record never keeps an exception flag.
      m_bRecurrenceException = clone ? exception : 0;
    }
  }
  // The dates were loaded straight into the members, bypassing SetInterval, so the texts are
  // rebuilt here.
  if (!storing) UpdateTimeStrings();

  if (storing) {
    // The list goes out as a count followed by one int per index, in list order.
    WriteArchiveCount(ar, m_lstImages.size());
    for (int index : m_lstImages) ar.WriteInt(index);
  } else {
    // The reserve takes the count that ReadArchiveCount returns, given four bytes per entry.
    size_t count = ReadArchiveCount(ar, sizeof(int32_t));
    m_lstImages.reserve(count);
    for (size_t i = 0; i < count; ++i) m_lstImages.push_back(ar.ReadInt());
  }
}

void CBCGPAppointmentDemo::Serialize(CArchive& ar) {
  // The two extra texts follow the whole base record, in this order, in both directions.
  CBCGPAppointment2::Serialize(ar);
  Item(ar, m_strExtraText1);
  Item(ar, m_strExtraText2);
}

}  // namespace tolv
