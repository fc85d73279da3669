#pragma once
// The job header of a work order (the record that travels in the job's DST header and in the
// network design message) and the texts the network message reads from the order, one getter
// per field.
#include <cstdint>
#include <string>
#include <vector>

#include "colours/ThreadItem.h"
#include "designs/JobFields.h"
#include "designs/JobHeader.h"
#include "links/ComData.h"
#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"

namespace tolv {

class CEmbroideryDesign;

// The job's fields the header takes (the client, machine, pieces, start, and the design path as
// the order shows it), with the order's colour rows and the company's costs.
struct JobHeaderSource : JobFields {
  std::vector<CThreadItem> colours;  // the order's rows: colour and nearest stock thread per block
  double stitchPrice = 0;  // the company's price of a thousand stitches
  double threadCost = 0;   // company cost per thread length
};

// The colour blocks the header describes: the design's (colour changes + 1), never more than the
// header's table holds; a design with more colours leaves the rest out rather than writing past it.
int JobHeaderBlockCount(const CEmbroideryDesign& design);
// The colour blocks the network design message describes: colour changes + stops + 1, as the box
// counts them (a stop is a block of its own there), never more than a header holds. The order's
// message and the plain send of a file both count so.
int DesignMessageBlockCount(const CEmbroideryDesign& design);

// The header as filing writes it: name = the design part of the job name ("ROSA.dst"), measures
// in whole centimetres, costs, the start's day, month name and year, and per block the thread
// length, colour, code and name.
CJobHeader BuildJobHeader(CEmbroideryDesign& design, const JobHeaderSource& source);
// The label the DST header carries: the design's file name after its last "\" or "_".
std::string JobLabelOf(const std::string& designPath);

// The job's fields as the network message writes them, one getter per field.
std::string GetWidthText(const JobFields& job);         // "%2.2d"
std::string GetHeightText(const JobFields& job);        // "%2.2d"
std::string GetColorChangesText(const JobFields& job);  // "%2.2d"
std::string GetStitchesText(const JobFields& job);      // "%6.6d"
std::string GetPlacementText(const JobFields& job);
std::string GetHoopText(const JobFields& job);          // "%d"
uint8_t GetFabricRed(const JobFields& job);
uint8_t GetFabricGreen(const JobFields& job);
uint8_t GetFabricBlue(const JobFields& job);
std::string GetMachineNumberText(const JobFields& job);  // the chosen machine's number
std::string GetHeadsText(const JobFields& job);
std::string GetPiecesText(const JobFields& job);        // "%3.3d"
std::string GetOperatorText(const JobFields& job);      // "N/D" when none
std::string GetClientText(const JobFields& job);        // "N/D" when none
std::string GetDesignFileText(const JobFields& job);    // after the last "\", then the last "_"
std::string GetDateText(const COleDateTime& now);            // "05 Enero 2009"
std::string GetTimeText(const COleDateTime& now);            // "09 05_"
std::string GetTimestampText(const COleDateTime& now);       // seconds since 1970 of the local fields

// The job as the network design message describes it to the machine's box: the header's design
// name and colour blocks (the blocks past the header's own, the stops, in the design's colours),
// and the order's fields as the getters above give them.
DesignMessageJob NetworkJobOf(const CJobHeader& header, const JobFields& order, const std::string& machineModel,
                              const CEmbroideryDesign& design, const COleDateTime& now);

}  // namespace tolv
