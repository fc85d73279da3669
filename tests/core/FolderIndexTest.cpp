#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FolderIndex.h"
#include "support/TempRoot.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The folder's time set an hour back, as a folder untouched for a while has it: its listing is
// then kept between look-ups.
void Settle(const std::string& folder) {
  fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST(FolderIndex, FindsNamesWhateverTheirCase) {
  tolv::testing::TempRoot root;
  std::string folder = root / "q";
  fs::create_directories(folder);
  Touch(folder + "/ROSA.Nst");
  Touch(folder + "/rosa.cc0");
  for (bool settled : {false, true}) {
    if (settled) Settle(folder);
    for (int round = 0; round < 2; ++round) {  // the second look-up may come from the kept listing
      EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "rosa.nst"), "ROSA.Nst");
      EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "ROSA.CC0"), "rosa.cc0");
      EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "rosa.cc0"), "rosa.cc0");
      EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "rosa.edr"), "");
    }
  }
  EXPECT_EQ(FindEntryIgnoringCaseListed(root / "missing", "rosa.nst"), "");
}

TEST(FolderIndex, AFileAddedOrRemovedIsSeenAtOnce) {
  tolv::testing::TempRoot root;
  std::string folder = root / "q";
  fs::create_directories(folder);
  Touch(folder + "/a.dst");
  Settle(folder);
  EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "A.EDR"), "");
  Touch(folder + "/a.Edr");  // the folder's time moves on
  EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "A.EDR"), "a.Edr");
  Settle(folder);
  EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "A.EDR"), "a.Edr");
  fs::remove(folder + "/a.Edr");
  EXPECT_EQ(FindEntryIgnoringCaseListed(folder, "A.EDR"), "");
}

}  // namespace
