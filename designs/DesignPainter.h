#pragma once
// Draws a design onto a canvas in the four ways the program shows designs:
//  - fitted: in proportion and centred, one pen per colour block (lists, thumbnails, icons);
//  - detailed: stretched around its start point with stop sections marked (the work order);
//  - realistic: shaded thread (the printed work order);
//  - step by step: the stitches sent so far, shaded (progress of a transmission).
// A device point is (trunc(p.x * sx - ox), trunc(p.y * sy - oy)) for a stored position p.
//
// The painter keeps the thread renderer between calls, so the work-order pane keeps one painter
// beside its design for the step-by-step drawing.
#include <optional>

#include "designs/DrawingCanvas.h"
#include "designs/StitchRenderer.h"

namespace tolv {

class CEmbroideryDesign;
struct CDesignBuffers;

struct DeviceRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// The rectangle a design of the given size fills inside `area`, in proportion and centred; none
// when the area or the design is empty.
std::optional<DeviceRect> FitDesignRect(int designWidth, int designHeight, const DeviceRect& area);

struct DrawSettings {
  // "CalidadBordado": the fast fitted drawing thins nothing out and draws shorter moves.
  bool designQuality = false;
  // Thread codes of the blocks (5 characters each) for the chenille pair rule; none: no pairs.
  const CDesignBuffers* buffers = nullptr;
  // The detailed drawing with Shift held draws only the block at this index (counted from 0).
  bool shiftDown = false;
  int selectedBlock = -1;
};

// Whether the fast fitted drawing draws record i (> 1) of a design of `records` records.
bool FastFittedDraws(unsigned i, unsigned records, int prevDx, int prevDy, bool designQuality);

class CDesignPainter {
 public:
  explicit CDesignPainter(CEmbroideryDesign& design, DrawSettings settings = {});

  DrawSettings& Settings() { return m_settings; }
  CStitchRenderer& Renderer() { return m_renderer; }
  // The scale of the last fitted drawing.
  double FittedScaleX() const { return m_scaleX; }
  double FittedScaleY() const { return m_scaleY; }
  // The record the next simulation step starts from.
  int Simulated() const { return m_simulated; }

  void DrawFitted(IDrawingCanvas& canvas, const DeviceRect& rect, bool fast);
  void DrawDetailed(IDrawingCanvas& canvas, const DeviceRect& rect, bool jumpsAsLines);
  void DrawRealistic(IDrawingCanvas& canvas, const DeviceRect& rect);
  // Draws the records from Simulated() up to target - 1; returns the current block.
  int DrawSimulationStep(IDrawingCanvas& canvas, const DeviceRect& rect, int target, int block);
  // A shaded one-pixel line between two device points, brightest a third of the way along.
  void DrawShadedLine(IDrawingCanvas& canvas, DevicePoint from, DevicePoint to);

 private:
  struct Mapping {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    DevicePoint operator()(int x, int y) const;
  };

  // Draws one block from `start`; returns where the next block starts, or none at the end.
  std::optional<unsigned> DrawFittedBlock(IDrawingCanvas& canvas, const Mapping& map, int block,
                                          unsigned start, bool fast);
  std::optional<unsigned> DrawDetailedBlock(IDrawingCanvas& canvas, const Mapping& map,
                                            unsigned start, bool jumpsAsLines);
  // What a colour change without a move at record i, ending the code block `codeBlock`, does to
  // the block being drawn.
  enum class ColourChange { EndsBlock, TogglesStop, KeepsPen };
  ColourChange ClassifyColourChange(unsigned i, unsigned codeBlock, bool detailed) const;
  // The code block (of the thread codes, which count every block a reader started, stops
  // included) that record i belongs to; raises the count when the record starts the next one.
  unsigned CodeBlockEndedBy(int flags);
  bool IsBareColourChange(unsigned i) const;
  bool HasMove(unsigned i) const;
  unsigned RecordCount() const;
  DevicePoint PointOf(const Mapping& map, unsigned i) const;

  CEmbroideryDesign& m_design;
  DrawSettings m_settings;
  CStitchRenderer m_renderer;
  unsigned m_codeBlock = 0;  // see CodeBlockEndedBy
  double m_scaleX = 1, m_scaleY = 1;  // last fitted drawing
  int m_offsetX = 0, m_offsetY = 0;
  int m_drawBlock = 0;  // the detailed drawing's block, counted from 1
  bool m_stopSection = false;  // between two stops, whose stitches the detailed drawing marks
  // A fresh painter starts a transmission's drawing: record 0 is the start point, never a stitch.
  int m_simulated = 1;
};

}  // namespace tolv
