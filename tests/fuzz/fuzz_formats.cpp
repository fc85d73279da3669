// libFuzzer target over every design reader: the first byte picks the reader, the rest is the
// file. Readers work on the bytes in memory, so no file is written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "designs/HusExpand.h"
#include "designs/MachineFormats.h"
#include "designs/PecPesFormat.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  const std::span<const uint8_t> file(data + 1, size - 1);
  tolv::CDesignBuffers buffers;
  tolv::CEmbroideryDesign design;
  switch (pick % 12) {
    case 0: ReadDat(design, file); break;
    case 1: ReadU(design, file); break;
    case 2: ReadExp(design, file); break;
    case 3: ReadKsm(design, file); break;
    case 4: Read10o(design, file); break;
    case 5: ReadHus(design, file); break;
    case 6: ReadPec(design, file); break;
    case 7: ReadPes(design, file, 0, buffers); break;
    case 8: ReadPes(design, file, pick / 12, buffers); break;
    case 9: ReadJpgWrapped(design, file, buffers); break;
    case 10: ReadDst(design, file, 0, buffers); break;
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
