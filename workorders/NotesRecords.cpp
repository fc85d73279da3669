#include "workorders/NotesRecords.h"

#include <algorithm>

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
  if (notesPath.empty()) return lines;
  // Only the 20 records are ever shown; a larger file is read no further than that.
  std::vector<uint8_t> bytes;
  if (!ReadFileHead(notesPath, bytes, kNotesRecords * kNotesRecordBytes)) return lines;
  const size_t total = bytes.size();
  for (size_t start = 0; start < total; start += kNotesRecordBytes) {
    size_t length = std::min<size_t>(kNotesLineBytes, total - start);
    lines.emplace_back(reinterpret_cast<const char*>(bytes.data()) + start, length);
  }
  return lines;
}

}  // namespace tolv
