#pragma once
// The job's own fields: what a work order chooses and what a job carries from the order to its
// job file name, its DST header, the network design message and the planner. The records of each
// hop embed this one value, so a field is declared once and handed on in one assignment.
#include <string>

#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"

namespace tolv {

// The fabric of a job that names none: white, as a job file name with an empty fabric field reads.
inline constexpr COLORREF kDefaultFabricColor = 0xFFFFFF;

struct JobFields {
  int machineNumber = 0;     // the machine chosen, by its number; 0 when none is
  std::string operatorName;  // empty when none is chosen
  std::string client;        // empty when none is chosen
  std::string placement;
  int pieces = 0;
  int hoop = 0;  // the hoop chosen in the work order, by its number on the machine's make
  COLORREF fabric = kDefaultFabricColor;
  std::string heads;  // the machine's heads, as the machine table gives them
  COleDateTime start;
  int stitches = 0;
  int colorChanges = 0;
  int width = 0, height = 0;  // 0.1 mm
  // The design as the order shows it: its job file once it has one, else the design it was made
  // from. Only its base name goes into a job's name and message.
  std::string designPath;
};

}  // namespace tolv
