/*
 * Lists the design files of one folder and builds the texts the design views show for each.
 * ListDesignFolder reads only the directory entries and each file's creation or write time, keeps
 * the names IsListedDesignName accepts and sorts them. DesignRowTexts later turns an entry, plus
 * the facts read from the design or a read error, into the row's cells using the maker, date, time
 * and size formatters here; SummaryOf gives the same facts in the list box's form. The shell rules
 * at the end decide on their own which names the explorer lists, shows and sends.
 */
#include "browser/DesignFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// snprintf writes into a 128-byte buffer, so any text past 127 characters is cut off.
std::string Format(const char* pattern, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

// The birth time when the file system keeps one, else the last write.
int64_t CreatedSeconds(const std::string& path) {
#ifdef STATX_BTIME
  // Birth and modification times come from one call; the returned mask tells whether the file
  // system filled in the birth time.
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
    if (sx.stx_mask & STATX_BTIME) return sx.stx_btime.tv_sec;
    return sx.stx_mtime.tv_sec;
  }
#endif
  // Without statx, or when it fails, stat's modification time is used; a file that cannot be
  // stat'ed gives 0.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mtime;
  return 0;
}

// The name without its last extension, passed through UpperCaseAnsi: "rose.dst" gives the stem
// "rose", "a.b.dst" keeps "a.b", and a name with no dot is used whole.
std::string StemUpper(const std::string& name) {
  size_t dot = name.rfind('.');
  return UpperCaseAnsi(dot == std::string::npos ? name : name.substr(0, dot));
}

}  // namespace

// No dot is needed: "ROSE.DST" gives "dst", and "ab" gives "".
std::string LastThreeLower(const std::string& name) {
  return name.size() < 3 ? std::string() : Lower(name.substr(name.size() - 3));
}

bool IsListedDesignName(const std::string& name) {
  // Hidden names go first; after that only the last three characters count, so a name ending in
  // "u01" passes the 'u' test before the fixed list is searched.
  if (name.empty() || name[0] == '.') return false;
  static const char* const kExtensions[] = {"drw", "pec", "dst", "dat", "10o", "ksm", "exp", "hus", "pes"};
  std::string ext = LastThreeLower(name);
  if (ext.empty()) return false;
  if (ext[0] == 'u') return true;
  return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// The extension is lowered first, so "DST" and "dst" both give Tajima; any extension starting with
// 'u' gives the second Barudan name.
std::string FormatMakerOf(const std::string& extension) {
  const std::string ext = Lower(extension);
  if (ext == "dst") return "Tajima";
  if (ext == "dat") return "Barudan";
  if (ext == "exp") return "Melco";
  if (ext == "10o") return "Toyota";
  if (ext == "ksm") return "Paff";
  if (!ext.empty() && ext[0] == 'u') return "Barudan2";
  if (ext == "pec" || ext == "pes") return "Brother";
  if (ext == "hus") return "Husqvanar";
  return {};
}

// At 600 stitches a minute ten stitches take a second: the second number is real seconds, so
// 12,345 stitches read 20:34 and never run past 59.
std::string SewingTimeText(unsigned stitches) {
  // %2.2u pads to at least two digits but caps nothing: 60,000 stitches read "100:00 ".
  return Format("%2.2u:%2.2u ", stitches / 600, (stitches % 600) / 10);
}

// A time of zero or less, or one localtime_r cannot convert, gives ""; otherwise tm_mon (0 to 11)
// picks the month, so day 5 of the third month reads "05  Mar  " followed by the year.
std::string FileDateText(int64_t secondsSinceEpoch) {
  static const char* const kMonths[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
  std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (secondsSinceEpoch <= 0 || !localtime_r(&t, &local)) return {};
  return Format("%2.2u  %s  %u", static_cast<unsigned>(local.tm_mday), kMonths[local.tm_mon],
                static_cast<unsigned>(local.tm_year + 1900));
}

// A backslash is added only to a folder that has backslashes and no forward slash: "C:\work"
// becomes "C:\work\", while "C:/a\b" gets "/". An empty folder stays empty.
std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty()) return folder;
  if (folder.back() != '/' && folder.back() != '\\')
    folder += folder.find('\\') != std::string::npos && folder.find('/') == std::string::npos ? '\\' : '/';
  return folder;
}

FolderListing ListDesignFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  FolderListing out;
  // The folder is found once; each entry's path is then the folder's real one plus the name as
  // the listing gives it, so no entry needs another look-up.
  const std::string base = WithTrailingSeparator(ToLocalPath(folder));
  std::error_code ec;
  // A folder that cannot be opened returns found false, its error text and no entries.
  fs::directory_iterator it(base, ec);
  if (ec) {
    out.error = ec.message();
    return out;
  }
  out.found = true;
  // An error while stepping stops the listing, but the entries already gathered are kept and
  // sorted.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (!IsListedDesignName(name)) continue;
    std::error_code typeError;
    // Directories with design-like names are skipped; an entry whose type cannot be read is kept,
    // since is_directory then answers false.
    if (it->is_directory(typeError)) continue;
    DesignFileEntry entry;
    entry.path = base + name;
    entry.created = CreatedSeconds(entry.path);
    entry.name = std::move(name);
    out.entries.push_back(std::move(entry));
  }
  // Names equal but for case fall back to byte order, so "Rose.dst" comes before "rose.dst" every
  // time.
  std::sort(out.entries.begin(), out.entries.end(), [](const DesignFileEntry& a, const DesignFileEntry& b) {
    int order = CompareIgnoringCaseAnsi(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return out;
}

// A read error fills only the description, so stitches, colours, sizes and time stay empty.
// Stitches pad to four digits (123 gives "0123"), colours are changes plus one (3 changes give "
// 4"), and sizes in 0.1 mm times 0.01 give cm (1234 gives "12.34").
std::vector<std::string> DesignRowTexts(const DesignFileEntry& entry, const std::string& folder,
                                        const DesignFacts* facts, const std::string& error) {
  std::vector<std::string> cells(kDesignColumnCount);
  const std::string ext = LastThreeLower(entry.name);
  cells[kColName] = "  " + StemUpper(entry.name);
  cells[kColFormat] = FormatMakerOf(ext);
  cells[kColDate] = FileDateText(entry.created);
  // The folder column shows the folder as passed, not the entry's path.
  cells[kColFolder] = UpperCaseAnsi(WithTrailingSeparator(folder));
  cells[kColS] = "No";
  cells[kColExtension] = ext;
  if (!error.empty()) {
    cells[kColDescription] = "NO SE PUDO LEER: " + UpperCaseAnsi(error);
  } else if (facts) {
    cells[kColStitches] = Format("%4.4u", facts->stitches);
    cells[kColDescription] = UpperCaseAnsi(facts->label);
    cells[kColColor] = Format("%3u", facts->colourChanges + 1);
    cells[kColWidth] = Format("%2.2f", facts->width * 0.01);
    cells[kColHeight] = Format("%2.2f", facts->height * 0.01);
    cells[kColTime] = SewingTimeText(facts->stitches);
  }
  return cells;
}

// Unlike the row, the name keeps its extension and case, the format is its last three characters
// as written ("Rose.DST" gives "DST"), and the counts are not padded.
DesignSummary SummaryOf(const std::string& path, const DesignFacts& facts) {
  DesignSummary s;
  s.name = BaseName(path);
  s.stitches = Format("%d", static_cast<int>(facts.stitches));
  s.description = facts.label;
  s.colours = Format("%d", static_cast<int>(facts.colourChanges + 1));
  s.format = s.name.size() >= 3 ? s.name.substr(s.name.size() - 3) : s.name;
  s.width = Format("%2.2f", facts.width * 0.01);
  s.height = Format("%2.2f", facts.height * 0.01);
  return s;
}

}  // namespace tolv

namespace tolv {
namespace {
// Both sending and listing test these; listing looks for each anywhere in the name.
const char* const kSentExtensions[] = {"pes", "hus", "ksm", "10o", "dat", "pec", "dst", "exp"};

// Barudan numbers its U designs (.u01, .U02 ...): a three-character extension beginning with "u"
// marks one, as the design reader takes it; a name that merely holds ".u" somewhere ("a.user",
// "b.u01.txt") does not.
bool HasBarudanUExtension(const std::string& name) {
  return name.size() >= 4 && name[name.size() - 4] == '.' && LastThreeLower(name)[0] == 'u';
}
}  // namespace

// The search is for ".ext" anywhere in the lowered name, so "rose.dst.bak" is listed even though a
// click neither shows nor sends it.
bool IsShellListed(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ext : kSentExtensions)
    if (lower.find(std::string(".") + ext) != std::string::npos) return true;
  return lower.find(".jpg") != std::string::npos || HasBarudanUExtension(name);
}

// A U extension is checked first; any other name is compared by its last three characters alone,
// so "ROSE.PES" gives "pes" and is sent.
bool IsShellSent(const std::string& name) {
  if (HasBarudanUExtension(name)) return true;
  const std::string ext = LastThreeLower(name);
  return std::find(std::begin(kSentExtensions), std::end(kSentExtensions), ext) != std::end(kSentExtensions);
}

// Shown covers every sent name plus names ending in "jpg".
bool IsShellShown(const std::string& name) { return IsShellSent(name) || LastThreeLower(name) == "jpg"; }

}  // namespace tolv
