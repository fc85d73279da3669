#include "planner/AppointmentStorage.h"

#include <algorithm>

#include "planner/Appointment.h"
#include "planner/AppointmentProperties.h"
#include "planner/AppointmentSort.h"
#include "planner/RecurrenceRule.h"

namespace tolv {
namespace {

int MinuteOfDay(const COleDateTime& dt) { return dt.GetHour() * 60 + dt.GetMinute(); }

bool HasValidInterval(const CBCGPAppointment2& app) {
  return app.GetStart().GetStatus() == COleDateTime::valid &&
         app.GetFinish().GetStatus() == COleDateTime::valid;
}

bool SpansMidnight(const CBCGPAppointment2& app) {
  return !(app.GetStart().Midnight() == app.GetFinish().Midnight());
}

}  // namespace

CBCGPAppointmentStorage2::~CBCGPAppointmentStorage2() { RemoveAll(); }

const std::vector<CBCGPAppointment2*>* CBCGPAppointmentStorage2::GetDayList(int year, int dayOfYear) const {
  auto y = m_mapYears.find(year);
  if (y == m_mapYears.end()) return nullptr;
  auto d = y->second.find(dayOfYear);
  return d == y->second.end() ? nullptr : &d->second;
}

bool CBCGPAppointmentStorage2::Add(CBCGPAppointment2* app) {
  if (!app) return false;
  if (app->IsRecurrence() && AddRecurrence(app)) return true;
  if (!HasValidInterval(*app)) return false;

  const COleDateTime& start = app->GetStart();
  DayList& list = m_mapYears[start.GetYear()][start.GetDayOfYear()];
  const int startMinute = MinuteOfDay(start);
  const int finishMinute = MinuteOfDay(app->GetFinish());

  // After the last job with the same start and finish times; else before the first that starts
  // later; else at the end.
  auto pos = list.end();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (MinuteOfDay((*it)->GetStart()) == startMinute && MinuteOfDay((*it)->GetFinish()) == finishMinute) {
      pos = it.base();
      break;
    }
  }
  if (pos == list.end())
    pos = std::find_if(list.begin(), list.end(),
                       [&](const CBCGPAppointment2* a) { return MinuteOfDay(a->GetStart()) > startMinute; });
  list.insert(pos, app);

  if (SpansMidnight(*app)) {
    auto at = std::upper_bound(m_arrMultiDay.begin(), m_arrMultiDay.end(), app,
                               [](const CBCGPAppointment2* a, const CBCGPAppointment2* b) {
                                 return AppointmentSortsBefore(*a, *b);
                               });
    m_arrMultiDay.insert(at, app);
  }
  return true;
}

void CBCGPAppointmentStorage2::RemoveFromMultiDay(CBCGPAppointment2* app) {
  auto it = std::find(m_arrMultiDay.begin(), m_arrMultiDay.end(), app);
  if (it != m_arrMultiDay.end()) m_arrMultiDay.erase(it);
}

bool CBCGPAppointmentStorage2::Unfile(CBCGPAppointment2* app, const COleDateTime& filedStart) {
  auto year = m_mapYears.find(filedStart.GetYear());
  if (year == m_mapYears.end()) return false;
  auto day = year->second.find(filedStart.GetDayOfYear());
  if (day == year->second.end()) return false;
  auto it = std::find(day->second.begin(), day->second.end(), app);
  if (it == day->second.end()) return false;
  day->second.erase(it);
  if (day->second.empty()) year->second.erase(day);
  if (year->second.empty()) m_mapYears.erase(year);
  RemoveFromMultiDay(app);
  return true;
}

bool CBCGPAppointmentStorage2::Update(CBCGPAppointment2* app, const COleDateTime& previousStart, bool force) {
  if (!app) return false;
  if (app->IsRecurrence() && UpdateRecurrence(app)) return true;
  if (!HasValidInterval(*app)) return false;  // it stays filed where it was
  const COleDateTime filedStart = previousStart == COleDateTime() ? app->GetStart() : previousStart;
  if (!Unfile(app, filedStart)) {
    if (!force) return false;
    RemoveFromMultiDay(app);
  }
  return Add(app);
}

bool CBCGPAppointmentStorage2::Remove(CBCGPAppointment2* app) {
  if (!app) return false;
  if (app->IsRecurrence() && RemoveRecurrence(app)) return true;
  if (!Unfile(app, app->GetStart())) return false;
  if (m_bAutoDelete) delete app;
  return true;
}

bool CBCGPAppointmentStorage2::RemoveAll() {
  RemoveAllRecurrences();
  if (m_bAutoDelete)
    for (auto& [year, days] : m_mapYears)
      for (auto& [day, list] : days)
        for (CBCGPAppointment2* app : list) delete app;
  m_mapYears.clear();
  m_arrMultiDay.clear();
  return true;
}

void CBCGPAppointmentStorage2::Query(std::vector<CBCGPAppointment2*>& result, const COleDateTime& from,
                                     const COleDateTime& to) {
  result.clear();
  for (auto& [id, master] : m_mapRecurrence)
    if (CBCGPRecurrenceBaseRule2* rule = master->GetRecurrenceRule()) rule->Query(result, from, to);

  if (from.GetStatus() == COleDateTime::valid && to.GetStatus() == COleDateTime::valid) {
    const COleDateTime fromDay = from.Midnight(), toDay = to.Midnight();
    const int y1 = fromDay.GetYear(), d1 = fromDay.GetDayOfYear();
    const int y2 = toDay.GetYear(), d2 = toDay.GetDayOfYear();
    // Only the filed days inside the range are visited, however long the range.
    for (auto year = m_mapYears.lower_bound(y1); year != m_mapYears.end() && year->first <= y2; ++year) {
      const DayMap& days = year->second;
      for (auto day = year->first == y1 ? days.lower_bound(d1) : days.begin();
           day != days.end() && (year->first < y2 || day->first <= d2); ++day)
        result.insert(result.end(), day->second.begin(), day->second.end());
    }
    // Jobs that began on an earlier day and run into the range; those that end exactly as the
    // range's first day begins do not touch it.
    for (CBCGPAppointment2* app : m_arrMultiDay) {
      if (!(app->GetStart().Midnight() < fromDay)) break;
      const COleDateTime& finish = app->GetFinish();
      if (finish >= from && !(finish == fromDay && !app->IsAllDay())) result.push_back(app);
    }
  }
  if (!result.empty()) SortAppointments(result);
}

void CBCGPAppointmentStorage2::QueryAll(std::vector<CBCGPAppointment2*>& result) {
  for (auto& [year, days] : m_mapYears)
    for (auto& [day, list] : days) result.insert(result.end(), list.begin(), list.end());
  for (auto& [id, master] : m_mapRecurrence) result.push_back(master);
}

// --- Series of recurring jobs -------------------------------------------------------------------

CBCGPAppointment2* CBCGPAppointmentStorage2::GetRecurrence(uint32_t id) const {
  auto it = m_mapRecurrence.find(id);
  return it == m_mapRecurrence.end() ? nullptr : it->second;
}

bool CBCGPAppointmentStorage2::AddRecurrence(CBCGPAppointment2* app) {
  if (!app) return false;
  if (app->IsRecurrenceClone()) {
    CBCGPAppointment2* master = GetRecurrence(app->GetRecurrenceId());
    if (!master) return false;
    if (CBCGPRecurrenceBaseRule2* rule = master->GetRecurrenceRule()) {
      CBCGPAppointmentPropertyList2 props;
      app->GetProperties(props);
      rule->SetException(app->GetRecurrenceDate(), props);
    }
    delete app;
    return true;
  }
  uint32_t id = app->GetRecurrenceId();
  if (id == 0) {
    id = ++m_nLastRecurrenceId;
    app->SetRecurrenceId(id);
  } else if (id > m_nLastRecurrenceId) {
    m_nLastRecurrenceId = id;
  }
  CBCGPAppointment2*& slot = m_mapRecurrence[id];
  if (slot && slot != app && m_bAutoDelete) delete slot;
  slot = app;
  return true;
}

bool CBCGPAppointmentStorage2::UpdateRecurrence(CBCGPAppointment2* app) {
  if (app && app->IsRecurrenceClone()) {
    CBCGPAppointment2* master = GetRecurrence(app->GetRecurrenceId());
    if (master && master->GetRecurrenceRule()) {
      CBCGPAppointmentPropertyList2 props;
      app->GetProperties(props);
      master->GetRecurrenceRule()->SetException(app->GetRecurrenceDate(), props);
    }
  }
  return true;
}

bool CBCGPAppointmentStorage2::RemoveRecurrence(CBCGPAppointment2* app) {
  if (!app) return true;
  if (app->IsRecurrenceClone()) {
    CBCGPAppointment2* master = GetRecurrence(app->GetRecurrenceId());
    if (master && master->GetRecurrenceRule())
      master->GetRecurrenceRule()->RemoveOccurrence(app->GetRecurrenceDate());
    delete app;
    return true;
  }
  auto it = m_mapRecurrence.find(app->GetRecurrenceId());
  if (it != m_mapRecurrence.end()) {
    if (m_bAutoDelete) delete it->second;
    m_mapRecurrence.erase(it);
  }
  return true;
}

bool CBCGPAppointmentStorage2::RemoveAllRecurrences() {
  if (m_bAutoDelete)
    for (auto& [id, master] : m_mapRecurrence) delete master;
  m_mapRecurrence.clear();
  return true;
}

}  // namespace tolv
