#pragma once
// The pictures the desktop shows for the program and for each design type, drawn here as SVG so
// they scale to whatever size the file manager asks for and need no image files at run time.
#include <string>
#include <string_view>

namespace tolv {

// The program's own icon: an embroidery hoop with a star stitched in it.
inline constexpr std::string_view kProgramIconName = "tolvarine";
std::string ProgramIconSvg();

// A design file's icon: a sheet with a run of stitches and the extension on a band of the type's
// colour (#rrggbb).
std::string DesignTypeIconSvg(std::string_view extension, std::string_view colour);

}  // namespace tolv
