#include "workorders/PlaceableWmf.h"

#include <vector>

#include "platform/FileAccess.h"

namespace tolv {
namespace {

uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::optional<PlaceableWmf> ReadPlaceableWmf(std::span<const uint8_t> file) {
  if (file.size() < kSmallestWmfFile || file.size() > kLargestWmfFile) return std::nullopt;
  const uint32_t magic = Le16(file, 0) | uint32_t{Le16(file, 2)} << 16;
  if (magic != kPlaceableWmfMagic) return std::nullopt;
  PlaceableWmf wmf;
  wmf.left = static_cast<int16_t>(Le16(file, 6));
  wmf.top = static_cast<int16_t>(Le16(file, 8));
  wmf.right = static_cast<int16_t>(Le16(file, 10));
  wmf.bottom = static_cast<int16_t>(Le16(file, 12));
  wmf.unitsPerInch = Le16(file, 14);
  if (wmf.unitsPerInch == 0) return std::nullopt;  // a size cannot be had from it
  wmf.extentX = (long{wmf.right} - wmf.left) * 2540 / wmf.unitsPerInch;
  wmf.extentY = (long{wmf.bottom} - wmf.top) * 2540 / wmf.unitsPerInch;
  return wmf;
}

std::optional<PlaceableWmf> LoadWmfFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // One byte over the limit is enough to refuse a file that is too long.
  if (!ReadFileBytes(path, bytes, kLargestWmfFile + 1)) return std::nullopt;
  return ReadPlaceableWmf(bytes);
}

}  // namespace tolv
