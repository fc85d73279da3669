// Hostile DST images and stored designs: every input must be refused cleanly or read within its
// bytes, and whatever is read must write and store again.
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>

#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "platform/Archive.h"
#include "platform/FileAccess.h"

using namespace tolv;

namespace {

void Exercise(CEmbroideryDesign& design, CDesignBuffers& buffers) {
  design.CalcExtents();
  design.MarkStops(buffers);
  CJobHeader job;
  job.name = design.GetLabel();
  design.WriteDstForJob(job, buffers);
  design.WriteDst();
  CArchive out;
  try {
    design.Serialize(out);
  } catch (const CArchiveException&) {
    return;  // more records than the stored form holds
  }
  CEmbroideryDesign back;
  CArchive in(out.Buffer());
  back.Serialize(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  // The DST reader on the bytes themselves, and through OpenFile once in a while.
  CDesignBuffers buffers;
  buffers.m_szColorCodes.fill('a');
  CEmbroideryDesign design;
  if (ReadDst(design, bytes, 0, buffers)) Exercise(design, buffers);
  if (size > 0 && data[size - 1] % 8 == 0) {
    static const std::string path = "/tmp/fuzz_open_design_" + std::to_string(::getpid()) + ".DST";
    WriteFileAtomic(path, bytes);
    CEmbroideryDesign opened;
    if (opened.OpenFile(path, buffers)) Exercise(opened, buffers);
  }

  // The same bytes as a stored design.
  CEmbroideryDesign stored;
  CArchive ar(bytes);
  try {
    stored.Serialize(ar);
    Exercise(stored, buffers);
  } catch (const CArchiveException&) {
  }
  return 0;
}
