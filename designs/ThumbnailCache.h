#pragma once
// Design thumbnails as raw pixels, drawn without a display, and the cache that serves them again.
// An entry is found by the file's path, size and modification time and by how it is drawn, so an
// edited or replaced design is read afresh while an unchanged one costs no second read. The cache
// is shared by the worker threads and the windows: every operation takes its lock.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ColorRef.h"

namespace tolv {

// Rows of red, green, blue bytes, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// How a thumbnail is drawn: a square of `size` pixels filled with `background`, framed in white
// when asked, the design fitted and centred inside it `inset` pixels from each side.
struct ThumbnailLook {
  int size = 32;
  COLORREF background = 0xFFFFFF;
  bool whiteFrame = false;
  int inset = 0;
  bool fast = false;  // the thinned-out fitted drawing
  friend bool operator==(const ThumbnailLook&, const ThumbnailLook&) = default;
};

// What tells one version of a file from another.
struct FileStamp {
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds of the last write
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// None when the path is not a readable file's.
std::optional<FileStamp> StampOf(const std::string& path);

struct Thumbnail {
  bool ok = false;
  std::string error;  // why the design could not be read, for the user
  RgbImage image;     // the look's square; only the background (and frame) when the read failed
  // What the read gave of the design, for the lists that show it beside its picture.
  unsigned stitches = 0;
  unsigned colourChanges = 0;
  int width = 0, height = 0;  // 0.1 mm
  std::string label;
};

// Reads the design file and draws it as `look` says. A file that does not read gives its error
// and the empty square, never an exception.
Thumbnail RenderDesignThumbnail(const std::string& path, const ThumbnailLook& look);

class ThumbnailCache {
 public:
  // Least recently used entries go once the pixels held pass `maxBytes`.
  explicit ThumbnailCache(size_t maxBytes = size_t{48} << 20);
  ThumbnailCache(const ThumbnailCache&) = delete;
  ThumbnailCache& operator=(const ThumbnailCache&) = delete;

  std::shared_ptr<const Thumbnail> Find(const std::string& path, const FileStamp& stamp,
                                        const ThumbnailLook& look);
  void Store(const std::string& path, const FileStamp& stamp, const ThumbnailLook& look,
             std::shared_ptr<const Thumbnail> thumbnail);
  // The stamp of the file now, then the entry; or the thumbnail drawn and kept. Null when the
  // path is no readable file.
  std::shared_ptr<const Thumbnail> Get(const std::string& path, const ThumbnailLook& look,
                                       bool* fromCache = nullptr);

  size_t Count() const;
  size_t Bytes() const;
  void Clear();

 private:
  struct Key {
    std::string path;
    FileStamp stamp;
    ThumbnailLook look;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const Thumbnail> thumbnail;
    size_t bytes = 0;
  };
  void TrimLocked();

  mutable std::mutex m_mutex;
  size_t m_maxBytes;
  size_t m_bytes = 0;
  std::list<Entry> m_entries;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
};

}  // namespace tolv
