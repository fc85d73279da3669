#include "app/DesignTypeIcons.h"

#include <cctype>

namespace tolv {

std::string ProgramIconSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
         "  <rect x=\"20.5\" y=\"1\" width=\"7\" height=\"6\" rx=\"1.5\" fill=\"#8a5a2b\"/>\n"
         "  <circle cx=\"24\" cy=\"25\" r=\"19\" fill=\"#f7f3ea\" stroke=\"#a0703c\" stroke-width=\"4\"/>\n"
         "  <circle cx=\"24\" cy=\"25\" r=\"15.5\" fill=\"none\" stroke=\"#c89a5c\" stroke-width=\"1.5\"/>\n"
         "  <path d=\"M24 13 L27 21 L35.5 21 L28.5 26 L31 34.5 L24 29.5 L17 34.5 L19.5 26 L12.5 21 "
         "L21 21 Z\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\" stroke-dasharray=\"2.5 1.2\" "
         "stroke-linejoin=\"round\"/>\n"
         "</svg>\n";
}

std::string DesignTypeIconSvg(std::string_view extension, std::string_view colour) {
  std::string label;
  for (char c : extension) label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string fill(colour);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
         "  <path d=\"M9 3h22l10 10v32H9z\" fill=\"#fdfbf6\" stroke=\"#6b6b6b\" stroke-width=\"1.5\" "
         "stroke-linejoin=\"round\"/>\n"
         "  <path d=\"M31 3v10h10\" fill=\"#e4e0d6\" stroke=\"#6b6b6b\" stroke-width=\"1.5\" "
         "stroke-linejoin=\"round\"/>\n"
         "  <polyline points=\"14,25 18,17 22,25 26,17 30,25 34,17\" fill=\"none\" stroke=\"" + fill +
         "\" stroke-width=\"2\" stroke-dasharray=\"3 1.5\" stroke-linecap=\"round\"/>\n"
         "  <rect x=\"9\" y=\"32\" width=\"32\" height=\"11\" fill=\"" + fill + "\"/>\n"
         "  <text x=\"25\" y=\"40.5\" font-family=\"sans-serif\" font-size=\"8.5\" font-weight=\"bold\" "
         "fill=\"#ffffff\" text-anchor=\"middle\">" + label + "</text>\n"
         "</svg>\n";
}

}  // namespace tolv
