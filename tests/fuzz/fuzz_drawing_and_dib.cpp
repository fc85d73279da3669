// Hostile BMP images and hostile designs: a BMP is refused or decoded within its bytes; a design,
// whatever its records and extents, is drawn every way and edited with centring and return jumps
// without a fault.
#include <cstdint>
#include <span>
#include <vector>

#include "designs/DesignPainter.h"
#include "designs/Dib.h"
#include "designs/EmbroideryDesign.h"
#include "designs/RasterCanvas.h"
#include "designs/RecordJumps.h"
#include "platform/Archive.h"

using namespace tolv;

namespace {

void ExerciseDib(std::span<const uint8_t> bytes) {
  CDib dib;
  if (dib.ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    std::vector<uint8_t> rgb;
    int w, h;
    dib.DecodeRgb(rgb, w, h);
  }
  CArchive in(bytes);
  try {
    dib.Serialize(in);
  } catch (const CArchiveException&) {
  }
}

void ExerciseDesign(std::span<const uint8_t> bytes) {
  if (bytes.size() < 8) return;
  CEmbroideryDesign design;
  // Records of (dx, dy, flags) from the bytes; moves up to the full byte range.
  const size_t records = (bytes.size() - 8) / 3;
  if (!design.AllocateRecords(records)) return;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t* r = &bytes[8 + 3 * i];
    design.m_pMoves[i] = {static_cast<int8_t>(r[0]) * (r[2] & 0x10 ? 1000 : 1), static_cast<int8_t>(r[1])};
    design.m_pFlags[i] = 0x80 | (r[2] & 0x43);
  }
  design.m_nStitches = static_cast<unsigned>(records);
  design.RecomputePositions();
  design.CalcExtents();
  const DeviceRect rect{static_cast<int8_t>(bytes[0]) * 4, static_cast<int8_t>(bytes[1]) * 4,
                        bytes[2] * 4, bytes[3] * 4};
  CRasterCanvas canvas(64, 64, 0xFFFFFF);
  CDesignPainter painter(design, DrawSettings{.designQuality = (bytes[4] & 1) != 0});
  painter.DrawFitted(canvas, rect, false);
  painter.DrawFitted(canvas, rect, true);
  painter.DrawDetailed(canvas, rect, bytes[4] & 2);
  painter.DrawRealistic(canvas, rect);
  int block = 0;
  for (int t = 0; t < static_cast<int>(records); t += 1 + bytes[5]) block = painter.DrawSimulationStep(canvas, rect, t, block);
  InsertCenteringJumps(design);
  AppendReturnJumps(design);
  painter.DrawFitted(canvas, rect, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] & 1) ExerciseDib(bytes);
  else ExerciseDesign(bytes);
  return 0;
}
