#include "designs/JobHeader.h"

#include "platform/Archive.h"

namespace tolv {

void CJobHeader::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (colours < 0 || colours > kJobHeaderBlocks)
      throw CArchiveException("job header: " + std::to_string(colours) + " colour blocks do not fit the table");
    ar.WriteString(name);
    ar.WriteInt(stitches);
    ar.WriteInt(colours);
    ar.WriteDouble(width);
    ar.WriteDouble(height);
    ar.WriteString(client);
    ar.WriteDouble(cost);
    ar.WriteDouble(threadCost);
    ar.WriteString(month);
    ar.WriteString(year);
    ar.WriteString(day);
    ar.WriteInt(machine);
    ar.WriteInt(pieces);
    for (int i = 0; i < colours; ++i) {
      ar.WriteDouble(threadLength[i]);
      ar.WriteDWord(colour[i]);
      ar.WriteString(threadCode[i]);
      ar.WriteString(threadName[i]);
    }
    return;
  }
  name = ar.ReadString();
  stitches = ar.ReadInt();
  colours = ar.ReadInt();
  if (colours < 0 || colours > kJobHeaderBlocks)
    throw CArchiveException("job header: " + std::to_string(colours) + " colour blocks do not fit the table");
  width = ar.ReadDouble();
  height = ar.ReadDouble();
  client = ar.ReadString();
  cost = ar.ReadDouble();
  threadCost = ar.ReadDouble();
  month = ar.ReadString();
  year = ar.ReadString();
  day = ar.ReadString();
  machine = ar.ReadInt();
  pieces = ar.ReadInt();
  for (int i = 0; i < colours; ++i) {
    threadLength[i] = ar.ReadDouble();
    colour[i] = ar.ReadDWord();
    threadCode[i] = ar.ReadString();
    threadName[i] = ar.ReadString();
  }
}

}  // namespace tolv
