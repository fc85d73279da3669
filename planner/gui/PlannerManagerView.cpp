#include "planner/gui/PlannerManagerView.h"

#include "platform/FrameworkCommandIds.h"

namespace tolv {

bool CBCGPPlannerManagerView2::Create(wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "planner view")) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // the planner covers the view
  m_wndPlanner = new CBCGPPlannerManagerCtrl2;
  if (!m_wndPlanner->Create(this, 0)) return false;
  m_wndPlanner->SetParentHandler(this);
  m_wndPlanner->SetServices(this);
  Bind(wxEVT_SIZE, &CBCGPPlannerManagerView2::OnSize, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_wndPlanner->SetFocus(); });
  for (int id_ : {cmd::kCopy, cmd::kCut, cmd::kPaste}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, WxCommandId(id_));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, WxCommandId(id_));
  }
  return true;
}

CBCGPPlannerManagerView2::~CBCGPPlannerManagerView2() {
  if (m_wndPlanner) {
    m_wndPlanner->SetParentHandler(nullptr);
    m_wndPlanner->SetServices(nullptr);
  }
}

void CBCGPPlannerManagerView2::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (m_wndPlanner) m_wndPlanner->SetSize(GetClientSize());
}

void CBCGPPlannerManagerView2::SetType(int type) {
  if (type != Planner().GetType()) Planner().SetType(type, true);
}
void CBCGPPlannerManagerView2::SetTimeScale(int index) {
  if (index != Planner().GetTimeScale()) Planner().SetTimeScale(index, true);
}
void CBCGPPlannerManagerView2::SetFirstDayOfWeek(int day) {
  if (day != CPlannerModel::GetFirstDayOfWeek()) Planner().SetFirstDayOfWeek(day);
}
void CBCGPPlannerManagerView2::SetWorkingHours(int first, int last) {
  Planner().SetWorkingHours(first, last, true);
}
void CBCGPPlannerManagerView2::OnPreparePrinting(PlannerPrintInfo& info) {
  if (m_wndPlanner && m_wndPlanner->GetHandle()) Planner().OnPreparePrinting(&info);
}
void CBCGPPlannerManagerView2::OnBeginPrinting(PlannerPrintInfo& info, const PlannerPrintDevice& device) {
  if (m_wndPlanner && m_wndPlanner->GetHandle()) Planner().OnBeginPrinting(&info, device);
}
void CBCGPPlannerManagerView2::OnEndPrinting() {
  if (m_wndPlanner && m_wndPlanner->GetHandle()) Planner().OnEndPrinting();
}

void CBCGPPlannerManagerView2::OnToday() {
  if (m_wndPlanner && m_wndPlanner->GetHandle()) Planner().SetToday(true);
}

}  // namespace tolv
