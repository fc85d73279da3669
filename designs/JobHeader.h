#pragma once
// The job header record of the work-order pane. It travels with the design into the job's DST
// header (label, colours, codes) and is the source of the network design message.
#include <array>
#include <cstdint>
#include <string>

namespace tolv {

class CArchive;

constexpr int kJobHeaderBlocks = 60;

struct CJobHeader {
  std::string name;
  int32_t stitches = 0;
  int32_t colours = 0;       // colour changes + 1
  double width = 0;          // whole centimetres
  double height = 0;
  std::string client;
  double cost = 0;
  double threadCost = 0;
  std::string month;
  std::string year;
  std::string day;
  int32_t machine = 0;
  int32_t pieces = 0;
  std::array<double, kJobHeaderBlocks> threadLength{};   // metres per colour block
  std::array<uint32_t, kJobHeaderBlocks> colour{};       // COLORREF 0x00BBGGRR per colour block
  std::array<std::string, kJobHeaderBlocks> threadCode;  // nearest stock thread per block
  std::array<std::string, kJobHeaderBlocks> threadName;

  // Archive form: the fields in order, then thread length, colour, code and name for each of the
  // first `colours` blocks. Loading refuses a block count beyond the table.
  void Serialize(CArchive& ar);
};

}  // namespace tolv
