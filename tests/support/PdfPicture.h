#pragma once
// A PDF page looked at the way a person would: drawn as a picture (pdftoppm) or read as text
// (pdftotext), for the tests of printed pages.
#include <string>
#include <vector>

namespace tolv::testing {

// What a shell command wrote on its standard output.
std::string ShellOutput(const std::string& command);

// One page of a PDF as rows of red, green and blue.
struct PdfPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // Page `page` (from 1) of `pdf` drawn at `dpi` into `stem`.ppm and read back.
  bool Render(const std::string& pdf, const std::string& stem, int dpi, int page = 1);
  // Reads a binary PPM (P6).
  bool Read(const std::string& path);
  // Pixels in a rectangle of inches at `dpi` (a pixel counts when its top left corner is in it).
  // Coloured: neither white, grey nor black. Dark: every channel below 128. Inked: anything but
  // the white of the paper.
  int Coloured(double left, double top, double right, double bottom, int dpi) const;
  int Dark(double left, double top, double right, double bottom, int dpi) const;
  int Inked(double left, double top, double right, double bottom, int dpi) const;
};

}  // namespace tolv::testing
