#include "workorders/DesignPicture.h"

#include <algorithm>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {

namespace {

// The design's path with `ending` in place of its last three characters, as the folder spells it.
std::string PictureFile(const std::string& designPath, const char* ending) {
  std::string candidate = designPath.substr(0, designPath.size() - 3) + ending;
  candidate = JoinPath(DirName(candidate), FindEntryIgnoringCase(DirName(candidate), BaseName(candidate)));
  return FileExists(candidate) ? candidate : std::string();
}

}  // namespace

DesignPicture ReadDesignPicture(const std::string& designPath) {
  DesignPicture picture;
  if (designPath.size() < 3) return picture;
  for (const char* ending : {"bmp", "DGT"}) {
    picture.path = PictureFile(designPath, ending);
    if (!picture.path.empty()) break;
  }
  // A "bmp" that is there is the picture, bitmap or not: the "DGT" stands in only for a missing one.
  if (picture.path.empty() || picture.image.Read(picture.path)) return picture;
  picture.problem = picture.image.LastError() + "\n" + picture.path;
  return picture;
}

bool CPictureProblemsTold::FirstTime(const std::string& path) {
  std::pair<std::string, std::optional<FileVersion>> file{path, FileVersionOf(path)};
  if (std::find(m_told.begin(), m_told.end(), file) != m_told.end()) return false;
  m_told.push_back(std::move(file));
  return true;
}

}  // namespace tolv
