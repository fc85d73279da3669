/*
 * Fills a job's header record from an embroidery design and the order's fields, and formats the
 * order's fields as the texts of the network design message. BuildJobHeader caps the colour blocks
 * with JobHeaderBlockCount and takes colours from the order's rows where they exist. NetworkJobOf
 * then copies those blocks and extends them up to DesignMessageBlockCount with the design's own
 * colours. The text getters format whole numbers with fixed minimum digits through one snprintf
 * helper.
 */
#include "workorders/JobHeaderFill.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "workorders/JobCalendar.h"
#include "workorders/JobFileName.h"

namespace tolv {
namespace {

// The value is passed as long long, so every format handed in must use an ll conversion. Output
// longer than 31 characters is truncated by snprintf.
std::string Formatted(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string AfterLast(const std::string& text, const char* separators) {
  const size_t cut = text.find_last_of(separators);
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

}  // namespace

int JobHeaderBlockCount(const CEmbroideryDesign& design) {
  // Widened to long long before adding 1 so the sum cannot overflow int. For example, 5 colour
  // changes give 6 blocks, which are then capped by both table limits.
  const long long blocks = static_cast<long long>(design.GetColorChangeCount()) + 1;
  return static_cast<int>(std::min<long long>({blocks, kJobHeaderBlocks, kMaxColors}));
}

int DesignMessageBlockCount(const CEmbroideryDesign& design) {
  // Stops count as blocks too: 3 colour changes and 2 stops give 6.
  const long long blocks =
      static_cast<long long>(design.GetColorChangeCount()) + static_cast<long long>(design.m_nStops) + 1;
  return static_cast<int>(std::min<long long>({blocks, kJobHeaderBlocks, kMaxColors}));
}

std::string JobLabelOf(const std::string& designPath) { return AfterLast(designPath, "\\/_"); }

CJobHeader BuildJobHeader(CEmbroideryDesign& design, const JobHeaderSource& source) {
  CJobHeader header;
  const DesignSize size = design.CalcExtents();
  const int blocks = JobHeaderBlockCount(design);
  header.name = JobDesignPart(source.designPath);
  header.stitches = static_cast<int32_t>(design.GetStitchCount());
  header.colours = blocks;
  // The extents are divided by 100 for the header's measures.
  header.width = size.cx / 100;
  header.height = size.cy / 100;
  header.client = source.client;
  header.machine = source.machineNumber;
  header.pieces = source.pieces;
  // The cost is pieces times stitches times stitchPrice, with no other scaling.
  header.cost = source.pieces * static_cast<double>(header.stitches) * source.stitchPrice;
  double total = 0;
  for (int i = 0; i < blocks; ++i) {
    // Block lengths exist only for the first kMaxColorBlocks blocks; later ones count as 0. Each
    // stored length is scaled by 0.0001, while the raw sum feeds the thread cost below.
    const double length = i < kMaxColorBlocks ? design.m_adBlockLength[i] : 0.0;
    total += length;
    header.threadLength[i] = length * 0.0001;
    // A block with an order row takes that row's colour, code and name. Without one it takes the
    // design's colour and keeps an empty code and name.
    const bool hasRow = i < static_cast<int>(source.colours.size());
    header.colour[i] = hasRow ? source.colours[i].m_crColor : design.GetColor(i);
    if (hasRow) {
      header.threadCode[i] = source.colours[i].m_strCode;
      header.threadName[i] = source.colours[i].m_strName;
    }
  }
  header.threadCost = source.pieces * total * source.threadCost * 0.0001;
  header.month = std::string(JobMonthName(source.start));
  header.year = Formatted("%lld", source.start.GetYear());
  header.day = Formatted("%lld", source.start.GetDay());
  return header;
}

DesignMessageJob NetworkJobOf(const CJobHeader& header, const JobFields& order, const std::string& machineModel,
                              const CEmbroideryDesign& design, const COleDateTime& now) {
  DesignMessageJob job;
  job.from = machineModel;
  // Every byte is upper-cased, including non-ASCII ones.
  for (char& ch : job.from) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  job.designFile = header.name;
  job.client = GetClientText(order);
  job.operatorName = GetOperatorText(order);
  job.pieces = order.pieces;
  job.machineNumber = order.machineNumber;
  job.hoop = order.hoop;
  job.placement = GetPlacementText(order);
  job.timestamp = SecondsSince1970(now);
  job.fabric = order.fabric;
  job.hasDstColorCodes = design.HasDstColorCodes();
  const int blocks = DesignMessageBlockCount(design);
  // Blocks the header holds carry its colour, code and name. Extra blocks, such as stops, carry
  // only the design's colour.
  for (int i = 0; i < blocks; ++i) {
    if (i < header.colours) job.blocks.push_back({header.colour[i], header.threadCode[i], header.threadName[i]});
    else job.blocks.push_back({design.GetColor(i), {}, {}});
  }
  return job;
}

// "%2.2lld" pads to at least two digits without cutting, so 5 gives "05" and 123 stays "123".
// Stitches and pieces pad to six and three digits in the same way.
std::string GetWidthText(const JobFields& job) { return Formatted("%2.2lld", job.width); }
std::string GetHeightText(const JobFields& job) { return Formatted("%2.2lld", job.height); }
std::string GetColorChangesText(const JobFields& job) { return Formatted("%2.2lld", job.colorChanges); }
std::string GetStitchesText(const JobFields& job) { return Formatted("%6.6lld", job.stitches); }
std::string GetPlacementText(const JobFields& job) { return job.placement; }
std::string GetHoopText(const JobFields& job) { return Formatted("%lld", job.hoop); }
uint8_t GetFabricRed(const JobFields& job) { return static_cast<uint8_t>(RedOf(job.fabric)); }
uint8_t GetFabricGreen(const JobFields& job) { return static_cast<uint8_t>(GreenOf(job.fabric)); }
uint8_t GetFabricBlue(const JobFields& job) { return static_cast<uint8_t>(BlueOf(job.fabric)); }
std::string GetMachineNumberText(const JobFields& job) { return Formatted("%lld", job.machineNumber); }
std::string GetHeadsText(const JobFields& job) { return job.heads; }
std::string GetPiecesText(const JobFields& job) { return Formatted("%3.3lld", job.pieces); }
// Only an empty string counts as none given; a blank stays as it is.
std::string GetOperatorText(const JobFields& job) { return job.operatorName.empty() ? kNotGivenText : job.operatorName; }
std::string GetClientText(const JobFields& job) { return job.client.empty() ? kNotGivenText : job.client; }
// The last slash is cut first, then the last "_" of what remains: "C:\d\RDY_x_ROSA.dst" gives
// "ROSA.dst".
std::string GetDesignFileText(const JobFields& job) { return AfterLast(AfterLast(job.designPath, "\\/"), "_"); }
std::string GetDateText(const COleDateTime& now) { return FormatJobDateText(now); }
std::string GetTimeText(const COleDateTime& now) { return FormatJobTimeText(now); }
// This is the same SecondsSince1970 value that NetworkJobOf stores, written as plain decimal.
std::string GetTimestampText(const COleDateTime& now) { return Formatted("%lld", SecondsSince1970(now)); }

}  // namespace tolv
