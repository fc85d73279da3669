// Runs a fuzz target without libFuzzer: every file named, or found in a folder named, on the
// command line goes through LLVMFuzzerTestOneInput once. A target that finds a fault aborts (or a
// sanitizer stops it), which fails the test; a folder that does not exist is skipped, so a target
// without recorded failures needs no empty folder (but a run with no input at all fails).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileAccess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

bool Replay(const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (tolv::FileResult read = tolv::ReadFileBytes(file.string(), bytes); !read) {
    std::fprintf(stderr, "%s\n", read.error.c_str());
    return false;
  }
  std::fprintf(stderr, "replaying %s (%zu bytes)\n", file.c_str(), bytes.size());
  // A copy of exactly the input's size, so a read past its end is caught as it would be fuzzing.
  std::vector<uint8_t> exact(bytes);
  LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int replayed = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const fs::path named(argv[i]);
    std::error_code ec;
    if (fs::is_directory(named, ec)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::recursive_directory_iterator(named, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) {
        ok = Replay(file) && ok;
        ++replayed;
      }
    } else if (fs::exists(named, ec)) {
      ok = Replay(named) && ok;
      ++replayed;
    }
  }
  std::fprintf(stderr, "%d inputs replayed\n", replayed);
  // No input at all means the seed folder went missing: that would pass without testing anything.
  return ok && replayed > 0 ? 0 : 1;
}
