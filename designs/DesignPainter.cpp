#include "designs/DesignPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"

namespace tolv {

namespace {

constexpr COLORREF kBlack = 0;

// Device coordinates far outside any real device are clamped, so a huge scale never overflows.
int TruncToInt(double v) {
  constexpr double kLimit = 1 << 29;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

std::optional<DeviceRect> FitDesignRect(int designWidth, int designHeight, const DeviceRect& area) {
  int64_t w = int64_t{area.right} - area.left, h = int64_t{area.bottom} - area.top;
  if (w <= 0 || h <= 0 || designWidth <= 0 || designHeight <= 0) return std::nullopt;
  if (designHeight < designWidth) h = h * designHeight / designWidth;
  else w = w * designWidth / designHeight;
  int64_t cx = (int64_t{area.left} + area.right) / 2, cy = (int64_t{area.top} + area.bottom) / 2;
  int64_t left = cx + static_cast<int64_t>(-0.5 * static_cast<double>(w));
  int64_t top = cy + static_cast<int64_t>(-0.5 * static_cast<double>(h));
  return DeviceRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                    static_cast<int>(top + h)};
}

bool FastFittedDraws(unsigned i, unsigned records, int prevDx, int prevDy, bool designQuality) {
  if (i <= 1) return false;
  bool sampled = records < 1500 || designQuality || i % 10 == 0;
  int threshold = designQuality ? 2 : 10;
  return sampled && (std::abs(prevDx) > threshold || std::abs(prevDy) > threshold);
}

DevicePoint CDesignPainter::Mapping::operator()(int x, int y) const {
  return {TruncToInt(x * sx - ox), TruncToInt(y * sy - oy)};
}

CDesignPainter::CDesignPainter(CEmbroideryDesign& design, DrawSettings settings)
    : m_design(design), m_settings(settings) {}

unsigned CDesignPainter::RecordCount() const {
  size_t n = std::min({size_t{m_design.m_nStitches}, m_design.m_pMoves.size(),
                       m_design.m_pPositions.size(), m_design.m_pFlags.size()});
  return static_cast<unsigned>(n);
}

bool CDesignPainter::HasMove(unsigned i) const {
  const StitchMove& m = m_design.m_pMoves[i];
  return m.dx != 0 || m.dy != 0;
}

bool CDesignPainter::IsBareColourChange(unsigned i) const {
  return (m_design.m_pFlags[i] & kFlagColorChange) && !HasMove(i);
}

DevicePoint CDesignPainter::PointOf(const Mapping& map, unsigned i) const {
  const StitchPos& p = m_design.m_pPositions[i];
  return map(p.x, p.y);
}

unsigned CDesignPainter::CodeBlockEndedBy(int flags) {
  const unsigned block = m_codeBlock;
  if (flags & (kFlagColorChange | kFlagStop)) ++m_codeBlock;
  return block;
}

CDesignPainter::ColourChange CDesignPainter::ClassifyColourChange(unsigned i, unsigned codeBlock,
                                                                  bool detailed) const {
  if (i > 0 && IsBareColourChange(i - 1)) return ColourChange::TogglesStop;
  // A chenille pair is one thread in two stitch types: its codes share a letter A to H, small in
  // the block the change ends and capital in the next, and the pen stays across the change. The
  // codes are those the reader paired (and whose second block the colours leave out).
  if (m_settings.buffers) {
    const auto& codes = m_settings.buffers->m_szColorCodes;
    size_t current = 5 * size_t{codeBlock}, next = current + 5;
    if (next < codes.size()) {
      char n = codes[next], c = codes[current];
      if (n >= 'A' && n <= 'H' && c == n - 'A' + 'a') return ColourChange::KeepsPen;
      if (detailed && n == 'o') return ColourChange::KeepsPen;
    }
  }
  return ColourChange::EndsBlock;
}

// ---- Fitted --------------------------------------------------------------------------------

void CDesignPainter::DrawFitted(IDrawingCanvas& canvas, const DeviceRect& rect, bool fast) {
  CEmbroideryDesign& d = m_design;
  std::optional<DeviceRect> r = FitDesignRect(d.m_nWidth, d.m_nHeight, rect);
  if (!r) return;
  m_scaleX = static_cast<double>(r->Width()) / d.m_nWidth;
  m_scaleY = static_cast<double>(r->Height()) / d.m_nHeight;
  m_offsetX = TruncToInt(m_scaleX * (static_cast<double>(d.m_nMaxX) + d.m_nMinX) * 0.5 -
                         (int64_t{r->left} + r->right) / 2);
  m_offsetY = TruncToInt(-(static_cast<double>(d.m_nMaxY) + d.m_nMinY) * m_scaleY * 0.5 -
                         (int64_t{r->top} + r->bottom) / 2);
  m_stopSection = false;
  m_codeBlock = 0;
  Mapping map{m_scaleX, m_scaleY, static_cast<double>(m_offsetX), static_cast<double>(m_offsetY)};
  std::optional<unsigned> start = 0;
  for (int block = 0; start; ++block) start = DrawFittedBlock(canvas, map, block, *start, fast);
}

std::optional<unsigned> CDesignPainter::DrawFittedBlock(IDrawingCanvas& canvas, const Mapping& map,
                                                        int block, unsigned start, bool fast) {
  CEmbroideryDesign& d = m_design;
  const unsigned n = RecordCount();
  canvas.SelectPen(d.GetColor(block));
  if (block == 0) {
    if (!fast) canvas.MoveTo(-m_offsetX, -m_offsetY);
    else if (n > 2) {
      DevicePoint p = PointOf(map, 2);
      canvas.MoveTo(p.x, p.y);
    }
  }
  for (unsigned i = start; i < n; ++i) {
    int flags = d.m_pFlags[i];
    const unsigned codeBlock = CodeBlockEndedBy(flags);
    if (flags & kFlagColorChange) {
      if (HasMove(i)) return i + 1;
      switch (ClassifyColourChange(i, codeBlock, false)) {
        case ColourChange::TogglesStop: m_stopSection = !m_stopSection; continue;
        case ColourChange::KeepsPen: continue;
        case ColourChange::EndsBlock: return i + 1;
      }
    }
    if (fast) {
      const StitchMove& prev = d.m_pMoves[i > 0 ? i - 1 : 0];
      if (!FastFittedDraws(i, n, prev.dx, prev.dy, m_settings.designQuality)) continue;
      DevicePoint p = PointOf(map, i);
      if (flags & kFlagJump) canvas.MoveTo(p.x, p.y);
      else canvas.LineTo(p.x, p.y);
      continue;
    }
    if (flags & kFlagStop) {
      m_stopSection = !m_stopSection;
      continue;
    }
    DevicePoint p = PointOf(map, i);
    if (flags & kFlagJump) {
      canvas.MoveTo(p.x, p.y);
      continue;
    }
    if (i >= 2) canvas.LineTo(p.x, p.y);
    canvas.SetPixel(p.x, p.y, kBlack);
  }
  return std::nullopt;
}

// ---- Detailed ------------------------------------------------------------------------------

void CDesignPainter::DrawDetailed(IDrawingCanvas& canvas, const DeviceRect& rect, bool jumpsAsLines) {
  CEmbroideryDesign& d = m_design;
  m_drawBlock = 0;
  m_stopSection = false;
  m_codeBlock = 0;
  d.CalcExtents();
  if (d.m_nWidth <= 0 || d.m_nHeight <= 0) return;
  // Stretched independently in each axis, the start point at the centre of the rectangle.
  Mapping map{static_cast<double>(rect.Width()) / d.m_nWidth,
              static_cast<double>(rect.Height()) / d.m_nHeight,
              -static_cast<double>((int64_t{rect.left} + rect.right) / 2),
              -static_cast<double>((int64_t{rect.top} + rect.bottom) / 2)};
  std::optional<unsigned> start = 1;
  while (start) {
    canvas.SelectPen(d.GetColor(m_drawBlock));
    ++m_drawBlock;
    start = DrawDetailedBlock(canvas, map, *start, jumpsAsLines);
  }
}

std::optional<unsigned> CDesignPainter::DrawDetailedBlock(IDrawingCanvas& canvas, const Mapping& map,
                                                          unsigned start, bool jumpsAsLines) {
  CEmbroideryDesign& d = m_design;
  const unsigned n = RecordCount();
  const int block = m_drawBlock;  // counted from 1
  const COLORREF colour = d.GetColor(block - 1);
  if (block == 1 && n > 2) {
    DevicePoint p = PointOf(map, 2);
    canvas.MoveTo(p.x, p.y);
  }
  const bool shift = m_settings.shiftDown;
  const bool selected = block == m_settings.selectedBlock + 1;
  for (unsigned i = start; i < n; ++i) {
    int flags = d.m_pFlags[i];
    const unsigned codeBlock = CodeBlockEndedBy(flags);
    if (flags & kFlagColorChange) {
      if (HasMove(i)) return i + 1;
      switch (ClassifyColourChange(i, codeBlock, true)) {
        case ColourChange::TogglesStop: m_stopSection = !m_stopSection; continue;
        case ColourChange::KeepsPen: continue;
        case ColourChange::EndsBlock: return i + 1;
      }
    }
    if (flags & kFlagStop) {
      m_stopSection = !m_stopSection;
      continue;
    }
    DevicePoint p = PointOf(map, i);
    if (((flags & kFlagJump) || m_stopSection) && !shift) {
      if (m_stopSection) {
        // Stitches of a stop section show as squares at the points they start from.
        DevicePoint q = PointOf(map, i > 1 ? i - 1 : i);
        int w = TruncToInt(18 * map.sx), h = TruncToInt(18 * map.sy);
        canvas.FillRect(q.x - w / 2, q.y - h / 2, w, h, colour);
      }
      if (jumpsAsLines) canvas.LineTo(p.x, p.y);
      else canvas.MoveTo(p.x, p.y);
    } else if (i > 0 && (d.m_pFlags[i - 1] & kFlagJump)) {
      canvas.MoveTo(p.x, p.y);
    } else if (i >= 2) {
      if (!shift || selected) canvas.LineTo(p.x, p.y);
      else canvas.MoveTo(p.x, p.y);
    }
  }
  return std::nullopt;
}

// ---- Shaded ----------------------------------------------------------------------------------

void CDesignPainter::DrawRealistic(IDrawingCanvas& canvas, const DeviceRect& rect) {
  CEmbroideryDesign& d = m_design;
  m_renderer.SetThreadColor(d.GetColor(0));
  canvas.MoveTo(0, 0);
  d.CalcExtents();
  if (d.m_nWidth <= 0 || d.m_nHeight <= 0) return;
  double s = d.m_nHeight > d.m_nWidth ? static_cast<double>(rect.Height()) / d.m_nHeight
                                      : static_cast<double>(rect.Width()) / d.m_nWidth;
  Mapping map{s, s, -static_cast<double>((int64_t{rect.left} + rect.right) / 2),
              -static_cast<double>((int64_t{rect.top} + rect.bottom) / 2)};
  const unsigned n = RecordCount();
  int block = 0;
  for (unsigned i = 1; i < n; ++i) {
    int flags = d.m_pFlags[i];
    if (flags & kFlagColorChange) {
      m_renderer.SetThreadColor(d.GetColor(++block));
      continue;
    }
    if ((flags & (kFlagJump | kFlagStop)) || (d.m_pFlags[i - 1] & kFlagJump)) continue;
    DevicePoint a = PointOf(map, i - 1), b = PointOf(map, i);
    if (s > 0.25) m_renderer.DrawStitch(canvas, a.x, a.y, b.x, b.y, "nada");
    else m_renderer.DrawThinStitch(canvas, a.x, a.y, b.x, b.y);
  }
}

int CDesignPainter::DrawSimulationStep(IDrawingCanvas& canvas, const DeviceRect& rect, int target,
                                       int block) {
  CEmbroideryDesign& d = m_design;
  if (target < m_simulated || target < 0 || static_cast<unsigned>(target) >= d.m_nStitches)
    return block;
  if (m_simulated == 1) m_renderer.SetThreadColor(d.GetColor(block));
  if (d.m_nWidth <= 0 || d.m_nHeight <= 0) return block;
  double s = std::min(static_cast<double>(rect.Width()) / d.m_nWidth,
                      static_cast<double>(rect.Height()) / d.m_nHeight);
  // Centred on the middle of the extents.
  double ox = static_cast<double>(-(int64_t{rect.left} + rect.right) / 2) -
              std::trunc((static_cast<double>(d.m_nMinX) + d.m_nMaxX) * s * -0.5);
  double oy = static_cast<double>(-(int64_t{rect.top} + rect.bottom) / 2) -
              std::trunc(s * (static_cast<double>(d.m_nMinY) + d.m_nMaxY) * 0.5);
  Mapping map{s, s, ox, oy};
  const unsigned n = RecordCount();
  for (unsigned i = std::max(m_simulated, 0); i < static_cast<unsigned>(target) && i < n; ++i) {
    int flags = d.m_pFlags[i];
    if (flags & kFlagColorChange) {
      m_renderer.SetThreadColor(d.GetColor(++block));
      continue;
    }
    if (i == 0 || (flags & (kFlagJump | kFlagStop)) || (d.m_pFlags[i - 1] & kFlagJump)) continue;
    DrawShadedLine(canvas, PointOf(map, i - 1), PointOf(map, i));
  }
  m_simulated = target;
  return block;
}

void CDesignPainter::DrawShadedLine(IDrawingCanvas& canvas, DevicePoint from, DevicePoint to) {
  m_renderer.DrawThinStitch(canvas, from.x, from.y, to.x, to.y);
}

}  // namespace tolv
