// libFuzzer target over every design reader: the first byte picks the reader, the rest is the
// file. Readers work on the bytes in memory, so no file is written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "designs/HusExpand.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  const std::span<const uint8_t> file(data + 1, size - 1);
  tolv::CDesignBuffers buffers;
  tolv::CEmbroideryDesign design;
  switch (pick % 12) {
    case 0: design.ReadDat(file); break;
    case 1: design.ReadU(file); break;
    case 2: design.ReadExp(file); break;
    case 3: design.ReadKsm(file); break;
    case 4: design.Read10o(file); break;
    case 5: design.ReadHus(file); break;
    case 6: design.ReadPec(file); break;
    case 7: design.ReadPes(file, 0, buffers); break;
    case 8: design.ReadPes(file, pick / 12, buffers); break;
    case 9: design.ReadJpgWrapped(file, buffers); break;
    case 10: design.ReadDst(file, 0, buffers); break;
    default: {
      std::vector<uint8_t> out;
      std::string error;
      tolv::ExpandHusStream(file, 1 + pick * 64u, out, error);
      return 0;
    }
  }
  design.CalcExtents();
  // Every record a reader claims must be inside its arrays.
  for (unsigned i = 0; i < design.GetStitchCount(); ++i) {
    volatile int f = design.GetStitchFlags(i);
    volatile int x = design.m_pMoves.at(i).dx + design.m_pPositions.at(i).x;
    (void)f;
    (void)x;
  }
  // Whatever was read must write as DST and store again, as a job does with it.
  if (design.GetStitchCount() >= 2) {
    design.WriteDst();
    tolv::CArchive out;
    try {
      design.Serialize(out);
      tolv::CEmbroideryDesign back;
      tolv::CArchive in(out.Buffer());
      back.Serialize(in);
    } catch (const tolv::CArchiveException&) {
    }
  }
  return 0;
}
