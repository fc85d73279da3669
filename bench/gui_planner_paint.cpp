// Frames per second of the planner painting 2,000 jobs, each with its design thumbnail and fabric
// swatch, into one off-screen bitmap as the control's double buffer does. The month view of a
// busy month is the busiest picture: every day of six weeks holds jobs. A planner that keeps up
// while the user scrolls and switches views needs 60 frames a second or more.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <string>

#include "planner/Appointment.h"
#include "planner/gui/PlannerManagerCtrl.h"
#include "GuiBenchApp.h"

using namespace tolv;

namespace {

constexpr int kJobs = 2000;
const wxSize kWindow(1600, 1000);

void Paint(benchmark::State& state, int type) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, kWindow);
  auto* ctrl = new CBCGPPlannerManagerCtrl2;
  ctrl->Create(frame);
  ctrl->SetSize(kWindow);
  CPlannerModel& planner = ctrl->Planner();
  planner.SetDate(COleDateTime(2026, 3, 16, 0, 0, 0));
  const char* samples[] = {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"};
  for (int i = 0; i < kJobs; ++i) {
    // Spread over the six weeks the month view of March 2026 shows, eight working hours a day.
    COleDateTime start = COleDateTime(2026, 2, 23, 8, 0, 0) + COleDateTimeSpan(i % 42, (i / 42) % 10, (i * 7) % 60, 0);
    auto* job = new CBCGPAppointmentDemo(start, start + COleDateTimeSpan(0, 0, 50, 0), "JOB " + std::to_string(i));
    job->LoadDesign(std::string(TOLVARINE_SAMPLES_DIR) + "/" + samples[i % 3]);
    job->AddImage(3);
    job->SetFabricColor(MakeRgb(i * 37 % 256, i * 91 % 256, i * 53 % 256));
    planner.AddAppointment(job, false, false);
  }
  planner.SetType(type);
  planner.QueryAppointments();
  planner.AdjustLayout(false);
  wxBitmap bitmap(kWindow.x, kWindow.y);
  wxMemoryDC dc(bitmap);
  ctrl->PaintOn(dc);  // the thumbnails are made once, on the first paint
  for (auto _ : state) ctrl->PaintOn(dc);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["jobs shown"] = static_cast<double>(planner.GetQueryedAppointments().size());
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

}  // namespace

int main(int argc, char** argv) {
  const auto wx = tolv::bench::StartWx(argc, argv);
  if (!wx) return 1;
  const char* names[] = {"Day", "WorkWeek", "Week", "Month"};
  for (int type = 0; type < 4; ++type)
    benchmark::RegisterBenchmark((std::string("PlannerPaint/2000jobs/") + names[type]).c_str(), Paint, type)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
