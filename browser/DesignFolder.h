#pragma once
// What the design folder view shows of a folder: which files are designs, and the texts of a
// design's row. Listing a folder reads only the folder itself (names and dates), so thousands of
// designs list at once; the facts read from each design come later, as the thumbnail workers
// read them, and fill the row's remaining columns.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolv {

struct DesignFileEntry {
  std::string name;   // as on disk, case kept
  std::string path;   // folder + name: the file the row stands for, opened as it is
  int64_t created = 0;  // seconds since 1970 (creation time when the file system keeps it)
};

// What reading a design gave: its stitches, colour changes, size in 0.1 mm and label.
struct DesignFacts {
  unsigned stitches = 0;
  unsigned colourChanges = 0;
  int width = 0;
  int height = 0;
  std::string label;
};

// Column indices of a row.
enum DesignColumn : int {
  kColName, kColStitches, kColDescription, kColColor, kColFormat, kColWidth, kColHeight,
  kColDate, kColTime, kColFolder, kColS, kColExtension, kDesignColumnCount
};

// The last three characters in lower case ("" for a shorter name).
std::string LastThreeLower(const std::string& name);
// A name the folder view tries as a design: a design extension, or one beginning with "u"
// (Barudan's u01...); names beginning with "." are never listed.
bool IsListedDesignName(const std::string& name);
// The machine maker shown for a design's extension (lower case); "" when none is known.
std::string FormatMakerOf(const std::string& extension);
// Sewing time at 600 stitches a minute, as minutes and seconds ("mm:ss ").
std::string SewingTimeText(unsigned stitches);
// "dd  Mmm  yyyy" with the Spanish month abbreviations; "" for a time that cannot be shown.
std::string FileDateText(int64_t secondsSinceEpoch);
// The folder with one trailing separator (the separator it already uses, else "/").
std::string WithTrailingSeparator(std::string folder);

struct FolderListing {
  bool found = false;  // the folder could be read
  std::string error;
  std::vector<DesignFileEntry> entries;  // design names only, sorted by name whatever the case
};
FolderListing ListDesignFolder(const std::string& folder);

// The twelve texts of a row. Without facts (not read yet) the design columns stay empty; with an
// error the row says the file could not be read, in the description, and keeps its name.
std::vector<std::string> DesignRowTexts(const DesignFileEntry& entry, const std::string& folder,
                                        const DesignFacts* facts, const std::string& error = {});

// The texts the design list box shows of a design (name with its extension as on disk, format as
// written, sizes in cm).
struct DesignSummary {
  std::string name, stitches, description, colours, format, width, height;
};
DesignSummary SummaryOf(const std::string& path, const DesignFacts& facts);

}  // namespace tolv

namespace tolv {
// The shell explorer's rules: a file is listed when its name (any case) contains a design
// extension or ".jpg", or ends in a Barudan U extension (".u01"); a click shows it when its last
// three characters are one of those; a double click sends it when they are a design's (a picture
// is never sent).
bool IsShellListed(const std::string& name);
bool IsShellShown(const std::string& name);
bool IsShellSent(const std::string& name);
}  // namespace tolv
