#include "app/DockingLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace tolv {
namespace {

constexpr std::string_view kLayoutTag = "layout2|";

struct Bounds {
  std::string_view key;
  int64_t low;
  int64_t high;
};

// The placement keys kept from a saved layout, with the values the frame can use. The direction is
// top, right, bottom or left (1 to 4); a size of -1 means "the pane's own".
constexpr Bounds kPlacementKeys[] = {
    {"state", 0, UINT32_MAX}, {"dir", 1, 4},          {"layer", 0, 20},     {"row", 0, 20},
    {"pos", 0, 100},          {"prop", 0, 10000000},  {"bestw", -1, 4000},  {"besth", -1, 4000},
    {"floatx", -8000, 8000},  {"floaty", -8000, 8000}, {"floatw", -1, 4000}, {"floath", -1, 4000},
};
// Keys the program sets itself: dropped from what is read back.
constexpr std::string_view kProgramKeys[] = {"caption", "minw", "minh", "maxw", "maxh"};

std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(at, start);
    if (end == std::string_view::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "dock_size(d,l,r)=n" within bounds, or nothing.
std::optional<std::string> SoundDockSize(std::string_view part) {
  constexpr std::string_view kTag = "dock_size(";
  size_t close = part.find(")=");
  if (part.substr(0, kTag.size()) != kTag || close == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> where = Split(part.substr(kTag.size(), close - kTag.size()), ',');
  auto size = Number(part.substr(close + 2));
  if (where.size() != 3 || !size || *size < 0 || *size > 2000) return std::nullopt;
  auto dir = Number(where[0]), layer = Number(where[1]), row = Number(where[2]);
  if (!dir || !layer || !row || *dir < 1 || *dir > 4 || *layer < 0 || *layer > 20 || *row < 0 ||
      *row > 20)
    return std::nullopt;
  return std::string(part);
}

// One pane's entry with its placement keys only; nothing when it names no pane of the program or
// says nothing it can use.
std::optional<std::string> SoundPane(std::string_view part, const std::vector<std::string>& names,
                                     std::string& name) {
  std::string kept;
  name.clear();
  bool placed = false;
  for (std::string_view field : Split(part, ';')) {
    if (field.empty()) continue;
    size_t equals = field.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = field.substr(0, equals), value = field.substr(equals + 1);
    if (key == "name") {
      name = std::string(value);
      continue;
    }
    if (std::find(std::begin(kProgramKeys), std::end(kProgramKeys), key) != std::end(kProgramKeys))
      continue;
    auto bounds = std::find_if(std::begin(kPlacementKeys), std::end(kPlacementKeys),
                               [&](const Bounds& b) { return b.key == key; });
    if (bounds == std::end(kPlacementKeys)) continue;  // a key of another version
    auto number = Number(value);
    if (!number || *number < bounds->low || *number > bounds->high) {
      if (key == "state" || key == "dir") return std::nullopt;  // nothing sure to place it by
      continue;
    }
    kept += ';' + std::string(key) + '=' + std::to_string(*number);
    placed = placed || key == "dir";
  }
  if (!placed || std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
  return "name=" + name + kept;
}

}  // namespace

std::optional<SoundLayout> ReadSoundDockingLayout(std::string_view saved,
                                                  const std::vector<std::string>& paneNames) {
  if (saved.substr(0, kLayoutTag.size()) != kLayoutTag) return std::nullopt;
  SoundLayout layout;
  std::string panes, docks;
  for (std::string_view part : Split(saved.substr(kLayoutTag.size()), '|')) {
    if (part.empty()) continue;
    if (part.substr(0, 9) == "dock_size") {
      if (auto dock = SoundDockSize(part)) docks += *dock + "|";
      continue;
    }
    std::string name;
    auto pane = SoundPane(part, paneNames, name);
    if (!pane || std::find(layout.panes.begin(), layout.panes.end(), name) != layout.panes.end())
      continue;
    panes += *pane + "|";
    layout.panes.push_back(name);
  }
  layout.perspective = std::string(kLayoutTag) + panes + docks;
  return layout;
}

}  // namespace tolv
