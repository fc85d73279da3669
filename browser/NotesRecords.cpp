#include "browser/NotesRecords.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {

std::string NotesPathFor(const std::string& designPath) {
  if (designPath.size() < 3) return {};
  std::string path = designPath;
  path[path.size() - 3] = 'N';
  // The companion may have been written in any case; the shop's disks never cared.
  return JoinPath(DirName(path), FindEntryIgnoringCase(DirName(path), BaseName(path)));
}

std::vector<std::string> ReadNotesRecords(const std::string& notesPath) {
  std::vector<std::string> lines;
  if (notesPath.empty() || !FileExists(notesPath)) return lines;
  // Only the 20 records are ever shown; a larger file is read no further than that.
  std::vector<char> bytes(kNotesRecords * kNotesRecordBytes);
  std::FILE* file = std::fopen(notesPath.c_str(), "rb");
  if (!file) return lines;
  const size_t total = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  for (size_t start = 0; start < total; start += kNotesRecordBytes) {
    size_t length = std::min<size_t>(kNotesLineBytes, total - start);
    lines.emplace_back(bytes.data() + start, length);
  }
  return lines;
}

}  // namespace tolv
