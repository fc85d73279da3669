#include "designs/Dib.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

#include "platform/Archive.h"
#include "platform/FileAccess.h"

namespace tolv {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 32767;
constexpr size_t kMaxImageBytes = size_t{256} << 20;
constexpr uint32_t kRgb = 0, kBitFields = 3;

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

// The info header's fields, read once the sizes have been checked.
struct Info {
  uint32_t headerSize, compression, colorsUsed;
  int32_t width, height;
  int bitCount;
  size_t rowBytes, paletteEntries;
};

Info ReadInfo(const std::vector<uint8_t>& b) {
  const size_t h = kFileHeaderSize;
  Info info{};
  info.headerSize = Le32(b, h);
  info.width = static_cast<int32_t>(Le32(b, h + 4));
  info.height = static_cast<int32_t>(Le32(b, h + 8));
  info.bitCount = Le16(b, h + 14);
  info.compression = Le32(b, h + 16);
  info.colorsUsed = Le32(b, h + 32);
  info.rowBytes = ((static_cast<size_t>(std::abs(int64_t{info.width})) * info.bitCount + 31) / 32) * 4;
  info.paletteEntries = info.bitCount <= 8 ? (info.colorsUsed ? info.colorsUsed : size_t{1} << info.bitCount) : 0;
  return info;
}

// Whether every size and offset in the headers fits the bytes actually there.
bool HeadersFit(const std::vector<uint8_t>& b) {
  if (b.size() < kFileHeaderSize + kInfoHeaderSize) return false;
  const uint32_t bitsOffset = Le32(b, 10);
  const Info info = ReadInfo(b);
  if (info.headerSize < kInfoHeaderSize || info.headerSize > b.size() - kFileHeaderSize) return false;
  if (info.width <= 0 || info.width > kMaxSide || info.height == 0 || info.height < -kMaxSide ||
      info.height > kMaxSide)
    return false;
  switch (info.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (info.compression != kRgb && !(info.compression == kBitFields && (info.bitCount == 16 || info.bitCount == 32)))
    return false;
  if (info.paletteEntries > 256) return false;
  size_t tableStart = kFileHeaderSize + info.headerSize;
  size_t tableEnd = tableStart + 4 * info.paletteEntries;
  // The three masks follow the first 40 bytes of the info header, whatever its length.
  if (info.compression == kBitFields) tableEnd = std::max(tableEnd, kFileHeaderSize + kInfoHeaderSize + 12);
  if (bitsOffset < tableEnd || bitsOffset > b.size()) return false;
  const size_t rows = static_cast<size_t>(std::abs(int64_t{info.height}));
  return info.rowBytes * rows <= b.size() - bitsOffset;
}

// Reads a channel out of a pixel value by its mask, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  uint32_t width = static_cast<uint32_t>(std::popcount(mask >> shift));
  uint32_t max = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
  uint32_t v = (pixel & mask) >> shift;
  return static_cast<uint8_t>(max ? v * 255 / max : 0);
}

}  // namespace

void CDib::Clear() {
  m_pImage.clear();
  m_nSize = 0;
  m_nBitCount = 0;
  m_nBitsOffset = 0;
}

bool CDib::Adopt(std::vector<uint8_t> bytes) {
  Clear();
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' || !HeadersFit(bytes)) {
    m_strError = "Invalid bitmap file";
    return false;
  }
  m_pImage = std::move(bytes);
  m_nSize = static_cast<uint32_t>(m_pImage.size());
  m_nBitsOffset = Le32(m_pImage, 10);
  m_nBitCount = Le16(m_pImage, kFileHeaderSize + 14);
  m_strError.clear();
  return true;
}

bool CDib::Read(const std::string& path) {
  std::vector<uint8_t> bytes;
  FileResult read = ReadFileBytes(path, bytes, kMaxImageBytes);
  if (!read) {
    Clear();
    m_strError = "Read error: " + read.error;  // the true reason: missing, a folder, a pipe...
    return false;
  }
  return Adopt(std::move(bytes));
}

bool CDib::ReadBytes(std::vector<uint8_t> bytes) { return Adopt(std::move(bytes)); }

bool CDib::Write(const std::string& path) {
  if (!WriteFileAtomic(path, std::span<const uint8_t>(m_pImage))) {
    m_strError = "Write error--possible disk full condition";
    return false;
  }
  return true;
}

void CDib::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteWord(kArchiveMarker);
    ar.WriteDWord(m_nSize);
    ar.WriteBytes(m_pImage);
    return;
  }
  const uint16_t marker = ar.ReadWord();
  const uint32_t size = ar.ReadDWord();
  Clear();
  m_strError.clear();
  if (size == 0) return;
  if (marker != kArchiveMarker) {
    m_strError = "Invalid DIB archive";
    return;
  }
  std::span<const uint8_t> image = ar.ReadSpan(size);  // throws when the archive is shorter
  Adopt(std::vector<uint8_t>(image.begin(), image.end()));
}

int CDib::Width() const { return IsEmpty() ? 0 : static_cast<int>(Le32(m_pImage, kFileHeaderSize + 4)); }

int CDib::Height() const {
  return IsEmpty() ? 0 : std::abs(static_cast<int32_t>(Le32(m_pImage, kFileHeaderSize + 8)));
}

bool CDib::CreateFromRgb(int width, int height, std::span<const uint8_t> rgb) {
  Clear();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      rgb.size() != size_t{3} * width * height) {
    m_strError = "Invalid bitmap file";
    return false;
  }
  const size_t rowBytes = (size_t{3} * width + 3) / 4 * 4;
  const size_t bitsOffset = kFileHeaderSize + kInfoHeaderSize;
  const size_t total = bitsOffset + rowBytes * height;
  std::vector<uint8_t> b;
  try {
    b.assign(total, 0);
  } catch (const std::bad_alloc&) {
    m_strError = "Unable to allocate DIB memory";
    return false;
  }
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(total));
  Put32(b, 10, static_cast<uint32_t>(bitsOffset));
  Put32(b, 14, kInfoHeaderSize);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, static_cast<uint32_t>(rowBytes * height));
  for (int y = 0; y < height; ++y) {
    uint8_t* row = &b[bitsOffset + rowBytes * (height - 1 - y)];  // rows stored bottom up
    const uint8_t* src = &rgb[size_t{3} * width * y];
    for (int x = 0; x < width; ++x) {
      row[3 * x] = src[3 * x + 2];
      row[3 * x + 1] = src[3 * x + 1];
      row[3 * x + 2] = src[3 * x];
    }
  }
  return Adopt(std::move(b));
}

namespace {

// Reads single pixels of an image whose headers have been checked.
class PixelReader {
 public:
  PixelReader(const std::vector<uint8_t>& image, size_t bitsOffset)
      : m_image(image), m_info(ReadInfo(image)), m_bitsOffset(bitsOffset),
        m_height(std::abs(m_info.height)) {
    if (m_info.bitCount == 32) m_masks[0] = 0xFF0000, m_masks[1] = 0xFF00, m_masks[2] = 0xFF;
    if (m_info.compression == kBitFields)
      for (int i = 0; i < 3; ++i) m_masks[i] = Le32(image, kFileHeaderSize + kInfoHeaderSize + 4 * i);
  }
  int Width() const { return m_info.width; }
  int Height() const { return m_height; }

  // Red, green and blue of the pixel at (x, y), y counted from the top.
  void At(int x, int y, uint8_t* out) const {
    const size_t stored = m_info.height > 0 ? static_cast<size_t>(m_height - 1 - y) : static_cast<size_t>(y);
    const size_t rowAt = m_bitsOffset + m_info.rowBytes * stored;
    const uint8_t* row = &m_image[rowAt];
    if (m_info.bitCount <= 8) {
      const int perByte = 8 / m_info.bitCount;
      const int shift = 8 - m_info.bitCount * (x % perByte + 1);
      const size_t index = (row[x / perByte] >> shift) & ((1u << m_info.bitCount) - 1);
      if (index >= m_info.paletteEntries) {  // outside the table: black
        out[0] = out[1] = out[2] = 0;
        return;
      }
      const uint8_t* entry = &m_image[kFileHeaderSize + m_info.headerSize + 4 * index];
      out[0] = entry[2], out[1] = entry[1], out[2] = entry[0];
    } else if (m_info.bitCount == 24) {
      out[0] = row[3 * x + 2], out[1] = row[3 * x + 1], out[2] = row[3 * x];
    } else {
      const uint32_t pixel = m_info.bitCount == 16 ? uint32_t{row[2 * x]} | uint32_t{row[2 * x + 1]} << 8
                                                   : Le32(m_image, rowAt + 4 * size_t(x));
      for (int i = 0; i < 3; ++i) out[i] = Channel(pixel, m_masks[i]);
    }
  }

 private:
  const std::vector<uint8_t>& m_image;
  Info m_info;
  size_t m_bitsOffset;
  int m_height;
  uint32_t m_masks[3] = {0x7C00, 0x03E0, 0x001F};
};

// At most this many samples a side are averaged into one pixel of a shrunk picture: enough to
// keep thin lines of a logo, and a bound on the work whatever the picture's own size.
constexpr int kSamplesPerSide = 4;

}  // namespace

bool CDib::DecodeRgb(std::vector<uint8_t>& rgb, int& width, int& height) const {
  if (IsEmpty()) return false;
  const PixelReader pixels(m_pImage, m_nBitsOffset);
  width = pixels.Width();
  height = pixels.Height();
  rgb.assign(size_t{3} * width * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.At(x, y, &rgb[3 * (size_t{1} * width * y + x)]);
  return true;
}

bool CDib::DecodeRgbFitted(int maxWidth, int maxHeight, std::vector<uint8_t>& rgb, int& width,
                           int& height) const {
  if (IsEmpty() || maxWidth <= 0 || maxHeight <= 0) return false;
  const PixelReader pixels(m_pImage, m_nBitsOffset);
  const int sourceW = pixels.Width(), sourceH = pixels.Height();
  width = std::min(maxWidth, sourceW);
  height = std::min(maxHeight, sourceH);
  rgb.assign(size_t{3} * width * height, 0);
  // Each pixel averages a grid of samples spread over the part of the picture it stands for.
  auto samples = [](int from, int to) {
    std::vector<int> at;
    const int n = std::clamp(to - from, 1, kSamplesPerSide);
    for (int k = 0; k < n; ++k)
      at.push_back(from + static_cast<int>((int64_t{2} * k + 1) * std::max(1, to - from) / (2 * n)));
    return at;
  };
  std::vector<std::vector<int>> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[static_cast<size_t>(x)] =
        samples(static_cast<int>(int64_t{x} * sourceW / width), static_cast<int>(int64_t{x + 1} * sourceW / width));
  for (int y = 0; y < height; ++y) {
    const std::vector<int> rows =
        samples(static_cast<int>(int64_t{y} * sourceH / height), static_cast<int>(int64_t{y + 1} * sourceH / height));
    for (int x = 0; x < width; ++x) {
      unsigned sum[3] = {0, 0, 0}, count = 0;
      for (int sy : rows)
        for (int sx : columns[static_cast<size_t>(x)]) {
          uint8_t c[3];
          pixels.At(sx, sy, c);
          for (int i = 0; i < 3; ++i) sum[i] += c[i];
          ++count;
        }
      uint8_t* out = &rgb[3 * (size_t{1} * width * y + x)];
      for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>((sum[i] + count / 2) / count);
    }
  }
  return true;
}

}  // namespace tolv
