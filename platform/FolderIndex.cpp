#include "platform/FolderIndex.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace tolv {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFoldersKept = 32;
// A folder changed this recently may change again within the same tick of its clock (two seconds
// on a diskette), unseen by its modification time: its listing is not kept.
constexpr auto kSettled = std::chrono::seconds(3);

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Listing {
  fs::file_time_type modified;
  std::unordered_map<std::string, std::string> byLowerName;  // the first spelling found
};

std::mutex g_mutex;
std::unordered_map<std::string, Listing> g_listings;

}  // namespace

std::string FindEntryIgnoringCaseListed(const std::string& folder, std::string_view name) {
  std::error_code ec;
  if (fs::exists(fs::path(folder) / fs::path(std::string(name)), ec)) return std::string(name);
  fs::file_time_type modified = fs::last_write_time(folder, ec);
  if (ec) return {};
  const std::string key = Lower(name);
  {
    std::lock_guard lock(g_mutex);
    auto it = g_listings.find(folder);
    if (it != g_listings.end() && it->second.modified == modified) {
      auto found = it->second.byLowerName.find(key);
      return found == it->second.byLowerName.end() ? std::string() : found->second;
    }
  }
  Listing listing{modified, {}};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    listing.byLowerName.emplace(Lower(entry), entry);
  }
  if (ec) return {};
  auto found = listing.byLowerName.find(key);
  std::string result = found == listing.byLowerName.end() ? std::string() : found->second;
  if (fs::file_time_type::clock::now() - modified > kSettled) {
    std::lock_guard lock(g_mutex);
    if (g_listings.size() >= kFoldersKept) g_listings.clear();
    g_listings[folder] = std::move(listing);
  }
  return result;
}

}  // namespace tolv
