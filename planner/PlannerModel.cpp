/*
 * Drives the planner: one CPlannerModel owns the job storage, one view per type 0 to 3, and two
 * lists of job pointers. m_arQueryApps holds the jobs of the current view's range, and m_lstSelect
 * holds the selected subset of them. Every change goes through the storage, and QueryAppointments
 * refills the query list for the view's range. Recurrence clones in that list belong to the model
 * and are deleted when it is cleared, so the selection is dropped before every re-query. Window
 * work and file work go through IPlannerHost, and a parent is told of changes and may veto them
 * while Notify() holds.
 */
#include "planner/PlannerModel.h"

#include <algorithm>
#include <filesystem>

#include "planner/AppointmentSort.h"
#include "planner/PlannerClipboard.h"
#include "planner/PlannerTime.h"

namespace tolv {
namespace {
// The first day of the week shared by every planner, stored as value + 1 (0: not set yet).
int s_nFirstDayOfWeek = 0;

const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

// A default-constructed date stands for "no date", as in LoadAppointments.
bool IsZero(const COleDateTime& d) { return d == COleDateTime(); }

// Shifted dates keep whole seconds, so a moved job compares equal to the time it was put at.
COleDateTime ToSecond(const COleDateTime& d) {
  // Rebuilding from the date's parts drops any fraction below a second.
  return COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute(), d.GetSecond());
}
}  // namespace

// Errors land in ec, so no exception leaves here. The result is false when the path is not a
// regular file or removal fails.
bool IPlannerHost::DeleteJobFile(const std::string& path) {
  std::error_code ec;
  // Only a file goes: a path that names a folder is never removed.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  return std::filesystem::remove(path, ec);
}

// A null host is replaced by m_nullHost, so m_pHost is never null. All four views exist before the
// shared first day of the week is reset and the current view is activated, dated to now and given
// its default selection.
CPlannerModel::CPlannerModel(IPlannerHost* host, ViewFactory makeView)
    : m_pHost(host ? host : &m_nullHost),
      m_pStorage(std::make_unique<CBCGPAppointmentStorage2>()),
      m_pClockIcons(std::make_unique<CBCGPPlannerClockIcons>()) {
  // Without a factory, the standard views are made.
  if (!makeView) makeView = MakePlannerView;
  for (int type = 0; type < 4; ++type) m_views[static_cast<size_t>(type)] = makeView(type);
  // Each new model resets the first day of the week that every planner shares.
  ResetFirstDayOfWeek(DefaultFirstDayOfWeek());
  m_pCurrentView = m_views[static_cast<size_t>(m_nType)].get();
  m_pCurrentView->OnActivate(this, nullptr);
  m_pCurrentView->SetDate(COleDateTime::GetCurrentTime());
  DefaultSelection(*m_pCurrentView);
}

CPlannerModel::~CPlannerModel() {
  m_arQueryApps.clear();
  m_lstSelect.clear();
  // Only the active view is deactivated. The others were deactivated when SetType left them.
  if (m_pCurrentView) m_pCurrentView->OnDeactivate();
}

void CPlannerModel::SetHost(IPlannerHost* host) { m_pHost = host ? host : &m_nullHost; }

// --- window ----------------------------------------------------------------------------------

void CPlannerModel::SetClientRect(const RECT& rect) {
  m_rectClient = rect;
  AdjustLayout(true);
}

void CPlannerModel::AdjustLayout(bool redraw) { m_pCurrentView->AdjustLayout(redraw); }

void CPlannerModel::Redraw() { m_pHost->Redraw(); }

void CPlannerModel::Draw(IPlannerCanvas& canvas) { m_pCurrentView->OnPaint(canvas); }

// --- type and dates --------------------------------------------------------------------------

void CPlannerModel::DefaultSelection(CBCGPPlannerView2& view) {
  // The working minute is rounded down to the time-scale step. With a first working time of 8:45
  // and a step of 10, the empty selection sits at 8:40 on the view's first day.
  int step = MinutesPerTimeScale(m_nTimeScale);
  COleDateTime start = view.GetDateStart().Midnight() +
                       COleDateTimeSpan(0, GetFirstWorkingHour(), GetFirstWorkingMinute() / step * step, 0);
  view.SetSelection(start, start, false);
}

CBCGPPlannerView2* CPlannerModel::GetView(int type) const {
  if (type < 0 || type > 3) return nullptr;
  return m_views[static_cast<size_t>(type)].get();
}

void CPlannerModel::SetType(int type, bool redraw) {
  // Out-of-range types and the current type change nothing and notify no one.
  if (type < 0 || type > 3 || type == m_nType) return;
  // The selected jobs and the old selection and date are taken before the switch, because
  // deactivation and the new view's activation may change them.
  std::vector<CBCGPAppointment2*> selected = m_lstSelect;
  CBCGPPlannerView2* old = m_pCurrentView;
  COleDateTime selStart = old->GetSelectionStart(), selEnd = old->GetSelectionEnd();
  COleDateTime date = old->GetDate();
  const int oldType = m_nType;
  old->OnDeactivate();
  m_nType = type;
  m_pCurrentView = m_views[static_cast<size_t>(type)].get();
  m_pCurrentView->OnActivate(this, old);
  // The work week picks its own selection when it becomes active (Monday's first working row).
  const COleDateTime activeStart = m_pCurrentView->GetSelectionStart();
  const COleDateTime activeEnd = m_pCurrentView->GetSelectionEnd();
  m_pCurrentView->SetDate(date);
  // The week and month views keep the days the former view had selected, cut to their page.
  if (type >= kPlannerWeek) m_pCurrentView->SetSelection(selStart, selEnd, false);
  if (type <= kPlannerWorkWeek) {
    bool inside = m_pCurrentView->GetDateStart() <= selStart && selEnd <= m_pCurrentView->GetDateEnd();
    // Coming from week or month, or with the old selection outside the new page, the day views
    // fall back to the default selection. Otherwise the work week keeps its own pick, and the day
    // view keeps the old selection.
    if (oldType >= kPlannerWeek || !inside)
      DefaultSelection(*m_pCurrentView);
    else if (type == kPlannerWorkWeek)
      m_pCurrentView->SetSelection(activeStart, activeEnd, false);
    else
      m_pCurrentView->SetSelection(selStart, selEnd, false);
  }
  // Only jobs still in the query list are selected again.
  RestoreSelection(selected, false);
  if (redraw) Redraw();
  if (Notify()) m_pParent->OnTypeChanged(oldType, type);
}

void CPlannerModel::SetDateInterval(const COleDateTime& start, const COleDateTime& end, bool redraw) {
  // Days are counted between midnights, inclusive. Adding 0.5 before truncating absorbs a fraction
  // from a clock change. Monday 3 March to Sunday 9 March gives 6.0 plus 1, so 7.
  COleDateTime a = std::min(start, end).Midnight(), b = std::max(start, end).Midnight();
  const int days = static_cast<int>((b - a).GetTotalDays() + 0.5) + 1;
  // GetDayOfWeek counts from 1, while the stored first day counts from 0.
  const int firstWeekday = GetFirstDayOfWeek() + 1;
  if (days == 7 && a.GetDayOfWeek() == firstWeekday) {
    SetType(kPlannerWeek, false);
    m_pCurrentView->SetDate(StartOfWeek(a, 2) < a ? StartOfWeek(a, 2) + COleDateTimeSpan(7, 0, 0, 0)
                                                  : StartOfWeek(a, 2));
  } else if (days >= 7) {
    SetType(kPlannerMonth, false);
    if (m_pCurrentView->SetDateInterval(a, b))
      m_pCurrentView->SetSelection(a, b, false);
    else
      m_pCurrentView->SetDate(a + COleDateTimeSpan(days / 2, 0, 0, 0));
  } else {
    const int oldType = m_nType;
    // The old selection is read before SetType replaces the view.
    COleDateTime selStart = GetSelectionStart(), selEnd = GetSelectionEnd();
    SetType(kPlannerDay, false);
    m_pCurrentView->SetDateInterval(a, b);
    // From a day-type view, the selection keeps its time of day and length on the new first day,
    // unless it would run past the interval's end.
    if (oldType <= kPlannerWorkWeek) {
      COleDateTimeSpan offset = selStart - selStart.Midnight(), length = selEnd - selStart;
      COleDateTime s = m_pCurrentView->GetDate() + offset;
      if (s + length > m_pCurrentView->GetDateEnd())
        DefaultSelection(*m_pCurrentView);
      else
        m_pCurrentView->SetSelection(s, s + length, false);
    } else {
      DefaultSelection(*m_pCurrentView);
    }
  }
  if (redraw) Redraw();
  // Listeners hear of the change even when the shown dates stayed the same.
  OnDateChanged();
}

void CPlannerModel::SetDate(const COleDateTime& date, bool redraw) {
  const COleDateTime day = date.Midnight();
  CBCGPPlannerView2& view = *m_pCurrentView;
  // The day is compared at midnight, so another time on the current day changes nothing and sends
  // no notice.
  if (day == view.GetDate()) return;
  const bool inside = view.GetDateStart() <= day && day <= view.GetDateEnd();
  const COleDateTime weekStart = view.GetDateStart().Midnight();
  // A day in the shown week that falls outside the work week's page, such as its Saturday, leaves
  // everything in place but still notifies.
  if (m_nType == kPlannerWorkWeek && !inside && weekStart <= day && day < weekStart + COleDateTimeSpan(7, 0, 0, 0)) {
    // The shown week's Saturday or Sunday: the week, its current day and selection all stay.
    if (redraw) Redraw();
    OnDateChanged();
    return;
  }
  // Within the same multi-day page, only the current day moves. A 9:00 to 10:00 selection on
  // Tuesday becomes 9:00 to 10:00 on Thursday.
  if (inside && view.GetFirstDayOfPage(day) == view.GetDateStart().Midnight() &&
      view.GetVisibleDayCount() > 1) {
    // Only the current day moves: the page stays.
    COleDateTimeSpan offset = view.GetSelectionStart() - view.GetSelectionStart().Midnight();
    COleDateTimeSpan length = view.GetSelectionEnd() - view.GetSelectionStart();
    // Clearing first stops the re-query from leaving selected pointers to jobs it may have
    // replaced.
    ClearSelection(false);
    view.SetDate(view.GetDateStart());  // keeps the page, re-queries
    view.SetSelection(day + offset, day + offset + length, false);
    view.SetCurrentDay(day);
  } else {
    // Offset and length are taken before SetDate moves the selection.
    COleDateTimeSpan offset = view.GetSelectionStart() - view.GetSelectionStart().Midnight();
    COleDateTimeSpan length = view.GetSelectionEnd() - view.GetSelectionStart();
    view.SetDate(day);
    // Another week's weekend: the work week shows that week from its Monday.
    if (m_nType == kPlannerWorkWeek && view.GetDateEnd() < day) view.SetCurrentDay(view.GetDateStart());
    if (m_nType <= kPlannerWorkWeek) {
      COleDateTime s = view.GetDate() + offset;
      // The carried selection is kept only when it fits inside the new page.
      if (s < view.GetDateStart() || s + length > view.GetDateEnd())
        DefaultSelection(view);
      else
        view.SetSelection(s, s + length, false);
    }
  }
  if (redraw) Redraw();
  OnDateChanged();
}

void CPlannerModel::SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw) {
  m_pCurrentView->SetSelection(start, end, redraw);
}

void CPlannerModel::OnDateChanged() {
  if (Notify()) m_pParent->OnDateChanged();
}

// --- settings --------------------------------------------------------------------------------

void CPlannerModel::SetWorkingHours(int first, int last, bool redraw) {
  SetWorkingHoursEx(static_cast<double>(first), static_cast<double>(last), redraw);
}

void CPlannerModel::SetWorkingHoursEx(double first, double last, bool redraw) {
  // Equal hours do nothing. Doubles let a working day start on a fraction of an hour.
  if (first == m_dFirstWorkingHour && last == m_dLastWorkingHour) return;
  m_dFirstWorkingHour = first;
  m_dLastWorkingHour = last;
  AdjustLayout(redraw);
}

int CPlannerModel::GetFirstWorkingMinute() const { return WorkingMinuteOf(m_dFirstWorkingHour); }

void CPlannerModel::SetTimeScale(int index, bool redraw) {
  if (index == m_nTimeScale) return;
  m_nTimeScale = index;
  AdjustLayout(redraw);
}

// Unset, the week starts on day 1.
int CPlannerModel::GetFirstDayOfWeek() { return s_nFirstDayOfWeek ? s_nFirstDayOfWeek - 1 : 1; }

// Out-of-range days are clamped, so 9 is stored as 6 + 1.
void CPlannerModel::ResetFirstDayOfWeek(int day) { s_nFirstDayOfWeek = std::clamp(day, 0, 6) + 1; }

void CPlannerModel::SetFirstDayOfWeek(int day) {
  // Unlike ResetFirstDayOfWeek, out-of-range days are ignored here rather than clamped.
  if (day < 0 || day > 6 || day == GetFirstDayOfWeek()) return;
  ResetFirstDayOfWeek(day);
  // The date is taken before the page is reworked, so the view can be returned to it.
  COleDateTime date = GetDate();
  // The page is worked out again for the new week start; the month view keeps a page holding
  // its date, so its weeks are laid anew over the days it shows.
  if (m_nType == kPlannerMonth) m_pCurrentView->SetDateInterval(GetDateStart(), GetDateEnd());
  m_pCurrentView->SetDate(date);
  OnDateChanged();
}

void CPlannerModel::SetReadOnly(bool readOnly) {
  m_bReadOnly = readOnly;
  // Without a window there is nothing to repaint.
  if (m_pHost->HasWindow()) Redraw();
}

void CPlannerModel::SetBackgroundColor(COLORREF colour, bool redraw) {
  if (colour == m_clrBackground) return;
  m_clrBackground = colour;
  if (redraw) Redraw();
}

void CPlannerModel::SetClockIcons(std::unique_ptr<CBCGPPlannerClockIcons> icons) {
  // A null set is replaced by a default one, so m_pClockIcons is never null.
  m_pClockIcons = icons ? std::move(icons) : std::make_unique<CBCGPPlannerClockIcons>();
  AdjustLayout(true);
}

void CPlannerModel::SetWeekendCompressed(bool compressed) {
  m_pCurrentView->SetCompressWeekend(compressed);
  // Listeners are told only when the first day of the week is not 1.
  if (GetFirstDayOfWeek() != 1) OnDateChanged();
}

// --- appointments ----------------------------------------------------------------------------

void CPlannerModel::LayoutAfterChange(const CBCGPAppointment2* app, bool redraw) {
  // Without redraw, no layout is done at all. The next AdjustLayout or paint catches up.
  if (!redraw) return;
  (void)app;  // the base layout re-arranges the whole view either way
  AdjustLayout(true);
}

bool CPlannerModel::AddAppointment(CBCGPAppointment2* app, bool query, bool redraw) {
  if (!app) return false;
  // The parent's veto comes before the storage sees the job. LoadAppointments deletes a job that
  // is refused here.
  if (Notify() && m_pParent->OnAddAppointment(*app) == -1) return false;
  if (!m_pStorage->Add(app)) return false;
  if (query) QueryAppointments();
  LayoutAfterChange(app, redraw);
  return true;
}

bool CPlannerModel::UpdateAppointment(CBCGPAppointment2* app, const COleDateTime& previousStart, bool query,
                                      bool redraw) {
  if (!app) return false;
  // The parent may refuse before the storage changes. Once the storage accepts, the parent hears
  // of the update.
  if (Notify() && m_pParent->OnBeforeUpdateAppointment(*app) == -1) return false;
  if (!m_pStorage->Update(app, previousStart)) return false;
  // A clone may be deleted by the re-query that follows, so with query set the parent gets nullptr
  // instead of it.
  if (Notify()) m_pParent->OnUpdateAppointment(app->IsRecurrenceClone() && query ? nullptr : app);
  if (query)
    QueryAppointments();
  else
    SortAppointments(m_arQueryApps);
  LayoutAfterChange(app, redraw);
  return true;
}

void CPlannerModel::ForgetAppointment(CBCGPAppointment2* app) {
  // Every copy of the pointer leaves both lists.
  std::erase(m_arQueryApps, app);
  std::erase(m_lstSelect, app);
}

bool CPlannerModel::RemoveAppointment(CBCGPAppointment2* app, bool query, bool redraw) {
  if (!app) return false;
  if (Notify() && m_pParent->OnRemoveAppointment(*app) == -1) return false;
  // The pointer leaves both lists before the storage removal, so neither list holds it once the
  // storage has let it go.
  ForgetAppointment(app);
  if (!m_pStorage->Remove(app)) return false;
  if (query) QueryAppointments();
  LayoutAfterChange(nullptr, redraw);
  return true;
}

int CPlannerModel::RemoveSelectedAppointments(bool query, bool redraw) {
  // Returns the number of jobs removed. An empty selection does nothing and asks nothing.
  if (m_lstSelect.empty()) return 0;
  // A sent job stays, and so does the rest of the selection: nothing is half done.
  for (CBCGPAppointment2* app : m_lstSelect)
    if (app->IsSent()) {
      m_pHost->ShowMessage("No se puede borrar si ya fué enviado a la maquina");
      return 0;
    }
  // Only with query set is the user asked, and only then are the job's files deleted.
  if (query && !m_pHost->ConfirmRemoval(GetSelectedCount())) return 0;
  const std::vector<CBCGPAppointment2*> selected = m_lstSelect;
  const PlannerJobFolders folders = m_pHost->JobFolders();
  int removed = 0;
  bool filesGone = false;
  for (CBCGPAppointment2* app : selected) {
    // The parent may keep the job: it is asked before any of its files is touched.
    if (Notify() && m_pParent->OnRemoveAppointment(*app) == -1) continue;
    if (query) {
      // The machine copy must go. If it cannot, the loop stops, and jobs removed before it stay
      // removed. The operator and client copies are removed when named, whatever the outcome.
      std::optional<JobFileSet> files = JobFilesToDelete(*app, folders);
      if (!files || !m_pHost->DeleteJobFile(files->machineCopy)) {
        m_pHost->ShowMessage("No pudo borrar el apunte");
        break;
      }
      if (!files->operatorCopy.empty()) m_pHost->DeleteJobFile(files->operatorCopy);
      if (!files->clientCopy.empty()) m_pHost->DeleteJobFile(files->clientCopy);
      filesGone = true;
    }
    std::replace(m_arQueryApps.begin(), m_arQueryApps.end(), app, static_cast<CBCGPAppointment2*>(nullptr));
    std::erase(m_lstSelect, app);
    m_pStorage->Remove(app);
    ++removed;
  }
  // Pending jobs are rebuilt once, only if some file was deleted.
  if (filesGone) m_pHost->RebuildPendingJobs();
  // The selection never names a removed job, also when the removal stopped early.
  ClearSelection(false);
  std::erase(m_arQueryApps, nullptr);
  if (query) QueryAppointments();
  LayoutAfterChange(nullptr, redraw);
  // The preview pane shows the selected job: a removed one must leave it now, not at its next paint.
  if (removed > 0) m_pHost->InvalidatePreview();
  return removed;
}

bool CPlannerModel::RemoveAllAppointments(bool redraw) {
  // Lists and host are reset even when the storage was already empty. False then means nothing was
  // removed.
  const bool wasEmpty = m_pStorage->IsEmpty();
  const bool hadSelection = !m_lstSelect.empty();
  m_arQueryApps.clear();
  m_lstSelect.clear();
  if (hadSelection) m_pHost->InvalidatePreview();
  // The printer lets go of its jobs before the storage drops them.
  if (m_pPrinter) m_pPrinter->ReleaseAppointments();  // it collected some of the jobs going
  m_pStorage->RemoveAll();
  m_pHost->OnJobsQueried();
  if (wasEmpty) return false;
  AdjustLayout(redraw);
  if (Notify()) m_pParent->OnRemoveAllAppointments();
  return true;
}

void CPlannerModel::QueryAppointments() {
  // The selection goes first, because ClearQuery deletes clones it may name.
  ClearSelection(false);
  ClearQuery();
  m_pStorage->Query(m_arQueryApps, m_pCurrentView->GetDateStart(), m_pCurrentView->GetDateEnd());
  m_pHost->OnJobsQueried();
}

void CPlannerModel::ClearQuery() {
  for (CBCGPAppointment2* app : m_arQueryApps)
    if (app && app->IsRecurrenceClone()) delete app;
  m_arQueryApps.clear();
}

// --- selection -------------------------------------------------------------------------------

bool CPlannerModel::IsSelected(const CBCGPAppointment2* app) const {
  return std::find(m_lstSelect.begin(), m_lstSelect.end(), app) != m_lstSelect.end();
}

void CPlannerModel::ClearSelection(bool redraw) {
  if (m_lstSelect.empty()) return;
  // Each job's own selected flag is reset along with the list.
  for (CBCGPAppointment2* app : m_lstSelect) app->SetSelected(0);
  m_lstSelect.clear();
  if (redraw) Redraw();
}

void CPlannerModel::SelectAppointment(CBCGPAppointment2* app, bool select, bool redraw) {
  if (!app) return;
  const size_t before = m_lstSelect.size();
  if (select) {
    // A job already selected is not added twice. Deselecting resets the flag even when the job was
    // not in the list.
    if (!IsSelected(app)) {
      app->SetSelected(1);
      m_lstSelect.push_back(app);
    }
  } else {
    app->SetSelected(0);
    std::erase(m_lstSelect, app);
  }
  // A repaint happens only when the list really grew or shrank.
  if (redraw && before != m_lstSelect.size()) Redraw();
}

void CPlannerModel::RestoreSelection(const std::vector<CBCGPAppointment2*>& list, bool redraw) {
  ClearSelection(false);
  // The new selection follows the order of the query list. Jobs missing from it stay unselected.
  for (CBCGPAppointment2* app : m_arQueryApps)
    if (app && std::find(list.begin(), list.end(), app) != list.end()) SelectAppointment(app, true, false);
  if (redraw) Redraw();
}

// --- clipboard -------------------------------------------------------------------------------

std::vector<uint8_t> CPlannerModel::CopySelectionBytes() const { return WritePlannerClipboard(m_lstSelect); }

int CPlannerModel::LoadAppointments(std::span<const uint8_t> bytes, const COleDateTime& date) {
  // Refused or empty data returns 0 and changes nothing.
  ClipboardRead read = ReadPlannerClipboard(bytes);
  if (read.jobs.empty()) return 0;
  // A single job dropped on a date is moved. Day views align its start down to the hour, and week
  // and month views align it to midnight. A job at 10:25 to 11:25 dropped at 14:00 in the day view
  // moves by 4 hours, to 14:25 to 15:25.
  if (!IsZero(date) && read.jobs.size() == 1) {
    CBCGPAppointment2& job = *read.jobs.front();
    COleDateTime earliest = job.GetStart();
    earliest = m_nType <= kPlannerWorkWeek
                   ? earliest.Midnight() + COleDateTimeSpan(0, earliest.GetHour(), 0, 0)
                   : earliest.Midnight();
    COleDateTimeSpan span = date - earliest;
    // Only unsent "maquinas" jobs move, and the host is told of each move.
    if (job.GetJobKind() == "maquinas" && !job.IsSent()) {
      job.SetInterval(ToSecond(job.GetStart() + span), ToSecond(job.GetFinish() + span));
      m_pHost->OnJobMoved(job);
    }
  }
  int added = 0;
  for (auto& job : read.jobs) {
    // The clone mark is cleared, so the pasted copy is kept as a job of its own and is not deleted
    // with the query list.
    if (job->IsRecurrenceClone()) job->SetRecurrenceClone(0, COleDateTime());
    CBCGPAppointment2* raw = job.release();
    if (AddAppointment(raw, false, false))
      ++added;
    else
      delete raw;
  }
  // The storage has grown, so the view is queried and laid out once after all jobs are added.
  ClearSelection(false);
  QueryAppointments();
  AdjustLayout(true);
  return added;
}

// --- keyboard and mouse ----------------------------------------------------------------------

void CPlannerModel::OnKeyDown(int key, int repeat, int flags) {
  const COleDateTime date = GetDate();
  m_nKeyFlags = flags;
  // Tab cycles the selection only when the view did not take the key. With none selected, the
  // first queried job is selected. With one, the next job is selected, or none after the last.
  // With several, only the last one selected stays.
  if (!m_pCurrentView->OnKeyDown(key) && key == kKeyTab && !m_arQueryApps.empty()) {
    if (m_lstSelect.empty()) {
      SelectAppointment(m_arQueryApps.front(), true, false);
    } else if (m_lstSelect.size() == 1) {
      auto it = std::find(m_arQueryApps.begin(), m_arQueryApps.end(), m_lstSelect.front());
      CBCGPAppointment2* next = it == m_arQueryApps.end() || it + 1 == m_arQueryApps.end() ? nullptr : *(it + 1);
      ClearSelection(false);
      if (next) SelectAppointment(next, true, false);
    } else {
      CBCGPAppointment2* last = m_lstSelect.back();
      ClearSelection(false);
      SelectAppointment(last, true, false);
    }
    Redraw();
  }
  // The date is compared with the one before the key, so the view's own date keys also notify.
  if (GetDate() != date) OnDateChanged();
  // The parent gets every key, handled or not.
  if (Notify()) m_pParent->OnKeyDown(key, repeat, flags);
}

bool CPlannerModel::OnLButtonDown(int flags, POINT point) {
  const int hit = HitTest(point);
  if (hit == kHitUpArrow || hit == kHitDownArrow) {
    // A nonzero answer from the parent consumes the arrow click.
    if (Notify() && m_pParent->OnIconUpDownClick(hit) != 0) return false;
    // In week and month views, the down arrow opens the day view on the clicked day, or keeps the
    // date when the point gives none.
    if (hit == kHitDownArrow && m_nType >= kPlannerWeek) {
      COleDateTime day = GetDateFromPoint(point);
      SetType(kPlannerDay, false);
      if (!IsZero(day)) SetDate(day, false);
      Redraw();
      return false;
    }
  }
  const COleDateTime date = GetDate();
  // The return value tells the host whether to capture the mouse.
  bool capture = m_pCurrentView->OnLButtonDown(flags, point);
  if (capture) m_pCurrentView->StartCapture(flags, point, hit);
  if (GetDate() != date) OnDateChanged();
  return capture;
}

void CPlannerModel::OnLButtonUp(int, POINT) {
  CBCGPPlannerView2& view = *m_pCurrentView;
  if (!view.IsCaptured()) return;
  if (view.IsResizing()) view.FinishResize();
  view.StopCapture();
  COleDateTime first = view.GetCaptureStart(), last = view.GetCaptureCurrent();
  // A drag that selected jobs, or that ends where it began, reports no interval.
  if (GetSelectedCount() > 0 || first == last) return;
  if (last < first) std::swap(first, last);
  // In the day views, the end gains one cell. A drag over the 9:00 and 9:30 cells with a 30-minute
  // span reports 9:00 to 10:00.
  if (m_nType <= kPlannerWorkWeek) last = last + view.GetMinimumSpan();
  if (Notify()) m_pParent->OnSelectTimeInterval(first, last);
}

void CPlannerModel::OnMouseMove(int flags, POINT point) {
  // A repaint happens only when the view reports a change.
  if (m_pCurrentView->OnMouseMove(flags, point)) Redraw();
}

void CPlannerModel::OnLButtonDblClk(int flags, POINT point) {
  if (Notify()) m_pParent->OnLButtonDblClk(flags, point.x, point.y);
}

void CPlannerModel::OnRButtonDown(int flags, POINT point) {
  // A repaint happens only when the view reports a change.
  if (m_pCurrentView->OnRButtonDown(flags, point)) Redraw();
}

void CPlannerModel::OnMouseWheel(int delta) { m_pCurrentView->OnMouseWheel(delta); }

void CPlannerModel::OnVScroll(int position) { m_pCurrentView->OnVScroll(position); }

}  // namespace tolv

namespace tolv {

void CPlannerModel::OnTimeChange() {
  // The view updates for the new time, and the model then repaints.
  m_pCurrentView->OnTimeChange();
  Redraw();
}

std::string CPlannerModel::ToolTipAt(POINT point, bool forAll) const {
  // No text is given when tooltips are off, no job is under the point, or the point is outside the
  // job's tool rectangles.
  if (!m_bToolTips) return {};
  const CBCGPAppointment2* app = GetAppointmentFromPoint(point);
  if (!app) return {};
  for (const RECT& tool : app->ToolRects(*m_pCurrentView, forAll)) {
    if (!tool.Contains(point)) continue;
    std::string text = app->GetDisplayText();
    // The text is cut to 256 bytes.
    if (text.size() > 256) text.resize(256);
    return text;
  }
  return {};
}

}  // namespace tolv
