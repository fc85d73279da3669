#pragma once
// The recurrence rule a job record owns when it repeats. No command of the shop makes one, but a
// stored planner may carry one, so records and the storage speak to rules through this interface
// and the archive finds rule classes by name in the registrator.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CArchive;
class CBCGPAppointment2;
class CBCGPAppointmentPropertyList2;

class CBCGPRecurrenceBaseRule2 {
 public:
  virtual ~CBCGPRecurrenceBaseRule2() = default;

  virtual const char* GetClassName() const = 0;
  virtual uint16_t GetSchema() const { return 1; }
  virtual std::unique_ptr<CBCGPRecurrenceBaseRule2> Clone() const = 0;
  virtual void CopyFrom(const CBCGPRecurrenceBaseRule2& other) = 0;
  virtual void Serialize(CArchive& ar) = 0;

  void SetAppointment(CBCGPAppointment2* app) { m_pAppointment = app; }
  CBCGPAppointment2* GetAppointment() const { return m_pAppointment; }

  // Recomputes the rule's own interval.
  virtual void CorrectStart() = 0;
  // The series master's interval is start date + start time .. start date + finish time.
  virtual COleDateTime GetDateStart() const = 0;
  virtual COleDateTimeSpan GetTimeStart() const = 0;
  virtual COleDateTimeSpan GetTimeFinish() const = 0;

  // Appends the occurrences that fall in the range as new records (IsRecurrenceClone) that the
  // caller owns; handing one back to the storage's Add, Update or Remove disposes of it.
  virtual void Query(std::vector<CBCGPAppointment2*>& out, const COleDateTime& from,
                     const COleDateTime& to) = 0;
  // The occurrence on `date` was changed by hand to these properties, or removed.
  virtual void SetException(const COleDateTime& date, const CBCGPAppointmentPropertyList2& props) = 0;
  virtual void RemoveOccurrence(const COleDateTime& date) = 0;

 private:
  CBCGPAppointment2* m_pAppointment = nullptr;
};

// The rule classes a stored planner may name.
class CBCGPRecurrenceRuleRegistrator2 {
 public:
  using Factory = std::function<std::unique_ptr<CBCGPRecurrenceBaseRule2>()>;
  static void Register(std::string name, Factory factory);
  // None for a class that was never registered.
  static std::unique_ptr<CBCGPRecurrenceBaseRule2> Create(std::string_view name);
};

}  // namespace tolv
