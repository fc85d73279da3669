#include "workorders/SendsUnderWay.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/ProcessStamp.h"
#include "platform/RenameNoReplace.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/JobFilingRules.h"

namespace tolv {
namespace {

constexpr const char* kMarkName = "envio.txt";
constexpr const char* kKeptName = "antes.dst";
constexpr const char* kDoneKey = "hecho=";
constexpr const char* kPendingKey = "pendiente=";
constexpr const char* kDoneFileKey = "archivo=";
// Tried names before giving up: far more than one program ever has sends at once.
constexpr int kMostNamesTried = 1000;
// The most of a job's name shown to the user from a mark that cannot be read.
constexpr size_t kMostNameShown = 120;

// This process's next send folder name: "<stamp>-<n>".
std::string NextOwnName() {
  static std::atomic<unsigned> counter{0};
  return FormatProcessStamp(ThisProcessStamp()) + "-" + std::to_string(counter++);
}

// The process a send folder's name says made it (or took it over); none for a name that is none.
std::optional<ProcessStamp> OwnerOf(const std::string& name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos || name.find_first_not_of("0123456789", dash + 1) != std::string::npos ||
      dash + 1 == name.size())
    return std::nullopt;
  return ParseProcessStamp(std::string_view(name).substr(0, dash));
}

void RemoveFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

bool IsControlByte(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte < 0x20 || byte == 0x7F;
}

bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControlByte);
}

// A job file of `state` right in a machine's folder of `machinesFolder`: the numbered folder its
// own name's machine field names, so a mark can neither reach outside the machines' queues nor
// move a job into a machine it does not name.
bool IsMachineJobPath(std::string_view path, std::string_view machinesFolder, std::string_view state) {
  std::string_view root = machinesFolder;
  while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
  if (root.empty() || path.size() <= root.size() + 1 || path.substr(0, root.size()) != root ||
      path[root.size()] != '/')
    return false;
  const std::string_view rest = path.substr(root.size() + 1);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view folder = rest.substr(0, slash), name = rest.substr(slash + 1);
  if (folder.empty() || folder.size() > 3 || folder.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  if (name.find_first_of("/\\") != std::string_view::npos || !IsWellFormedJobName(name)) return false;
  return GetJobStatus(name) == state && GetJobMachine(name) == folder;
}

std::string FormatDoneFile(const FileVersion& v) {
  const FileIdentity& id = v.identity;
  return std::to_string(id.device) + " " + std::to_string(id.inode) + " " +
         (id.born ? std::to_string(*id.born) : std::string("-")) + " " + std::to_string(v.size) + " " +
         std::to_string(v.modified);
}

// Whole decimal numbers, nothing else.
template <class Number>
bool ReadNumber(std::string_view text, Number& out) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<FileVersion> ParseDoneFile(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at <= text.size();) {
    const size_t blank = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, blank - at));
    at = blank + 1;
  }
  FileVersion v;
  if (words.size() != 5 || !ReadNumber(words[0], v.identity.device) || !ReadNumber(words[1], v.identity.inode) ||
      !ReadNumber(words[3], v.size) || !ReadNumber(words[4], v.modified))
    return std::nullopt;
  if (words[2] != "-") {
    int64_t born = 0;
    if (!ReadNumber(words[2], born)) return std::nullopt;
    v.identity.born = born;
  }
  return v;
}

std::string MarkText(const SentJob& job) {
  std::string mark = std::string(kDoneKey) + job.donePath + "\n" + kPendingKey + job.pendingPath + "\n";
  if (job.doneFile) mark += std::string(kDoneFileKey) + FormatDoneFile(*job.doneFile) + "\n";
  return mark;
}

FileResult WriteMark(const std::string& folder, const SentJob& job, IJobFiles& files) {
  const std::string mark = MarkText(job);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(mark.data()), mark.size());
  return files.Write(JoinPath(folder, kMarkName), bytes);
}

// A mark's folder as a start reads it.
struct FolderReading {
  bool written = false;  // false: the mark was never written whole, and nothing was sent
  MarkReading mark;
};

FolderReading ReadMarkFolder(const std::string& folder, const std::string& machinesFolder) {
  FolderReading read;
  std::vector<uint8_t> bytes;
  // One byte more than a mark may have tells a longer file without reading it.
  const FileResult got = ReadFileHead(JoinPath(folder, kMarkName), bytes, kMostMarkBytes + 1);
  if (got.missing) return read;
  read.written = true;
  if (!got) {
    read.mark.problem = got.error;
    return read;
  }
  read.mark = ReadMarkText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), machinesFolder);
  // Whatever stands at the kept copy's name (a link, a folder, a pipe) is the kept copy: read as
  // such, it is refused, rather than taken for a new order's mark with nothing kept.
  struct stat st {};
  if (read.mark.job && ::lstat(JoinPath(folder, kKeptName).c_str(), &st) == 0)
    read.mark.job->keptCopy = JoinPath(folder, kKeptName);
  return read;
}

// Why the kept copy at `keptCopy` cannot be given back; empty when `bytes` now hold it. It is read
// only as the mark's own file: a link (to a file anywhere on the computer), a second name of some
// other file, or a file larger than any design the program reads is never copied over a job.
std::string ReadKeptCopy(const std::string& keptCopy, std::vector<uint8_t>& bytes) {
  switch (ReadOwnFile(DirName(keptCopy), BaseName(keptCopy), bytes, kMaxDesignFileBytes)) {
    case OwnFileRefusal::kNone: return {};
    case OwnFileRefusal::kMissing: return "falta la copia del trabajo de antes del envío";
    case OwnFileRefusal::kLink: return "la copia del trabajo de antes del envío es un enlace a otro archivo";
    case OwnFileRefusal::kSharedName:
      return "la copia del trabajo de antes del envío tiene más de un nombre: es también otro archivo";
    case OwnFileRefusal::kNotRegular: return "la copia del trabajo de antes del envío no es un archivo";
    case OwnFileRefusal::kTooLarge:
      return "la copia del trabajo de antes del envío es más grande que cualquier diseño que el programa lea";
    case OwnFileRefusal::kUnreadable: break;
  }
  return "la copia del trabajo de antes del envío no se pudo leer";
}

// The job as it was before the send, with `kept` (the kept copy's bytes; none for a new order).
std::string GiveBack(const SentJob& job, const std::optional<std::vector<uint8_t>>& kept, IJobFiles& files) {
  if (!files.Exists(job.donePath)) return "El trabajo ya no está marcado como hecho:\n" + BaseName(job.donePath);
  if (!DoneJobAsSent(job, files)) return NotGivenBackNotice({}, job);
  // Renamed first, so the job is never there twice, and never over a file at the pending name,
  // even one placed there just now; its old bytes then replace the sent ones.
  std::string error;
  switch (RenameNoReplace(job.donePath, job.pendingPath, &error)) {
    case RenameResult::kRenamed: break;
    case RenameResult::kTargetExists: return SameNameMessage(job.pendingPath);
    case RenameResult::kFailed: return error;
  }
  if (kept)
    if (FileResult copied = files.Write(job.pendingPath, *kept); !copied)
      return "El trabajo volvió a pendiente con su nombre de antes, pero con el diseño que se envió:\n" +
             copied.error;
  return {};
}

// The mark `name` of a program that no longer runs, taken over under this program's own name
// before anything else: a program starting at the same moment passes over it as this one's. Empty
// when it is no such mark, or another program has it.
std::string TakeOverDeadMark(const std::string& sendsFolder, const std::string& name) {
  const std::optional<ProcessStamp> owner = OwnerOf(name);
  if (!owner || ProcessStillRuns(*owner)) return {};  // a send still going on in a program that runs
  for (int tried = 0; tried < kMostNamesTried; ++tried) {
    const std::string candidate = JoinPath(sendsFolder, NextOwnName());
    const RenameResult taken = RenameNoReplace(JoinPath(sendsFolder, name), candidate);
    if (taken == RenameResult::kRenamed) return candidate;
    if (taken == RenameResult::kFailed) break;  // gone: another program has it
  }
  return {};
}

// A mark that cannot be read is never deleted: it goes aside, where no start reads it again, and
// the user is told once what it may concern.
void KeepAside(const std::string& sendsFolder, const std::string& mine, const MarkReading& read,
               const std::function<void(const std::string&)>& tell) {
  const std::string aside = MarksKeptAsideFolder(sendsFolder);
  std::string where = JoinPath(aside, BaseName(mine));
  if (!MakeDirectories(aside) || RenameNoReplace(mine, where) != RenameResult::kRenamed) where = mine;
  if (!tell) return;
  std::string text = "No se pudo leer la nota de un envío que no terminó (" + read.problem + ").\n";
  text += read.jobName.empty() ? std::string("No dice de qué trabajo era.")
                               : "Puede ser del trabajo " + read.jobName + ": compruebe si la máquina lo tiene.";
  tell(text + "\nLa nota quedó aparte en " + where);
}

}  // namespace

std::string SendsUnderWayFolder(const std::string& programFolder) { return JoinPath(programFolder, "envios"); }

std::string MarksKeptAsideFolder(const std::string& sendsFolder) { return JoinPath(sendsFolder, "apartados"); }

MarkReading ReadMarkText(std::string_view text, const std::string& machinesFolder) {
  MarkReading read;
  // The job it may concern, shown as far as it can be: its name, control bytes made visible.
  if (const size_t at = text.find(kDoneKey); at != std::string_view::npos) {
    std::string_view line = text.substr(at + std::strlen(kDoneKey));
    line = line.substr(0, std::min(line.find('\n'), kMostMarkBytes));
    std::string name = BaseName(line).substr(0, kMostNameShown);
    std::replace_if(name.begin(), name.end(), IsControlByte, '?');
    read.jobName = name;
  }
  auto refuse = [&read](const char* why) {
    read.problem = why;
    return read;
  };
  if (text.size() > kMostMarkBytes) return refuse("es demasiado grande");
  if (text.empty() || text.back() != '\n') return refuse("está incompleta");
  SentJob job;
  std::optional<std::string> done, pending, doneFile;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (HasControlByte(line)) return refuse("tiene caracteres de control");
    const std::pair<const char*, std::optional<std::string>*> keys[] = {
        {kDoneKey, &done}, {kPendingKey, &pending}, {kDoneFileKey, &doneFile}};
    std::optional<std::string>* field = nullptr;
    std::string_view value;
    for (const auto& [key, slot] : keys)
      if (line.substr(0, std::strlen(key)) == key) field = slot, value = line.substr(std::strlen(key));
    if (!field) return refuse("tiene una línea que no es de una nota");
    if (*field) return refuse("repite una línea");
    *field = std::string(value);
  }
  if (!done || !pending) return refuse("le falta el trabajo");
  if (!IsMachineJobPath(*done, machinesFolder, kDoneState) || !IsMachineJobPath(*pending, machinesFolder, kPendingState))
    return refuse("no nombra trabajos de las carpetas de las máquinas");
  job.donePath = *done;
  job.pendingPath = *pending;
  if (doneFile) {
    job.doneFile = ParseDoneFile(*doneFile);
    if (!job.doneFile) return refuse("el archivo del trabajo no se entiende");
  }
  read.job = std::move(job);
  return read;
}

std::optional<SendUnderWay> BeginSend(const std::string& sendsFolder, const std::string& donePath,
                                      const std::string& beforePath, IJobFiles& files, std::string& error) {
  auto refuse = [&error](const std::string& why) {
    error = "No se pudo anotar el envío en curso: " + why + "\nNo se envió nada.";
    return std::nullopt;
  };
  SendUnderWay send;
  send.job.donePath = donePath;
  send.job.pendingPath = beforePath.empty() ? PendingPathOf(donePath) : beforePath;
  // A mark is read back line by line, and one with a control byte is not trusted: such a path is
  // never written.
  for (const std::string* path : {&send.job.donePath, &send.job.pendingPath})
    if (!IsWellFormedJobName(*path) || HasControlByte(*path))
      return refuse("el nombre del trabajo no es uno de los que escribe el programa.");
  if (sendsFolder.empty()) return refuse("no hay una carpeta para anotarlo.");
  if (FileResult made = MakeDirectories(sendsFolder); !made) return refuse(made.error);
  for (int tried = 0; send.folder.empty(); ++tried) {
    const std::string folder = JoinPath(sendsFolder, NextOwnName());
    if (::mkdir(folder.c_str(), 0777) == 0) send.folder = folder;
    else if (errno != EEXIST || tried >= kMostNamesTried) return refuse(folder + ": " + std::strerror(errno));
  }
  // The job's bytes first, the mark last: a mark that is there is whole.
  if (!beforePath.empty()) {
    send.job.keptCopy = JoinPath(send.folder, kKeptName);
    if (FileResult kept = files.Copy(beforePath, send.job.keptCopy); !kept) {
      RemoveFolder(send.folder);
      return refuse(kept.error);
    }
  }
  if (FileResult written = WriteMark(send.folder, send.job, files); !written) {
    RemoveFolder(send.folder);
    return refuse(written.error);
  }
  return send;
}

void RecordDoneFile(SendUnderWay& send, IJobFiles& files) {
  send.job.doneFile = files.Version(send.job.donePath);
  // Should this fail, the mark says nothing of the done file, and a later start gives nothing back
  // without a word: it tells.
  if (send.job.doneFile) WriteMark(send.folder, send.job, files);
}

void EndSend(const SendUnderWay& send) {
  if (!send.folder.empty()) RemoveFolder(send.folder);
}

std::string GiveBackQuestion(const std::string& why) {
  std::string question = "La transmisión del bordado no terminó";
  if (!why.empty()) question += ":\n" + why;
  return question + "\n¿Quiere devolver el trabajo a pendiente?";
}

std::string NotGivenBackNotice(const std::string& why, const SentJob& job) {
  std::string notice = "La transmisión del bordado no terminó";
  if (!why.empty()) notice += ":\n" + why;
  notice += job.doneFile ? "\nEl trabajo hecho cambió después del envío"
                         : "\nNo se sabe si el trabajo hecho es el que dejó ese envío";
  return notice + ", así que queda como está; compruebe si la máquina lo tiene:\n" + BaseName(job.donePath);
}

std::string InterruptedSendReason(const SentJob& job) {
  const JobNameReading read = ReadJobFileName(job.donePath);
  return "El programa se cerró mientras enviaba " + read.designPath + " a la máquina " + read.machineText + ".";
}

bool DoneJobAsSent(const SentJob& job, IJobFiles& files) {
  return job.doneFile && files.Version(job.donePath) == job.doneFile;
}

std::string GiveJobBack(const SentJob& job, IJobFiles& files) {
  // The kept copy is read before anything moves: one that cannot be given back leaves the job as
  // it is.
  std::optional<std::vector<uint8_t>> kept;
  if (!job.keptCopy.empty())
    if (std::string problem = ReadKeptCopy(job.keptCopy, kept.emplace()); !problem.empty())
      return "No se devolvió nada: " + problem + ".\nEl trabajo queda como está:\n" + BaseName(job.donePath);
  return GiveBack(job, kept, files);
}

int OfferInterruptedSends(const std::string& sendsFolder, const std::string& machinesFolder, IJobFiles& files,
                          const std::function<bool(const std::string&)>& ask,
                          const std::function<void(const std::string&)>& tell) {
  int given = 0;
  for (const std::string& name : ListDirectory(sendsFolder, true)) {
    const std::string mine = TakeOverDeadMark(sendsFolder, name);
    if (mine.empty()) continue;
    // A mark folder that is a link is no send's folder: nothing is read through it.
    if (IsSymbolicLink(mine)) {
      KeepAside(sendsFolder, mine, MarkReading{.problem = "su carpeta es un enlace a otra carpeta"}, tell);
      continue;
    }
    FolderReading read = ReadMarkFolder(mine, machinesFolder);
    // The kept copy is part of the mark: one that cannot be given back makes the mark one that
    // cannot be trusted, before any question.
    std::optional<std::vector<uint8_t>> kept;
    if (read.mark.job && !read.mark.job->keptCopy.empty())
      if (std::string problem = ReadKeptCopy(read.mark.job->keptCopy, kept.emplace()); !problem.empty()) {
        read.mark.job.reset();
        read.mark.problem = problem;
      }
    if (read.written && !read.mark.job) {
      KeepAside(sendsFolder, mine, read.mark, tell);
      continue;
    }
    if (read.written && files.Exists(read.mark.job->donePath)) {
      const SentJob& job = *read.mark.job;
      const std::string why = InterruptedSendReason(job);
      if (!DoneJobAsSent(job, files)) {
        if (tell) tell(NotGivenBackNotice(why, job));
      } else if (ask && ask(GiveBackQuestion(why))) {
        if (std::string failure = GiveBack(job, kept, files); failure.empty()) ++given;
        else if (tell) tell(kGiveBackFailed + failure);
      }
    }
    RemoveFolder(mine);
  }
  return given;
}

int EndDeadMarksOf(const std::string& sendsFolder, const std::string& machinesFolder,
                   const std::vector<FileIdentity>& sent) {
  int ended = 0;
  for (const std::string& name : ListDirectory(sendsFolder, true)) {
    const std::optional<ProcessStamp> owner = OwnerOf(name);
    if (!owner || ProcessStillRuns(*owner)) continue;
    const FolderReading read = ReadMarkFolder(JoinPath(sendsFolder, name), machinesFolder);
    if (!read.mark.job || !read.mark.job->doneFile) continue;  // left to the next start
    const FileIdentity& left = read.mark.job->doneFile->identity;
    if (std::find(sent.begin(), sent.end(), left) == sent.end()) continue;
    if (const std::string mine = TakeOverDeadMark(sendsFolder, name); !mine.empty()) {
      RemoveFolder(mine);
      ++ended;
    }
  }
  return ended;
}

}  // namespace tolv
