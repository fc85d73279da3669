#pragma once
// Enhanced metafiles made in a test, record by record: a picture of the test's own, or one that
// lies in a chosen place. Parameters are 32-bit values in the order the file stores them.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ColorRef.h"
#include "WmfFiles.h"
#include "workorders/EnhancedMetafile.h"

namespace tolv::testing {

class EmfFile {
  static void Put16(std::vector<uint8_t>& b, uint16_t v) { WmfFile::Put16(b, v); }
  static void Put32(std::vector<uint8_t>& b, uint32_t v) { WmfFile::Put32(b, v); }

 public:
  // A picture whose frame is (left, top) - (right, bottom) in 0.01 mm, on a reference device of
  // 10 pixels a millimetre, with `handles` places in its object table (place 0 its own). In pixels,
  // the picture's units until a record sets others, a frame of 0 - 10000 is 0 - 1000.
  EmfFile(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t handles = 8)
      : m_frame{left, top, right, bottom}, m_handles(handles) {}

  EmfFile& Record(uint32_t type, std::initializer_list<int32_t> params) {
    std::vector<uint8_t> body;
    for (int32_t p : params) Put32(body, static_cast<uint32_t>(p));
    return Raw(type, static_cast<uint32_t>(8 + body.size()), body);
  }
  // A record whose size says `size`, whatever parameter bytes follow it.
  EmfFile& Raw(uint32_t type, uint32_t size, const std::vector<uint8_t>& body) {
    Put32(m_records, type);
    Put32(m_records, size);
    m_records.insert(m_records.end(), body.begin(), body.end());
    ++m_count;
    return *this;
  }
  // The picture's own units: a window of `width` x `height` at (x, y) over the viewport's pixels.
  EmfFile& Window(int x, int y, int width, int height, int viewportWidth = 1000, int viewportHeight = 1000) {
    Record(emr::kSetMapMode, {8});
    Record(emr::kSetWindowOrgEx, {x, y});
    Record(emr::kSetWindowExtEx, {width, height});
    return Record(emr::kSetViewportExtEx, {viewportWidth, viewportHeight});
  }
  // style: 0 solid, 1 dash, 2 dot, 5 none.
  EmfFile& Pen(int place, COLORREF colour, int width, int style = 0) {
    return Record(emr::kCreatePen, {place, style, width, 0, static_cast<int32_t>(colour)});
  }
  EmfFile& Brush(int place, COLORREF colour, int style = 0) {
    return Record(emr::kCreateBrushIndirect, {place, style, static_cast<int32_t>(colour), 0});
  }
  EmfFile& Select(uint32_t place) { return Record(emr::kSelectObject, {static_cast<int32_t>(place)}); }
  EmfFile& Rectangle(int left, int top, int right, int bottom) {
    return Record(emr::kRectangle, {left, top, right, bottom});
  }
  EmfFile& Ellipse(int left, int top, int right, int bottom) {
    return Record(emr::kEllipse, {left, top, right, bottom});
  }
  // Points as x, y pairs, in the 32-bit or 16-bit form of the record type.
  EmfFile& Poly(uint32_t type, const std::vector<int>& xy) {
    const bool narrow = type == emr::kPolygon16 || type == emr::kPolyline16;
    std::vector<uint8_t> body(16, 0);  // the bounds, which the player does not read
    Put32(body, static_cast<uint32_t>(xy.size() / 2));
    for (int v : xy) {
      if (narrow) Put16(body, static_cast<uint16_t>(v));
      else Put32(body, static_cast<uint32_t>(v));
    }
    while (body.size() % 4) body.push_back(0);
    return Raw(type, static_cast<uint32_t>(8 + body.size()), body);
  }

  // The whole file; without the end-of-file record when `end` is false.
  std::vector<uint8_t> Bytes(bool end = true) const {
    std::vector<uint8_t> body = m_records;
    uint32_t count = m_count + 1;
    if (end) {
      Put32(body, emr::kEof);
      Put32(body, 20);
      Put32(body, 0);
      Put32(body, 16);
      Put32(body, 20);
      ++count;
    }
    std::vector<uint8_t> out;
    Put32(out, emr::kHeader);
    Put32(out, kEmfHeaderBytes);
    for (int32_t v : {m_frame[0] / 10, m_frame[1] / 10, m_frame[2] / 10, m_frame[3] / 10})
      Put32(out, static_cast<uint32_t>(v));  // the bounds in pixels
    for (int32_t v : m_frame) Put32(out, static_cast<uint32_t>(v));
    Put32(out, kEmfSignature);
    Put32(out, 0x10000);
    Put32(out, static_cast<uint32_t>(kEmfHeaderBytes + body.size()));
    Put32(out, count);
    Put16(out, m_handles);
    Put16(out, 0);
    Put32(out, 0);  // no description
    Put32(out, 0);
    Put32(out, 0);  // no palette
    Put32(out, 2000);  // the reference device: 2000 x 2000 pixels over 200 x 200 mm
    Put32(out, 2000);
    Put32(out, 200);
    Put32(out, 200);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  void Write(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

 private:
  int32_t m_frame[4];
  uint16_t m_handles;
  uint32_t m_count = 0;
  std::vector<uint8_t> m_records;
};

}  // namespace tolv::testing
