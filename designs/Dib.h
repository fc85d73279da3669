#pragma once
// A BMP image held whole in memory (file header, info header, colour table and pixels in one
// block), read from a file and kept in an archive; designs/gui/DibDraw.h stretches it onto a
// device context. The work-order pane shows the picture that accompanies a design with it.
//
// A file whose header sizes or offsets do not fit the bytes is refused as a whole; the object is
// then empty. The failing operation returns false and LastError() gives the user's message.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolv {

class CArchive;

class CDib {
 public:
  static constexpr uint16_t kArchiveMarker = 0x4142;  // "BA"

  // Reads a BMP file whole.
  bool Read(const std::string& path);
  bool ReadBytes(std::vector<uint8_t> bytes);
  // Writes the image as it is held.
  bool Write(const std::string& path);
  // Marker, size and image bytes.
  void Serialize(CArchive& ar);

  // A 24-bit image from top-down rows of red, green and blue bytes.
  bool CreateFromRgb(int width, int height, std::span<const uint8_t> rgb);
  // The pixels as top-down rows of red, green and blue; false for an empty or compressed image.
  bool DecodeRgb(std::vector<uint8_t>& rgb, int& width, int& height) const;
  // The same, shrunk to at most maxWidth x maxHeight pixels (never enlarged): a picture printed
  // small costs the pixels it is printed with, however many it has itself.
  bool DecodeRgbFitted(int maxWidth, int maxHeight, std::vector<uint8_t>& rgb, int& width,
                       int& height) const;

  bool IsEmpty() const { return m_nSize == 0; }
  int Width() const;
  int Height() const;  // always positive; negative in the header means rows stored top down
  const std::vector<uint8_t>& Image() const { return m_pImage; }
  const std::string& LastError() const { return m_strError; }

  uint32_t m_nSize = 0;
  int m_nBitCount = 0;
  size_t m_nBitsOffset = 0;  // where the pixels start in the image

 private:
  bool Adopt(std::vector<uint8_t> bytes);
  void Clear();

  std::vector<uint8_t> m_pImage;
  std::string m_strError;
};

}  // namespace tolv
