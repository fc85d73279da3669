// Writing DST: the text header, the program area of a job (thread codes and colours) and the
// records. Every writer keeps every record; a move too long for one record goes as several.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "designs/DstCodec.h"
#include "designs/DstRecords.h"
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "platform/Cp1252.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

using dst::kCodeAreaStart;
using dst::kCodeBlocks;
using dst::kCodeLength;
using dst::kLabelLength;

// Field widths are fixed: a value that would not fit is clamped so the fields after it stay put.
void PutField(char* at, size_t width, const char* format, const char* tag, long value, long largest) {
  char text[32];
  std::snprintf(text, sizeof text, format, tag, std::clamp(value, -largest / 10, largest));
  std::memcpy(at, text, width);
}

}  // namespace

void BuildDstHeaderText(CEmbroideryDesign& design, uint8_t* out, const std::string& labelCp1252,
                        long stitches, long colourChanges) {
  design.CalcExtents();
  char text[dst::kHeaderTextSize + 1];
  char* at = text;
  const std::string label = "LA:" + labelCp1252.substr(0, kLabelLength);
  std::snprintf(at, 21, "%-19s\r", label.c_str());
  at += 20;
  PutField(at, 11, "%3s%7ld\r", "ST:", stitches, 9999999);
  at += 11;
  PutField(at, 7, "%3s%3ld\r", "CO:", colourChanges, 999);
  at += 7;
  // Half extents: each pair adds up to the size, the larger half where the design reaches further.
  const long maxX = std::labs(design.m_nMaxX), minX = std::labs(design.m_nMinX);
  const long maxY = std::labs(design.m_nMaxY), minY = std::labs(design.m_nMinY);
  const long dx = (minX - maxX) / 2, dy = (minY - maxY) / 2;
  PutField(at, 9, "%3s%5ld\r", "+X:", maxX + dx, 99999);
  PutField(at + 9, 9, "%3s%5ld\r", "-X:", minX - dx, 99999);
  PutField(at + 18, 9, "%3s%5ld\r", "+Y:", maxY + dy, 99999);
  PutField(at + 27, 9, "%3s%5ld\r", "-Y:", minY - dy, 99999);
  at += 36;
  for (const char* tag : {"AX:+", "AY:+", "MX:+", "MY:+"}) {
    PutField(at, 10, "%4s%5ld\r", tag, 0, 99999);
    at += 10;
  }
  std::memcpy(at, "PD:******\r\x1A", 11);
  std::memcpy(out, text, dst::kHeaderTextSize);
}

void CEmbroideryDesign::WriteDstHeaderText(uint8_t* buffer, const std::string& label) {
  BuildDstHeaderText(*this, buffer, Utf8ToCp1252(label), m_nStitches, m_nColorChanges);
}

std::vector<uint8_t> CEmbroideryDesign::WriteDst() {
  std::vector<uint8_t> records = EncodeDesignRecords(*this, RecordStyle::kFile);
  std::vector<uint8_t> file(dst::kHeaderSize, ' ');
  BuildDstHeaderText(*this, file.data(), "Bordado", static_cast<long>(records.size() / 3), m_nColorChanges);
  file.insert(file.end(), records.begin(), records.end());
  dst::AppendBare(file, dst::kEndByte);
  return file;
}

std::vector<uint8_t> CEmbroideryDesign::WriteDstForJob(const CJobHeader& job, const CDesignBuffers& buffers) {
  const std::string label = UpperCaseCp1252Bytes(job.name).substr(0, kLabelLength);

  std::vector<uint8_t> records = EncodeDesignRecords(*this, RecordStyle::kJob);
  std::vector<uint8_t> file(dst::kHeaderSize, ' ');
  uint8_t* header = file.data();
  BuildDstHeaderText(*this, header, label, static_cast<long>(records.size() / 3), m_nColorChanges);

  // Thread codes, verbatim; the area holds 40 blocks and the colour bytes follow it.
  if (buffers.m_szColorCodes[0] != '2') {
    const size_t blocks = std::min<size_t>(size_t{m_nColorChanges} + m_nStops + 1, kCodeBlocks);
    std::memcpy(header + kCodeAreaStart, buffers.m_szColorCodes.data(), blocks * kCodeLength);
  }
  // Colours as 6-bit components, in the program area's scattered order.
  auto putColour = [&](size_t at, int k) {
    const COLORREF c = job.colour[k];
    header[at] = static_cast<uint8_t>(RedOf(c) / 4);
    header[at + 1] = static_cast<uint8_t>(GreenOf(c) / 4);
    header[at + 2] = static_cast<uint8_t>(BlueOf(c) / 4);
  };
  for (int k = 36; k < dst::kHeaderColours; ++k) putColour(331 + 3 * (k - 36), k);
  for (int k = 7; k < 36; ++k) putColour(401 + 3 * (k - 7), k);
  for (int k = 0; k < 6; ++k) putColour(492 + 3 * k, k);
  const COLORREF six = job.colour[6];
  header[488] = static_cast<uint8_t>(BlueOf(six) / 4);
  header[510] = static_cast<uint8_t>(RedOf(six) / 4);
  header[511] = static_cast<uint8_t>(GreenOf(six) / 4);
  std::memcpy(header + 489, "***", 3);

  file.insert(file.end(), records.begin(), records.end());
  dst::AppendBare(file, dst::kEndByte);
  return file;
}

}  // namespace tolv
