#include "support/PdfPicture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tolv::testing {

std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool PdfPicture::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0) return false;
  rgb.resize(size_t{3} * width * height);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return static_cast<bool>(in);
}

bool PdfPicture::Render(const std::string& pdf, const std::string& stem, int dpi, int page) {
  const std::string n = std::to_string(page);
  return ShellOutput("pdftoppm -r " + std::to_string(dpi) + " -f " + n + " -l " + n +
                     " -singlefile '" + pdf + "' '" + stem + "' && echo ok") == "ok\n" &&
         Read(stem + ".ppm");
}

namespace {

template <typename Counts>
int CountPixels(const PdfPicture& picture, double left, double top, double right, double bottom,
                int dpi, Counts counts) {
  int count = 0;
  for (int y = std::max(0, static_cast<int>(top * dpi)); y < bottom * dpi && y < picture.height; ++y)
    for (int x = std::max(0, static_cast<int>(left * dpi)); x < right * dpi && x < picture.width; ++x)
      count += counts(&picture.rgb[3 * (size_t{1} * y * picture.width + x)]);
  return count;
}

}  // namespace

int PdfPicture::Coloured(double left, double top, double right, double bottom, int dpi) const {
  return CountPixels(*this, left, top, right, bottom, dpi, [](const unsigned char* p) {
    int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    return spread > 40;
  });
}

int PdfPicture::Dark(double left, double top, double right, double bottom, int dpi) const {
  return CountPixels(*this, left, top, right, bottom, dpi, [](const unsigned char* p) {
    return p[0] < 128 && p[1] < 128 && p[2] < 128;
  });
}

int PdfPicture::Inked(double left, double top, double right, double bottom, int dpi) const {
  return CountPixels(*this, left, top, right, bottom, dpi, [](const unsigned char* p) {
    return std::min({p[0], p[1], p[2]}) < 224;
  });
}

}  // namespace tolv::testing
