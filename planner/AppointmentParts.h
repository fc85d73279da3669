#pragma once
// Where a job is drawn: the rectangles the views and the printer give a job for each day it
// appears on. Consecutive days on one row share one part, so a job spanning a week row costs one
// rectangle; its ends bits say whether the job's start (1) and finish (2) lie in the part.
#include <memory>
#include <vector>

#include "platform/OleDateTime.h"
#include "platform/Rect.h"

namespace tolv {

enum AppointmentPartEnds : int { kPartHoldsStart = 1, kPartHoldsFinish = 2 };

class CAppointmentPart2 {
 public:
  virtual ~CAppointmentPart2() = default;
  virtual void Reset() { *this = CAppointmentPart2(); }

  RECT m_rect;
  int m_nEnds = 0;
  int m_bVisible = 0;
};

// A screen part also keeps what the view measured inside it.
class CAppointmentPartEx2 : public CAppointmentPart2 {
 public:
  void Reset() override { *this = CAppointmentPartEx2(); }

  int m_bCutOff = 0;
  RECT m_rectEdit;
  RECT m_rectText;
};

// Parts by date range, in the order they were added.
template <class Part>
class CAppointmentPartMap2 {
 public:
  struct Entry {
    COleDateTime from;
    COleDateTime to;
    std::unique_ptr<Part> part;
  };

  bool IsEmpty() const { return m_entries.empty(); }
  size_t GetCount() const { return m_entries.size(); }
  const std::vector<Entry>& Entries() const { return m_entries; }
  void RemoveAll() { m_entries.clear(); }

  // The first part whose range holds the date, or none.
  Part* Find(const COleDateTime& date) const {
    for (const auto& e : m_entries)
      if (e.from <= date && date <= e.to) return e.part.get();
    return nullptr;
  }

  // Gives the date the rectangle: the part already covering it, the row's last part when the
  // date follows it on the same row, or a new part.
  void Add(const COleDateTime& date, const RECT& rect) {
    if (Part* part = Find(date)) {
      part->m_rect = rect;
      return;
    }
    if (!m_entries.empty()) {
      Entry& last = m_entries.back();
      if (last.to < date && (date - last.to).GetTotalDays() <= 1.0 &&
          last.part->m_rect.top == rect.top && last.part->m_rect.bottom == rect.bottom) {
        last.part->m_rect = UnionRect(last.part->m_rect, rect);
        last.part->m_nEnds |= kPartHoldsFinish;
        last.to = date;
        return;
      }
      last.part->m_nEnds &= ~kPartHoldsFinish;
    }
    auto part = std::make_unique<Part>();
    part->m_nEnds = m_entries.empty() ? kPartHoldsStart : kPartHoldsFinish;
    part->m_rect = rect;
    m_entries.push_back({date, date, std::move(part)});
  }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace tolv
