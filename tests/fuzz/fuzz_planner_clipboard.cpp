// Hostile planner clipboard and drop data: the bounded reader refuses it whole or reads it within
// its bytes, and whatever it reads goes into a planner that lays it out, draws it and removes it.
#include <cstdint>
#include <span>
#include <string>

#include "planner/PlannerClipboard.h"
#include "planner/PlannerModel.h"

using namespace tolv;

namespace {

struct NullCanvas : IPlannerCanvas {
  void FillRect(const RECT&, COLORREF) override {}
  void FrameRect(const RECT&, COLORREF) override {}
  void Line(int, int, int, int, COLORREF) override {}
  void DrawText(const RECT&, const std::string&, COLORREF, TextAlign) override {}
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  int TextHeight() override { return 13; }
  void DrawImage(int, int, const CPlannerImage&) override {}
  void DrawDesignThumbnail(CEmbroideryDesign&, const RECT&) override {}
  void DrawArrow(const RECT&, bool, COLORREF) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  ClipboardRead read = ReadPlannerClipboard(bytes);
  if (!read.jobs.empty() && !read.error.empty()) __builtin_trap();  // refused data yields nothing
  static CPlannerModel planner;
  planner.SetClientRect({0, 0, 640, 400});
  planner.LoadAppointments(bytes, COleDateTime(2026, 3, 4, 9, 0, 0));
  NullCanvas canvas;
  for (int type = 0; type < 4; ++type) {
    planner.SetType(type);
    planner.Draw(canvas);
  }
  planner.RemoveAllAppointments(false);
  return 0;
}
