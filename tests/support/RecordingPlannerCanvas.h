#pragma once
// A planner canvas that keeps what reached the page: fills and texts cut to the clip in force,
// text measured at 7 pixels a character and 13 high.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "planner/PlannerCanvas.h"

namespace tolv::testing {

struct RecordingPlannerCanvas : IPlannerCanvas {
  struct Text {
    RECT rect;
    std::string text;
    bool large;
  };
  std::vector<std::string> texts;
  std::vector<Text> placed;  // every text with its box
  int thumbnails = 0, images = 0, arrows = 0;
  std::vector<std::pair<RECT, COLORREF>> fills;  // the visible part of each fill
  std::vector<RECT> clips;                       // in force, innermost last

  RECT Visible(const RECT& r) const {
    if (clips.empty()) return r;
    const RECT& c = clips.back();
    return {std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right), std::min(r.bottom, c.bottom)};
  }
  void FillRect(const RECT& r, COLORREF c) override {
    const RECT v = Visible(r);
    if (!v.IsEmpty()) fills.push_back({v, c});
  }
  void FrameRect(const RECT&, COLORREF) override {}
  void Line(int, int, int, int, COLORREF) override {}
  void DrawText(const RECT& r, const std::string& text, COLORREF, TextAlign) override { Record(r, text, false); }
  void DrawLargeText(const RECT& r, const std::string& text, COLORREF, TextAlign) override { Record(r, text, true); }
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 7; }
  int TextHeight() override { return 13; }
  void DrawImage(int, int, const CPlannerImage&) override { ++images; }
  void DrawDesignThumbnail(CEmbroideryDesign&, const RECT&) override { ++thumbnails; }
  void DrawArrow(const RECT&, bool, COLORREF) override { ++arrows; }
  void PushClip(const RECT& r) override { clips.push_back(Visible(r)); }
  void PopClip() override {
    if (!clips.empty()) clips.pop_back();
  }

 private:
  void Record(const RECT& r, const std::string& text, bool large) {
    if (Visible(r).IsEmpty()) return;
    texts.push_back(text);
    placed.push_back({r, text, large});
  }
};

}  // namespace tolv::testing
