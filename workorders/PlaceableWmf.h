#pragma once
// The header of a placeable metafile, the picture format of the hoop outlines a shop may supply:
// its bounding box and resolution give the picture's size. The program draws hoop outlines itself;
// a supplied picture is checked and measured, never played.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolv {

inline constexpr uint32_t kPlaceableWmfMagic = 0x9AC6CDD7;
inline constexpr size_t kPlaceableWmfHeaderBytes = 22;
inline constexpr size_t kSmallestWmfFile = 32;
inline constexpr size_t kLargestWmfFile = 2000000;

struct PlaceableWmf {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t unitsPerInch = 0;
  long extentX = 0;  // 0.01 mm
  long extentY = 0;
};

// The header of a whole file's bytes; nothing when the file is too short or too long, is no
// placeable metafile, or names no resolution.
std::optional<PlaceableWmf> ReadPlaceableWmf(std::span<const uint8_t> file);
// Reads and checks the file; nothing when it cannot be read or is no picture.
std::optional<PlaceableWmf> LoadWmfFile(const std::string& path);

}  // namespace tolv
