#pragma once
// Placeable metafiles made in a test, record by record: a picture of the test's own, or one that
// lies in a chosen place. Parameters are 16-bit words in the order the file stores them (points
// y first).
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ColorRef.h"
#include "workorders/PlaceableWmf.h"

namespace tolv::testing {

class WmfFile {
 public:
  // A picture whose bounding box is (left, top) - (right, bottom), with room for `objects` pens
  // and brushes at once.
  WmfFile(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t objects = 8,
          uint16_t unitsPerInch = 1440)
      : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_objects(objects), m_upi(unitsPerInch) {}

  WmfFile& Record(uint16_t function, std::initializer_list<int> params) {
    return Raw(static_cast<uint32_t>(3 + params.size()), function, std::vector<int>(params));
  }
  // A record whose size says `sizeWords`, whatever parameters follow it.
  WmfFile& Raw(uint32_t sizeWords, uint16_t function, const std::vector<int>& params) {
    Put32(m_records, sizeWords);
    Put16(m_records, function);
    for (int p : params) Put16(m_records, static_cast<uint16_t>(p));
    return *this;
  }
  WmfFile& Window(int x, int y, int width, int height) {
    Record(wmf::kSetWindowOrg, {y, x});
    return Record(wmf::kSetWindowExt, {height, width});
  }
  // style: 0 solid, 1 dash, 5 none.
  WmfFile& Pen(COLORREF colour, int width, int style = 0) {
    return Record(wmf::kCreatePenIndirect,
                  {style, width, 0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16)});
  }
  WmfFile& Brush(COLORREF colour) {
    return Record(wmf::kCreateBrushIndirect,
                  {0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), 0});
  }
  WmfFile& HollowBrush() { return Record(wmf::kCreateBrushIndirect, {1, 0, 0, 0}); }
  WmfFile& Select(int index) { return Record(wmf::kSelectObject, {index}); }
  WmfFile& Rectangle(int left, int top, int right, int bottom) {
    return Record(wmf::kRectangle, {bottom, right, top, left});
  }
  WmfFile& Ellipse(int left, int top, int right, int bottom) {
    return Record(wmf::kEllipse, {bottom, right, top, left});
  }
  // Points as x, y pairs.
  WmfFile& Poly(uint16_t function, const std::vector<int>& xy) {
    std::vector<int> params{static_cast<int>(xy.size() / 2)};
    params.insert(params.end(), xy.begin(), xy.end());
    return Raw(static_cast<uint32_t>(3 + params.size()), function, params);
  }

  // The whole file; without the end-of-file record when `end` is false.
  std::vector<uint8_t> Bytes(bool end = true) const {
    std::vector<uint8_t> body = m_records;
    if (end) {
      Put32(body, 3);
      Put16(body, wmf::kEof);
    }
    std::vector<uint8_t> out;
    Put32(out, kPlaceableWmfMagic);
    Put16(out, 0);
    for (int16_t v : {m_left, m_top, m_right, m_bottom}) Put16(out, static_cast<uint16_t>(v));
    Put16(out, m_upi);
    Put32(out, 0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < out.size(); i += 2) checksum ^= static_cast<uint16_t>(out[i] | out[i + 1] << 8);
    Put16(out, checksum);
    Put16(out, 1);  // a metafile in memory
    Put16(out, 9);  // of a nine-word header
    Put16(out, 0x300);
    Put32(out, static_cast<uint32_t>((kWmfHeaderBytes + body.size()) / 2));
    Put16(out, m_objects);
    Put32(out, 0);
    Put16(out, 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  void Write(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // Little-endian words, as both metafile kinds store them.
  static void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
  }

 private:
  int16_t m_left, m_top, m_right, m_bottom;
  uint16_t m_objects, m_upi;
  std::vector<uint8_t> m_records;
};

}  // namespace tolv::testing
