#pragma once
// The view that holds the planner control filling its area: it forwards the planner settings,
// and turns the control's notifications into virtual hooks a derived view implements. The Edit
// commands Copy, Cut and Paste stay disabled: they would start nothing, and Cut would delete the
// jobs' files.
#include <wx/window.h>

#include "planner/PlannerModel.h"
#include "planner/gui/PlannerManagerCtrl.h"

namespace tolv {

class CBCGPPlannerManagerView2 : public wxWindow, public IPlannerParent, public IPlannerHost {
 public:
  CBCGPPlannerManagerView2() = default;
  // The control outlives this object's hooks (windows die after their owners' members): it is
  // told to report nothing more.
  ~CBCGPPlannerManagerView2() override;
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  CBCGPPlannerManagerCtrl2& PlannerCtrl() { return *m_wndPlanner; }
  CPlannerModel& Planner() { return m_wndPlanner->Planner(); }

  // Forwarding; each acts only when the value differs from the planner's.
  void SetType(int type);
  void SetTimeScale(int index);
  void SetFirstDayOfWeek(int day);
  void SetWorkingHours(int first, int last);
  void SetReadOnly(bool readOnly) { Planner().SetReadOnly(readOnly); }
  bool IsReadOnly() { return Planner().IsReadOnly(); }
  COleDateTime GetDateFromPoint(POINT p) { return Planner().GetDateFromPoint(p); }
  int HitTest(POINT p) { return Planner().HitTest(p); }
  void OnToday();
  // The wall clock was set: passed on to the planner window.
  void OnTimeChange() {
    if (m_wndPlanner) m_wndPlanner->OnTimeChange();
  }

  // The printing steps a print or print preview runs around its page, which is the work order:
  // the planner's printer for the view kind is made and prepared (one page), begun (the shop's
  // timers wait) and ended. Nothing happens while the planner window is gone.
  void OnPreparePrinting(PlannerPrintInfo& info);
  void OnBeginPrinting(PlannerPrintInfo& info, const PlannerPrintDevice& device);
  void OnEndPrinting();

  // Hooks, all empty here.
  virtual void OnAppointmentAdded(CBCGPAppointment2&) {}
  virtual void OnAppointmentUpdated(CBCGPAppointment2*) {}
  virtual bool OnUpdateAppointment(CBCGPAppointment2&) { return false; }
  virtual bool OnRemoveAppointmentHook(CBCGPAppointment2&) { return false; }
  virtual void OnAllAppointmentsRemoved() {}
  virtual void OnDropAppointmentsHook() {}
  virtual void OnPlannerDblClk(int, int, int) {}
  virtual void OnPlannerKeyDown(int, int, int) {}
  virtual void OnSelectTimeIntervalHook(const COleDateTime&, const COleDateTime&) {}
  virtual bool OnIconUpDownClickHook(bool /*up*/) { return false; }
  virtual void OnTypeChangedHook(int, int) {}
  virtual void OnDateChangedHook() {}

  // IPlannerParent: the notifications and the view's answers.
  long OnAddAppointment(CBCGPAppointment2& app) override {
    OnAppointmentAdded(app);
    return 0;
  }
  long OnBeforeUpdateAppointment(CBCGPAppointment2& app) override { return OnUpdateAppointment(app) ? -1 : 0; }
  void OnUpdateAppointment(CBCGPAppointment2* app) override { OnAppointmentUpdated(app); }
  long OnRemoveAppointment(CBCGPAppointment2& app) override { return OnRemoveAppointmentHook(app) ? -1 : 0; }
  void OnRemoveAllAppointments() override { OnAllAppointmentsRemoved(); }
  void OnTypeChanged(int o, int n) override { OnTypeChangedHook(o, n); }
  void OnDateChanged() override { OnDateChangedHook(); }
  void OnLButtonDblClk(int f, int x, int y) override { OnPlannerDblClk(f, x, y); }
  void OnKeyDown(int k, int r, int f) override { OnPlannerKeyDown(k, r, f); }
  long OnIconUpDownClick(int code) override { return OnIconUpDownClickHook(code == kHitUpArrow) ? 1 : 0; }
  void OnDropAppointments() override { OnDropAppointmentsHook(); }
  void OnSelectTimeInterval(const COleDateTime& s, const COleDateTime& e) override { OnSelectTimeIntervalHook(s, e); }

 private:
  void OnSize(wxSizeEvent& event);

  CBCGPPlannerManagerCtrl2* m_wndPlanner = nullptr;
};

}  // namespace tolv
