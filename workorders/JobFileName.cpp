#include "workorders/JobFileName.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/LenientNumber.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

constexpr size_t npos = std::string_view::npos;

// One reader's cutting: `fromEnd` times keep only what stands before the last "_" (nothing once no
// "_" is left). A guarded reader stops with `ranOut` at the first of its first `guardedCuts` cuts
// that leaves nothing.
struct Cut {
  std::string_view kept;
  std::string_view field;
  bool ranOut = false;
};

Cut CutFromEnd(std::string_view name, int fromEnd, int guardedCuts) {
  size_t end = name.size();
  for (int cut = 1; cut <= fromEnd; ++cut) {
    size_t u = end == 0 ? npos : name.substr(0, end).rfind('_');
    end = u == npos ? 0 : u;
    if (cut <= guardedCuts && end == 0) return {{}, {}, true};
  }
  Cut c;
  c.kept = name.substr(0, end);
  size_t u = c.kept.rfind('_');
  c.field = u == npos ? c.kept : c.kept.substr(u + 1);
  return c;
}

std::string Field(std::string_view name, int fromEnd) {
  return std::string(CutFromEnd(name, fromEnd, 0).field);
}

std::string UpperField(std::string_view name, int fromEnd) {
  return UpperCaseAnsi(CutFromEnd(name, fromEnd, 0).field);
}

std::string GuardedField(std::string_view name, int fromEnd) {
  Cut c = CutFromEnd(name, fromEnd, fromEnd - 1);
  return c.ranOut ? std::string(kMissingField) : std::string(c.field);
}

int FabricField(std::string_view name, int fromEnd) {
  std::string_view f = CutFromEnd(name, fromEnd, 0).field;
  return f.empty() ? 255 : LenientDecimal(f);
}

// The n-th blank-separated word counted from the end (1 = last); "" when there are fewer.
std::string_view WordFromEnd(std::string_view text, int n) {
  size_t end = text.size();
  for (int i = 1; i < n; ++i) {
    size_t blank = text.substr(0, end).rfind(' ');
    if (blank == npos) return {};
    end = blank;
  }
  std::string_view head = text.substr(0, end);
  size_t blank = head.rfind(' ');
  return blank == npos ? head : head.substr(blank + 1);
}

std::string_view BaseNameView(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  return cut == npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string JobDesignPart(std::string_view designPath) {
  std::string_view base = BaseNameView(designPath);
  if (size_t u = base.rfind('_'); u != npos) base = base.substr(u + 1);
  size_t dot = base.rfind('.');
  std::string out(dot == npos ? base : base.substr(0, dot));
  out += ".dst";
  return out;
}

std::string JobFieldText(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch == '_' || ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  return out;
}

std::string BuildJobFileName(const JobNameFields& j) {
  if (j.start.GetStatus() != COleDateTime::valid) return {};
  char numbers[160];
  std::string name;
  name.reserve(160);
  name += j.done ? kDoneState : kPendingState;
  std::snprintf(numbers, sizeof numbers, "_%02d_%02d_%02d_%06d_", j.width, j.height, j.colorChanges,
                j.stitches);
  name += numbers;
  name += JobFieldText(j.placement);
  std::snprintf(numbers, sizeof numbers, "_%d_%d_%d_%d_%d_", j.hoop, RedOf(j.fabric), GreenOf(j.fabric),
                BlueOf(j.fabric), j.machineNumber);
  name += numbers;
  name += JobFieldText(j.heads);
  name += '_';
  name += FormatJobDateTime(j.start);
  std::snprintf(numbers, sizeof numbers, "%03d_", j.pieces);
  name += numbers;
  name += JobFieldText(j.operatorName);
  name += '_';
  name += JobFieldText(j.client);
  name += '_';
  name += JobDesignPart(j.designPath);
  return name;
}

std::string JobFileNameProblem(std::string_view name) {
  if (name.empty()) return "El trabajo no tiene una fecha de inicio válida.";
  if (name.size() > kMaxJobFileNameBytes)
    return "El nombre del archivo del trabajo es demasiado largo (" + std::to_string(name.size()) +
           " de " + std::to_string(kMaxJobFileNameBytes) +
           " bytes).\nAcorte la ubicación, el cliente, el operador o el nombre del diseño.";
  return {};
}

std::string JobFilePath(std::string_view machinesFolder, int machine, std::string_view name) {
  return JoinPath(JoinPath(machinesFolder, std::to_string(machine)), name);
}

std::string GetJobDesign(std::string_view name) { return UpperField(name, 0); }
std::string GetJobClient(std::string_view name) { return Field(name, 1); }
std::string GetJobOperator(std::string_view name) { return Field(name, 2); }
std::string GetJobPieces(std::string_view name) { return UpperField(name, 3); }
std::string GetJobTime(std::string_view name) { return UpperField(name, 4); }
std::string GetJobDate(std::string_view name) { return Field(name, 5); }
std::string GetJobHeads(std::string_view name) { return UpperField(name, 6); }
std::string GetJobMachine(std::string_view name) { return UpperField(name, 7); }
int GetJobFabricBlue(std::string_view name) { return FabricField(name, 8); }
int GetJobFabricGreen(std::string_view name) { return FabricField(name, 9); }
int GetJobFabricRed(std::string_view name) { return FabricField(name, 10); }
std::string GetJobHoop(std::string_view name) { return UpperField(name, 11); }
std::string GetJobPlacement(std::string_view name) { return Field(name, 12); }
std::string GetJobStitches(std::string_view name) { return Field(name, 13); }
std::string GetJobColorChanges(std::string_view name) { return GuardedField(name, 14); }
std::string GetJobHeight(std::string_view name) { return GuardedField(name, 15); }
std::string GetJobWidth(std::string_view name) { return GuardedField(name, 16); }

std::string GetJobStatus(std::string_view name) {
  Cut c = CutFromEnd(name, 17, 16);
  if (c.ranOut) return std::string(kMissingField);
  // The last three characters of what is left: the state even with a folder in front. Characters,
  // not bytes, so an accented name never yields half a letter.
  size_t count = Utf8CharacterCount(c.kept);
  if (count <= 3) return std::string(c.kept);
  return std::string(c.kept.substr(Utf8Prefix(c.kept, count - 3).size()));
}

std::string GetJobFolder(std::string_view path) {
  Cut c = CutFromEnd(path, 17, 17);
  if (c.ranOut) return std::string(kMissingField);
  size_t sep = c.kept.find_last_of("/\\");
  return sep == npos ? std::string() : std::string(c.kept.substr(0, sep + 1));
}

int GetJobMachineNumber(std::string_view name) {
  std::string field = GetJobMachine(name);
  if (field.empty() || field.size() > 6) return 0;
  for (char ch : field)
    if (ch < '0' || ch > '9') return 0;
  return LenientDecimal(field);
}

int JobNameReading::HeadCount() const { return LenientDecimal(heads); }

JobNameReading ReadJobFileName(std::string_view name) {
  JobNameReading r;
  r.state = GetJobStatus(name);
  r.wellFormed = IsWellFormedJobName(name);
  r.designPath = GetJobDesign(name);
  r.client = GetJobClient(name);
  r.operatorName = GetJobOperator(name);
  r.piecesText = GetJobPieces(name);
  r.pieces = std::max(LenientDecimal(r.piecesText), 1);
  r.timeText = GetJobTime(name);
  r.dateText = GetJobDate(name);
  r.heads = GetJobHeads(name);
  r.machineText = GetJobMachine(name);
  r.machineNumber = GetJobMachineNumber(name);
  auto component = [](int value) { return std::clamp(value, 0, 255); };
  r.fabric = MakeRgb(component(GetJobFabricRed(name)), component(GetJobFabricGreen(name)),
                     component(GetJobFabricBlue(name)));
  r.hoopText = GetJobHoop(name);
  r.hoop = LenientDecimal(r.hoopText);
  r.placement = GetJobPlacement(name);
  r.stitchesText = std::string(Utf8Prefix(GetJobStitches(name), 6));
  r.stitches = LenientDecimal(r.stitchesText);
  r.colorChangesText = std::string(Utf8Prefix(GetJobColorChanges(name), 2));
  r.colorChanges = LenientDecimal(r.colorChangesText);
  r.height = LenientDecimal(GetJobHeight(name));
  r.width = LenientDecimal(GetJobWidth(name));
  r.start = COleDateTime(ParseJobYear(r.dateText), ParseJobMonth(r.dateText), ParseJobDay(r.dateText),
                         ParseJobHour(r.timeText), ParseJobMinute(r.timeText), 0);
  if (r.start.GetStatus() != COleDateTime::valid) r.start.SetStatus(COleDateTime::invalid);
  return r;
}

int ParseJobYear(std::string_view date) { return LenientDecimal(WordFromEnd(date, 1)); }
int ParseJobMonth(std::string_view date) { return JobMonthNumber(WordFromEnd(date, 2)); }
int ParseJobDay(std::string_view date) { return LenientDecimal(WordFromEnd(date, 3)); }
std::string ParseJobWeekday(std::string_view date) { return std::string(WordFromEnd(date, 4)); }

int ParseJobHour(std::string_view time) {
  size_t blank = time.rfind(' ');
  return LenientDecimal(blank == npos ? std::string_view() : time.substr(0, blank));
}

int ParseJobMinute(std::string_view time) {
  return LenientDecimal(time.size() <= 2 ? time : time.substr(time.size() - 2));
}

bool IsWellFormedJobName(std::string_view pathOrName) {
  std::string_view name = BaseNameView(pathOrName);
  int underscores = 0;
  for (char ch : name) underscores += ch == '_';
  if (underscores != kJobNameFieldCount - 1) return false;
  std::string_view state = name.substr(0, name.find('_'));
  return state == kPendingState || state == kDoneState;
}

std::optional<std::string> RebuildJobFileName(std::string_view oldPath, const COleDateTime& start,
                                              long long minutes) {
  if (!IsWellFormedJobName(oldPath)) return std::nullopt;
  const std::string dateTime = FormatJobDateTime(AddMinutes(start, minutes));
  if (dateTime.empty()) return std::nullopt;
  std::string_view name = BaseNameView(oldPath);
  std::string out(oldPath.substr(0, oldPath.size() - name.size()));
  out += GetJobStatus(name);
  for (auto field : {GetJobWidth(name), GetJobHeight(name), GetJobColorChanges(name),
                     GetJobStitches(name), GetJobPlacement(name), GetJobHoop(name)}) {
    out += '_';
    out += field;
  }
  char fabric[48];
  std::snprintf(fabric, sizeof fabric, "_%d_%d_%d_", GetJobFabricRed(name), GetJobFabricGreen(name),
                GetJobFabricBlue(name));
  out += fabric;
  out += GetJobMachine(name) + "_" + GetJobHeads(name) + "_";
  out += dateTime;
  out += GetJobPieces(name) + "_" + GetJobOperator(name) + "_" + GetJobClient(name) + "_" +
         GetJobDesign(name);
  return out;
}

}  // namespace tolv
