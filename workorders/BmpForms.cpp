#include "workorders/BmpForms.h"

#include <cstring>

namespace tolv {

namespace {

constexpr size_t kFileHeader = 14, kInfoHeader = 40, kCoreHeader = 12;

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<std::vector<uint8_t>> StandardBmp(std::vector<uint8_t> bytes) {
  const bool hasFileHeader = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  const size_t start = hasFileHeader ? kFileHeader : 0;
  if (bytes.size() < start + 4) return std::nullopt;
  const uint32_t headerSize = Le(bytes, start, 4);
  if (headerSize != kCoreHeader && headerSize < kInfoHeader) return std::nullopt;
  if (bytes.size() < start + headerSize) return std::nullopt;

  if (headerSize != kCoreHeader) {
    if (hasFileHeader) return bytes;
    const uint32_t bits = Le(bytes, start + 14, 2), compression = Le(bytes, start + 16, 4);
    uint32_t colours = Le(bytes, start + 32, 4);
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (colours > 256) return std::nullopt;
    size_t table = 4 * size_t{colours} + (headerSize == kInfoHeader && compression == 3 ? 12 : 0);
    std::vector<uint8_t> out(kFileHeader + bytes.size());
    out[0] = 'B', out[1] = 'M';
    Put(out, 2, static_cast<uint32_t>(out.size()), 4);
    Put(out, 10, static_cast<uint32_t>(kFileHeader + headerSize + table), 4);
    std::memcpy(out.data() + kFileHeader, bytes.data(), bytes.size());
    return out;
  }

  // The old header: 16-bit width, height, planes and bit count, 3-byte colour entries.
  const uint32_t width = Le(bytes, start + 4, 2), height = Le(bytes, start + 6, 2);
  const uint32_t planes = Le(bytes, start + 8, 2), bits = Le(bytes, start + 10, 2);
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const size_t tableAt = start + kCoreHeader;
  if (bytes.size() < tableAt + 3 * size_t{colours}) return std::nullopt;
  size_t bitsAt = tableAt + 3 * size_t{colours};
  if (hasFileHeader) bitsAt = Le(bytes, 10, 4);
  if (bitsAt > bytes.size()) return std::nullopt;
  const size_t pixels = bytes.size() - bitsAt;
  std::vector<uint8_t> out(kFileHeader + kInfoHeader + 4 * size_t{colours} + pixels, 0);
  out[0] = 'B', out[1] = 'M';
  Put(out, 2, static_cast<uint32_t>(out.size()), 4);
  Put(out, 10, static_cast<uint32_t>(kFileHeader + kInfoHeader + 4 * size_t{colours}), 4);
  Put(out, 14, kInfoHeader, 4);
  Put(out, 18, width, 4);
  Put(out, 22, height, 4);
  Put(out, 26, planes, 2);
  Put(out, 28, bits, 2);
  Put(out, 46, colours, 4);
  Put(out, 50, colours, 4);
  for (uint32_t i = 0; i < colours; ++i)
    std::memcpy(out.data() + kFileHeader + kInfoHeader + 4 * size_t{i}, bytes.data() + tableAt + 3 * size_t{i}, 3);
  std::memcpy(out.data() + kFileHeader + kInfoHeader + 4 * size_t{colours}, bytes.data() + bitsAt, pixels);
  return out;
}

}  // namespace tolv
