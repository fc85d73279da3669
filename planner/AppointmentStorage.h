#pragma once
// Where the planner keeps its jobs: filed by the day their start falls on, so that a view asks for
// a date range cheaply, with the jobs that run over midnight also kept in one sorted array, so that
// a range query finds those that began before the range. Series masters of recurring jobs live
// apart, by series id. The storage owns what it holds.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointment2;

class CBCGPAppointmentBaseStorage2 {
 public:
  virtual ~CBCGPAppointmentBaseStorage2() = default;

  // Takes the job on success; false for none or a job whose interval is not a valid date.
  virtual bool Add(CBCGPAppointment2* app) = 0;
  // Files again a job whose dates changed; `previousStart` is the start it is filed under (the
  // zero date when that did not change). Without `force`, false when it is not filed.
  virtual bool Update(CBCGPAppointment2* app, const COleDateTime& previousStart, bool force = false) = 0;
  // Removes (and, with auto-delete, deletes) a job; false when it is not filed.
  virtual bool Remove(CBCGPAppointment2* app) = 0;
  virtual bool RemoveAll() = 0;
  // The jobs that touch the range (days from `from`'s day to `to`'s day), sorted.
  virtual void Query(std::vector<CBCGPAppointment2*>& result, const COleDateTime& from,
                     const COleDateTime& to) = 0;
  // Appends every filed job (by day, each day in its order), then every series master.
  virtual void QueryAll(std::vector<CBCGPAppointment2*>& result) = 0;
  virtual bool IsEmpty() const = 0;

  virtual CBCGPAppointment2* GetRecurrence(uint32_t id) const = 0;
  virtual bool AddRecurrence(CBCGPAppointment2* app) = 0;
  virtual bool UpdateRecurrence(CBCGPAppointment2* app) = 0;
  virtual bool RemoveRecurrence(CBCGPAppointment2* app) = 0;
  virtual bool RemoveAllRecurrences() = 0;
};

class CBCGPAppointmentStorage2 : public CBCGPAppointmentBaseStorage2 {
 public:
  CBCGPAppointmentStorage2() = default;
  ~CBCGPAppointmentStorage2() override;
  CBCGPAppointmentStorage2(const CBCGPAppointmentStorage2&) = delete;
  CBCGPAppointmentStorage2& operator=(const CBCGPAppointmentStorage2&) = delete;

  bool Add(CBCGPAppointment2* app) override;
  bool Update(CBCGPAppointment2* app, const COleDateTime& previousStart, bool force = false) override;
  bool Remove(CBCGPAppointment2* app) override;
  bool RemoveAll() override;
  void Query(std::vector<CBCGPAppointment2*>& result, const COleDateTime& from,
             const COleDateTime& to) override;
  void QueryAll(std::vector<CBCGPAppointment2*>& result) override;
  bool IsEmpty() const override { return m_mapYears.empty(); }

  CBCGPAppointment2* GetRecurrence(uint32_t id) const override;
  bool AddRecurrence(CBCGPAppointment2* app) override;
  bool UpdateRecurrence(CBCGPAppointment2* app) override;
  bool RemoveRecurrence(CBCGPAppointment2* app) override;
  bool RemoveAllRecurrences() override;

  // Jobs of the multi-day array, in order (for the views and tests).
  const std::vector<CBCGPAppointment2*>& GetMultiDay() const { return m_arrMultiDay; }
  // The list of one day, or none.
  const std::vector<CBCGPAppointment2*>* GetDayList(int year, int dayOfYear) const;

  int m_bAutoDelete = 1;

 private:
  using DayList = std::vector<CBCGPAppointment2*>;
  using DayMap = std::map<int, DayList>;  // day of the year (1..366) -> jobs in the day's order

  // Takes the job out of the day list of `filedStart` and of the multi-day array, deleting nothing.
  bool Unfile(CBCGPAppointment2* app, const COleDateTime& filedStart);
  void RemoveFromMultiDay(CBCGPAppointment2* app);

  std::map<int, DayMap> m_mapYears;
  std::vector<CBCGPAppointment2*> m_arrMultiDay;
  uint32_t m_nLastRecurrenceId = 0;
  std::map<uint32_t, CBCGPAppointment2*> m_mapRecurrence;
};

}  // namespace tolv
