#include "designs/ThumbnailCache.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "designs/DesignBuffers.h"
#include "designs/DesignPainter.h"
#include "designs/EmbroideryDesign.h"
#include "designs/RasterCanvas.h"

namespace tolv {

std::optional<FileStamp> StampOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  FileStamp stamp;
  stamp.size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  auto written = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
  return stamp;
}

Thumbnail RenderDesignThumbnail(const std::string& path, const ThumbnailLook& look) {
  const int size = std::clamp(look.size, 1, 1024);
  CRasterCanvas canvas(size, size, look.background);
  if (look.whiteFrame) {
    constexpr COLORREF kWhite = 0xFFFFFF;
    canvas.FillRect(0, 0, size, 1, kWhite);
    canvas.FillRect(0, size - 1, size, 1, kWhite);
    canvas.FillRect(0, 0, 1, size, kWhite);
    canvas.FillRect(size - 1, 0, 1, size, kWhite);
  }
  Thumbnail out;
  // Each read has its own buffers: the main window's set belongs to the current design.
  CDesignBuffers buffers;
  CEmbroideryDesign design;
  if (design.OpenFile(path, buffers)) {
    out.ok = true;
    const DesignSize extent = design.CalcExtents();
    out.stitches = design.GetStitchCount();
    out.colourChanges = design.GetColorChangeCount();
    out.width = extent.cx;
    out.height = extent.cy;
    out.label = design.GetLabel();
    DrawSettings settings;
    settings.buffers = &buffers;
    const int inset = std::clamp(look.inset, 0, size / 2);
    CDesignPainter(design, settings).DrawFitted(canvas, {inset, inset, size - inset, size - inset}, look.fast);
  } else {
    out.error = design.LastError().empty() ? "no se pudo leer" : design.LastError();
  }
  out.image.width = canvas.Width();
  out.image.height = canvas.Height();
  out.image.rgb = canvas.Rgb();
  return out;
}

size_t ThumbnailCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.path);
  auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(k.stamp.size);
  mix(static_cast<uint64_t>(k.stamp.modified));
  mix(static_cast<uint64_t>(k.look.size));
  mix(k.look.background);
  mix((k.look.whiteFrame ? 1u : 0u) | (k.look.fast ? 2u : 0u) | (static_cast<uint64_t>(k.look.inset) << 2));
  return h;
}

ThumbnailCache::ThumbnailCache(size_t maxBytes) : m_maxBytes(maxBytes) {}

std::shared_ptr<const Thumbnail> ThumbnailCache::Find(const std::string& path, const FileStamp& stamp,
                                                      const ThumbnailLook& look) {
  std::lock_guard lock(m_mutex);
  auto it = m_index.find(Key{path, stamp, look});
  if (it == m_index.end()) return nullptr;
  m_entries.splice(m_entries.begin(), m_entries, it->second);
  return it->second->thumbnail;
}

void ThumbnailCache::Store(const std::string& path, const FileStamp& stamp, const ThumbnailLook& look,
                           std::shared_ptr<const Thumbnail> thumbnail) {
  if (!thumbnail) return;
  Key key{path, stamp, look};
  size_t bytes = thumbnail->image.rgb.size() + path.size() + sizeof(Entry);
  std::lock_guard lock(m_mutex);
  if (auto it = m_index.find(key); it != m_index.end()) {
    m_bytes -= it->second->bytes;
    m_entries.erase(it->second);
    m_index.erase(it);
  }
  m_entries.push_front(Entry{key, std::move(thumbnail), bytes});
  m_index.emplace(std::move(key), m_entries.begin());
  m_bytes += bytes;
  TrimLocked();
}

std::shared_ptr<const Thumbnail> ThumbnailCache::Get(const std::string& path, const ThumbnailLook& look,
                                                     bool* fromCache) {
  if (fromCache) *fromCache = false;
  std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) return nullptr;
  if (auto hit = Find(path, *stamp, look)) {
    if (fromCache) *fromCache = true;
    return hit;
  }
  auto drawn = std::make_shared<const Thumbnail>(RenderDesignThumbnail(path, look));
  // A file rewritten while it was read is kept under the stamp it had before: the next look at
  // it sees a new stamp and reads it again.
  Store(path, *stamp, look, drawn);
  return drawn;
}

void ThumbnailCache::TrimLocked() {
  // The newest entry always stays, however large.
  while (m_bytes > m_maxBytes && m_entries.size() > 1) {
    Entry& last = m_entries.back();
    m_bytes -= last.bytes;
    m_index.erase(last.key);
    m_entries.pop_back();
  }
}

size_t ThumbnailCache::Count() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

size_t ThumbnailCache::Bytes() const {
  std::lock_guard lock(m_mutex);
  return m_bytes;
}

void ThumbnailCache::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
  m_index.clear();
  m_bytes = 0;
}

}  // namespace tolv
