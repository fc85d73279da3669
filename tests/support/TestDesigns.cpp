#include "support/TestDesigns.h"

namespace tolv::testing {

void FillDesign(CEmbroideryDesign& design, const std::vector<Record>& records) {
  design.AllocateRecords(records.size());
  unsigned colourChanges = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    design.m_pMoves[i] = {records[i].dx, records[i].dy};
    design.m_pFlags[i] = records[i].flags;
    if (records[i].flags & kFlagColorChange) ++colourChanges;
  }
  design.m_nStitches = static_cast<unsigned>(records.size());
  design.m_nColorChanges = colourChanges;
  design.RecomputePositions();
  design.CalcExtents();
}

std::vector<Record> ZigZag(int count, int dx, int dy) {
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    int sign = (i / 2) % 2 ? -1 : 1;
    records.push_back({sign * dx, sign * dy, kFlagRecord});
  }
  return records;
}

size_t RecordingCanvas::Count(char kind) const { return Of(kind).size(); }

std::vector<RecordingCanvas::Op> RecordingCanvas::Of(char kind) const {
  std::vector<Op> out;
  for (const Op& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

}  // namespace tolv::testing
