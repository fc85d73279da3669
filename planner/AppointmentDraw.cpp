// Drawing parts, hit tests and in-place editing of a job record.
#include "planner/Appointment.h"

namespace tolv {
namespace {

bool IsZeroDate(const COleDateTime& date) { return date == COleDateTime(); }

template <class Part>
Part* PartFor(const CAppointmentPartMap2<Part>& parts, const COleDateTime& date) {
  if (IsZeroDate(date) || parts.IsEmpty()) return nullptr;
  return parts.Find(date.Midnight());
}

// Files the rectangle a layout gives the record on one date, joining the finish day to the day
// before it when the record ends exactly at midnight.
template <class Part>
void SetPartRect(CAppointmentPartMap2<Part>& parts, RECT& onePiece, const CBCGPAppointment2& app,
                 const RECT& rect, const COleDateTime& when) {
  const COleDateTime startDay = app.GetStart().Midnight();
  const COleDateTime finishDay = app.GetFinish().Midnight();
  if (IsZeroDate(when) || startDay == finishDay) {
    onePiece = rect;
    return;
  }
  const COleDateTime date = when.Midnight();
  const COleDateTimeSpan oneDay(1, 0, 0, 0);
  const bool first = parts.IsEmpty();
  const bool startsHere = date == startDay;
  bool endsHere = date == finishDay;
  Part* part = nullptr;
  const bool endsAtMidnight = !app.IsAllDay() && app.GetFinish() == finishDay;
  if (endsAtMidnight && (date == finishDay || date + oneDay == finishDay)) {
    endsHere = true;
    if (!first) {
      COleDateTime partDate = date;
      if (date == finishDay)
        partDate = date - oneDay;
      else
        parts.Add(date, rect);
      part = parts.Find(partDate);
      if (part) parts.Add(partDate + oneDay, RECT(part->m_rect));
    } else {
      parts.Add(date, rect);
      part = parts.Find(date);
    }
  } else {
    parts.Add(date, rect);
    part = parts.Find(date);
  }
  if (!part) return;
  if (first) {
    if (!startsHere) part->m_nEnds &= ~kPartHoldsStart;
    if (endsHere) part->m_nEnds |= kPartHoldsFinish;
  } else if (endsHere) {
    part->m_nEnds |= kPartHoldsFinish;
  } else {
    part->m_nEnds &= ~kPartHoldsFinish;
  }
}
}  // namespace

// --- Drawing ------------------------------------------------------------------------------------

namespace {
// Hands each visible part to `draw`; false when the record has no parts (it is one piece).
template <class Part, class Draw>
bool DrawVisibleParts(const CAppointmentPartMap2<Part>& parts, Draw draw) {
  if (parts.IsEmpty()) return false;
  for (const auto& entry : parts.Entries())
    if (entry.part->m_bVisible) draw(*entry.part);
  return true;
}
}  // namespace

void CBCGPAppointment2::Draw(CAppointmentPainter& view) {
  if (DrawVisibleParts(m_partsScreen, [&](CAppointmentPartEx2& part) { view.DrawAppointment(*this, part); }))
    return;
  if (!m_bVisible || m_rect.IsEmpty()) return;
  CAppointmentPartEx2 whole;
  whole.m_rect = m_rect;
  whole.m_nEnds = kPartHoldsStart | kPartHoldsFinish;
  whole.m_bVisible = 1;
  whole.m_bCutOff = m_bCutOff;
  whole.m_rectEdit = m_rectEdit;
  whole.m_rectText = m_rectText;
  view.DrawAppointment(*this, whole);
  m_bCutOff = whole.m_bCutOff;
  m_rectEdit = whole.m_rectEdit;
  m_rectText = whole.m_rectText;
}

void CBCGPAppointment2::Draw(CAppointmentPainter& view, const COleDateTime& date) {
  if (IsZeroDate(date) || m_partsScreen.IsEmpty()) {
    Draw(view);
    return;
  }
  if (CAppointmentPartEx2* part = m_partsScreen.Find(date.Midnight()); part && part->m_bVisible)
    view.DrawAppointment(*this, *part);
}

void CBCGPAppointment2::DrawForPrinter() {
  if (!m_pPrinter) return;
  if (DrawVisibleParts(m_partsPrint, [&](CAppointmentPart2& part) { m_pPrinter->PrintAppointment(*this, part); }))
    return;
  if (!m_bVisiblePrint || m_rectPrint.IsEmpty()) return;
  CAppointmentPart2 whole;
  whole.m_rect = m_rectPrint;
  whole.m_nEnds = kPartHoldsStart | kPartHoldsFinish;
  whole.m_bVisible = 1;
  m_pPrinter->PrintAppointment(*this, whole);
}

// --- Per-date state -----------------------------------------------------------------------------

bool CBCGPAppointment2::IsVisible(const COleDateTime& date) const {
  auto* p = PartFor(m_partsScreen, date);
  return p ? p->m_bVisible != 0 : m_bVisible != 0;
}
void CBCGPAppointment2::SetVisible(bool visible, const COleDateTime& date) {
  if (auto* p = PartFor(m_partsScreen, date)) p->m_bVisible = visible; else m_bVisible = visible;
}
bool CBCGPAppointment2::IsPrintVisible(const COleDateTime& date) const {
  auto* p = PartFor(m_partsPrint, date);
  return p ? p->m_bVisible != 0 : m_bVisiblePrint != 0;
}
void CBCGPAppointment2::SetPrintVisible(bool visible, const COleDateTime& date) {
  if (auto* p = PartFor(m_partsPrint, date)) p->m_bVisible = visible; else m_bVisiblePrint = visible;
}
bool CBCGPAppointment2::IsCutOff(const COleDateTime& date) const {
  auto* p = PartFor(m_partsScreen, date);
  return p ? p->m_bCutOff != 0 : m_bCutOff != 0;
}
RECT CBCGPAppointment2::GetRect(const COleDateTime& date) const {
  auto* p = PartFor(m_partsScreen, date);
  return p ? p->m_rect : m_rect;
}
RECT CBCGPAppointment2::GetEditRect(const COleDateTime& date) const {
  auto* p = PartFor(m_partsScreen, date);
  return p ? p->m_rectEdit : m_rectEdit;
}
RECT CBCGPAppointment2::GetTextRect(const COleDateTime& date) const {
  auto* p = PartFor(m_partsScreen, date);
  return p ? p->m_rectText : m_rectText;
}
RECT CBCGPAppointment2::GetPrintRect(const COleDateTime& date) const {
  auto* p = PartFor(m_partsPrint, date);
  return p ? p->m_rect : m_rectPrint;
}

void CBCGPAppointment2::SetRect(const RECT& rect, const COleDateTime& date) {
  SetPartRect(m_partsScreen, m_rect, *this, rect, date);
}
void CBCGPAppointment2::SetPrintRect(const RECT& rect, const COleDateTime& date) {
  SetPartRect(m_partsPrint, m_rectPrint, *this, rect, date);
}

void CBCGPAppointment2::ResetDraw() {
  m_rect = m_rectEdit = m_rectText = RECT{};
  m_bVisible = 0;
  m_bCutOff = 0;
  m_partsScreen.RemoveAll();
}
void CBCGPAppointment2::ResetPrint() {
  m_rectPrint = RECT{};
  m_bVisiblePrint = 0;
  m_partsPrint.RemoveAll();
}

// --- Hit tests ----------------------------------------------------------------------------------

namespace {
// Asks `test` about each visible screen part in turn (or the one-piece rectangle, which holds both
// ends) and answers the first hit.
template <class Test>
int FirstPartHit(const CBCGPAppointment2& app, Test test) {
  if (!app.m_partsScreen.IsEmpty()) {
    for (const auto& entry : app.m_partsScreen.Entries())
      if (entry.part->m_bVisible)
        if (int code = test(*entry.part)) return code;
    return CBCGPAppointment2::kHitNone;
  }
  if (!app.m_bVisible) return CBCGPAppointment2::kHitNone;
  CAppointmentPartEx2 whole;
  whole.m_rect = app.m_rect;
  whole.m_rectEdit = app.m_rectEdit;
  whole.m_rectText = app.m_rectText;
  whole.m_bCutOff = app.m_bCutOff;
  whole.m_nEnds = kPartHoldsStart | kPartHoldsFinish;
  return test(whole);
}
}  // namespace

int CBCGPAppointment2::HitTest(POINT pt) const {
  return FirstPartHit(*this, [&](const CAppointmentPartEx2& part) {
    const RECT& r = part.m_rect;
    if (!r.Contains(pt)) return static_cast<int>(kHitNone);
    int result = kHitBody;
    if (!IsLong()) {
      if (pt.y < r.top + kEdgeGrip)
        result = kHitTop;
      else if (pt.y >= r.bottom - kEdgeGrip)
        result = kHitBottom;
    } else {
      if (pt.x >= part.m_rectEdit.left && pt.x < part.m_rectEdit.left + kEdgeGrip && (part.m_nEnds & kPartHoldsStart))
        result = kHitLeft;
      else if (pt.x >= r.right - kEdgeGrip && (part.m_nEnds & kPartHoldsFinish))
        result = kHitRight;
    }
    if (result == kHitBody && pt.x < part.m_rectText.left) result = kHitMove;
    return result;
  });
}

bool CAppointmentPainter::DrawsUpright(const CBCGPAppointment2& app) const { return !app.IsLong(); }

int CBCGPAppointment2::HitTest(POINT pt, const CAppointmentPainter& view) const {
  const bool upright = view.DrawsUpright(*this);
  return FirstPartHit(*this, [&](const CAppointmentPartEx2& part) {
    const RECT outline = view.OutlineOf(*this, part);
    const RECT& border = outline.IsEmpty() ? part.m_rect : outline;
    if (!UnionRect(part.m_rect, border).Contains(pt)) return static_cast<int>(kHitNone);
    const bool holdsStart = part.m_nEnds & kPartHoldsStart, holdsFinish = part.m_nEnds & kPartHoldsFinish;
    int result = kHitBody;
    if (upright) {
      if (holdsStart && pt.y < border.top + kEdgeGrip)
        result = kHitTop;
      else if (holdsFinish && pt.y >= border.bottom - kEdgeGrip)
        result = kHitBottom;
    } else {
      if (holdsStart && pt.x < border.left + kEdgeGrip)
        result = kHitLeft;
      else if (holdsFinish && pt.x >= border.right - kEdgeGrip)
        result = kHitRight;
    }
    if (result == kHitBody && pt.x < part.m_rectText.left) result = kHitMove;
    return result;
  });
}

namespace {
// In the chosen rectangle of a visible screen part; with no parts, in the one-piece rectangle.
bool PtInPart(const CBCGPAppointment2& app, POINT pt, RECT CAppointmentPartEx2::*which) {
  if (app.m_partsScreen.IsEmpty()) return app.m_bVisible && app.m_rect.Contains(pt);
  for (const auto& entry : app.m_partsScreen.Entries())
    if (entry.part->m_bVisible && ((*entry.part).*which).Contains(pt)) return true;
  return false;
}
}  // namespace

bool CBCGPAppointment2::PtInRect(POINT pt) const { return PtInPart(*this, pt, &CAppointmentPartEx2::m_rect); }
bool CBCGPAppointment2::PtInEditRect(POINT pt) const {
  return PtInPart(*this, pt, &CAppointmentPartEx2::m_rectEdit);
}
bool CBCGPAppointment2::PtInTextRect(POINT pt) const {
  return PtInPart(*this, pt, &CAppointmentPartEx2::m_rectText);
}

void CBCGPAppointment2::UpdateEditRect(POINT pt) {
  for (const auto& entry : m_partsScreen.Entries())
    if (entry.part->m_bVisible && entry.part->m_rect.Contains(pt)) {
      m_rectEdit = entry.part->m_rectEdit;
      return;
    }
}

RECT CBCGPAppointment2::AdjustToolRect(RECT rect, bool flag) const {
  if (!IsLong()) {
    if (flag) {
      rect.top += kEdgeGrip;
      rect.bottom -= kEdgeGrip;
    }
  } else {
    rect.left += kEdgeGrip;
    rect.right -= kEdgeGrip;
  }
  return rect;
}

RECT CBCGPAppointment2::ToolRectOf(const CAppointmentPartEx2& part, const CAppointmentPainter& view) const {
  const RECT outline = view.OutlineOf(*this, part);
  const bool upright = view.DrawsUpright(*this);
  RECT rect = AdjustToolRect(outline.IsEmpty() ? part.m_rect : outline, upright);
  // A short job lying along a row (the week and month views) is pulled by its left and right
  // ends as a long one is: its tip keeps off them too.
  if (!upright && !IsLong()) {
    rect.left += kEdgeGrip;
    rect.right -= kEdgeGrip;
  }
  return rect;
}

std::vector<RECT> CBCGPAppointment2::ToolRects(const CAppointmentPainter& view, bool forAll) const {
  std::vector<RECT> tools;
  FirstPartHit(*this, [&](const CAppointmentPartEx2& part) {
    if (part.m_bCutOff || forAll) tools.push_back(ToolRectOf(part, view));
    return 0;  // on to the next part
  });
  return tools;
}

// --- In-place editing ---------------------------------------------------------------------------

bool CAppointmentEdit2::OnKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::Enter:
      m_app.EndEdit(false);  // deletes this editor
      return true;
    case Key::Escape:
      m_app.EndEdit(true);
      return true;
    default:
      return false;
  }
}

void CAppointmentEdit2::OnKillFocus() { m_app.EndEdit(false); }

bool CBCGPAppointment2::BeginEdit(CAppointmentEditParent* parent) {
  if (!parent || !m_bSelected || m_pEdit) return false;
  if (!CreateEditWindow(parent)) return false;
  m_pEdit->SetText(m_strDescription);
  return true;
}

bool CBCGPAppointment2::CreateEditWindow(CAppointmentEditParent* parent) {
  if (m_pEdit || !parent) return false;
  bool multiLine = parent->IsPlannerControl() && parent->GetViewRowHeight() < m_rectEdit.Height();
  m_pEdit = parent->CreateEditor(*this, m_rectEdit, multiLine);
  return m_pEdit != nullptr;
}

bool CBCGPAppointment2::EndEdit(bool cancel) {
  if (!m_pEdit) return false;
  CAppointmentEditParent& parent = m_pEdit->GetParent();
  std::string text = m_pEdit->GetText();
  if (!cancel && text != m_strDescription) {
    std::string oldDescription = m_strDescription;
    int oldException = m_bRecurrenceException;
    m_strDescription = text;
    if (m_bRecurrenceClone) m_bRecurrenceException = 1;
    if (parent.IsPlannerControl() && !parent.UpdateAppointment(*this, m_dtStart)) {
      m_strDescription = oldDescription;
      m_bRecurrenceException = oldException;
    }
  }
  DestroyEditWindow();
  parent.RedrawNow();
  parent.TakeFocus();
  return true;
}

void CBCGPAppointment2::DestroyEditWindow() { m_pEdit.reset(); }

}  // namespace tolv
