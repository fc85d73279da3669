#pragma once
// What the planner views draw with. The control hands a device context behind it
// (planner/gui/DcPlannerCanvas.h); tests record the calls, so layout and drawing are checked
// without a display.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/Rect.h"

namespace tolv {

class CEmbroideryDesign;

// A small picture drawn by this program (a clock face): rows of 0x00BBGGRR, with one colour
// standing for "transparent".
struct CPlannerImage {
  int width = 0;
  int height = 0;
  COLORREF transparent = 0xFF00FF;
  std::vector<COLORREF> pixels;
};

enum class TextAlign { kLeft, kCentre, kRight };

class IPlannerCanvas {
 public:
  virtual ~IPlannerCanvas() = default;
  virtual void FillRect(const RECT& rect, COLORREF colour) = 0;
  // A one-pixel frame just inside the rectangle.
  virtual void FrameRect(const RECT& rect, COLORREF colour) = 0;
  virtual void Line(int x1, int y1, int x2, int y2, COLORREF colour) = 0;
  // One line of text, vertically centred and clipped to the rectangle.
  virtual void DrawText(const RECT& rect, const std::string& text, COLORREF colour, TextAlign align) = 0;
  // The same on a known plain background, which lets a canvas keep the drawn text for the next
  // paint.
  virtual void DrawTextOn(const RECT& rect, const std::string& text, COLORREF colour, COLORREF /*background*/,
                          TextAlign align) {
    DrawText(rect, text, colour, align);
  }
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight() = 0;
  virtual void DrawImage(int x, int y, const CPlannerImage& image) = 0;
  // The job's design fitted into the rectangle (its thumbnail).
  virtual void DrawDesignThumbnail(CEmbroideryDesign& design, const RECT& rect) = 0;
  // A triangle pointing up or down inside the rectangle (the more-above and more-below arrows).
  virtual void DrawArrow(const RECT& rect, bool up, COLORREF colour) = 0;
  // Text in the planner's font at twice its height (the time bar's hour numbers), otherwise as
  // DrawText.
  virtual void DrawLargeText(const RECT& rect, const std::string& text, COLORREF colour, TextAlign align) {
    DrawText(rect, text, colour, align);
  }
  // Until the matching PopClip, nothing is drawn outside the rectangle (nor outside an enclosing
  // clip): a job scrolled half out of its area stays out of the areas around it.
  virtual void PushClip(const RECT& /*rect*/) {}
  virtual void PopClip() {}
};

// Keeps a canvas clipped to a rectangle for a scope.
class CPlannerClip {
 public:
  CPlannerClip(IPlannerCanvas& canvas, const RECT& rect) : m_canvas(canvas) { m_canvas.PushClip(rect); }
  ~CPlannerClip() { m_canvas.PopClip(); }
  CPlannerClip(const CPlannerClip&) = delete;
  CPlannerClip& operator=(const CPlannerClip&) = delete;

 private:
  IPlannerCanvas& m_canvas;
};

// Text measures without a display: every character the same width. The control replaces it with
// its font's measures.
class IPlannerMetrics {
 public:
  virtual ~IPlannerMetrics() = default;
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight() const = 0;
};

class CFixedPlannerMetrics : public IPlannerMetrics {
 public:
  explicit CFixedPlannerMetrics(int charWidth = 7, int height = 13) : m_charWidth(charWidth), m_height(height) {}
  int TextWidth(const std::string& text) const override { return static_cast<int>(text.size()) * m_charWidth; }
  int TextHeight() const override { return m_height; }

 private:
  int m_charWidth;
  int m_height;
};

}  // namespace tolv
