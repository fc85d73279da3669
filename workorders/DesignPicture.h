#pragma once
// The picture that goes with a design: a bitmap beside the design file, named as the design with
// "bmp" in place of its last three characters, or "DGT" when there is no such file. The work-order
// pane shows it beside the design.
//
// A picture file that is there but does not read as a bitmap is said to the user, once for that
// file as it is: a pane paints it often, and each paint would say it again.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "designs/Dib.h"
#include "platform/FileIdentity.h"

namespace tolv {

struct DesignPicture {
  std::string path;     // the picture file; empty when the design has none
  CDib image;           // the picture, empty unless it read
  std::string problem;  // why a picture file that is there cannot be shown, for the user
};

// The picture of the design at `designPath` (a local path), read.
DesignPicture ReadDesignPicture(const std::string& designPath);

// The picture files whose problem the user was told of.
class CPictureProblemsTold {
 public:
  // True the first time it is asked of this file as it is now; again once the file has changed.
  bool FirstTime(const std::string& path);

 private:
  std::vector<std::pair<std::string, std::optional<FileVersion>>> m_told;
};

}  // namespace tolv
