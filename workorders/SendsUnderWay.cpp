#include "workorders/SendsUnderWay.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <sstream>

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
// Tried names before giving up: far more than one program ever has sends at once.
constexpr int kMostNamesTried = 1000;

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

// The send a mark's folder describes; none when its mark was never written whole.
std::optional<SentJob> ReadMark(const std::string& folder) {
  std::string text;
  if (!ReadFileText(JoinPath(folder, kMarkName), text)) return std::nullopt;
  SentJob job;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(kDoneKey, 0) == 0) job.donePath = line.substr(std::strlen(kDoneKey));
    else if (line.rfind(kPendingKey, 0) == 0) job.pendingPath = line.substr(std::strlen(kPendingKey));
  }
  if (!IsWellFormedJobName(job.donePath) || !IsWellFormedJobName(job.pendingPath)) return std::nullopt;
  if (FileExists(JoinPath(folder, kKeptName))) job.keptCopy = JoinPath(folder, kKeptName);
  return job;
}

}  // namespace

std::string SendsUnderWayFolder(const std::string& programFolder) { return JoinPath(programFolder, "envios"); }

std::optional<SendUnderWay> BeginSend(const std::string& sendsFolder, const std::string& donePath,
                                      const std::string& beforePath, IJobFiles& files, std::string& error) {
  auto refuse = [&error](const std::string& why) {
    error = "No se pudo anotar el envío en curso: " + why + "\nNo se envió nada.";
    return std::nullopt;
  };
  SendUnderWay send;
  send.job.donePath = donePath;
  send.job.pendingPath = beforePath.empty() ? PendingPathOf(donePath) : beforePath;
  // A mark is read back line by line: a path that would break its lines is never written.
  for (const std::string* path : {&send.job.donePath, &send.job.pendingPath})
    if (!IsWellFormedJobName(*path) || path->find('\n') != std::string::npos)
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
  const std::string mark = std::string(kDoneKey) + donePath + "\n" + kPendingKey + send.job.pendingPath + "\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(mark.data()), mark.size());
  if (FileResult written = files.Write(JoinPath(send.folder, kMarkName), bytes); !written) {
    RemoveFolder(send.folder);
    return refuse(written.error);
  }
  return send;
}

void EndSend(const SendUnderWay& send) {
  if (!send.folder.empty()) RemoveFolder(send.folder);
}

std::string GiveBackQuestion(const std::string& why) {
  std::string question = "La transmisión del bordado no terminó";
  if (!why.empty()) question += ":\n" + why;
  return question + "\n¿Quiere devolver el trabajo a pendiente?";
}

std::string InterruptedSendReason(const SentJob& job) {
  const JobNameReading read = ReadJobFileName(job.donePath);
  return "El programa se cerró mientras enviaba " + read.designPath + " a la máquina " + read.machineText + ".";
}

std::string GiveJobBack(const SentJob& job, IJobFiles& files) {
  if (!files.Exists(job.donePath)) return "El trabajo ya no está marcado como hecho:\n" + BaseName(job.donePath);
  if (files.Exists(job.pendingPath)) return SameNameMessage(job.pendingPath);
  // Renamed first, so the job is never there twice; its old bytes then replace the sent ones.
  if (FileResult moved = files.Move(job.donePath, job.pendingPath); !moved) return moved.error;
  if (!job.keptCopy.empty())
    if (FileResult copied = files.Copy(job.keptCopy, job.pendingPath); !copied)
      return "El trabajo volvió a pendiente con su nombre de antes, pero con el diseño que se envió:\n" +
             copied.error;
  return {};
}

int OfferInterruptedSends(const std::string& sendsFolder, IJobFiles& files,
                          const std::function<bool(const std::string&)>& ask,
                          const std::function<void(const std::string&)>& tell) {
  int given = 0;
  for (const std::string& name : ListDirectory(sendsFolder, true)) {
    const std::optional<ProcessStamp> owner = OwnerOf(name);
    if (!owner || ProcessStillRuns(*owner)) continue;  // a send still going on in a program that runs
    // Taken over before anything else: another program starting now passes over it as this one's.
    std::string mine;
    for (int tried = 0; mine.empty() && tried < kMostNamesTried; ++tried) {
      const std::string candidate = JoinPath(sendsFolder, NextOwnName());
      const RenameResult taken = RenameNoReplace(JoinPath(sendsFolder, name), candidate);
      if (taken == RenameResult::kRenamed) mine = candidate;
      else if (taken == RenameResult::kFailed) break;  // gone: another program has it
    }
    if (mine.empty()) continue;
    const std::optional<SentJob> job = ReadMark(mine);
    if (job && files.Exists(job->donePath) && ask && ask(GiveBackQuestion(InterruptedSendReason(*job)))) {
      if (std::string failure = GiveJobBack(*job, files); failure.empty()) ++given;
      else if (tell) tell(kGiveBackFailed + failure);
    }
    RemoveFolder(mine);
  }
  return given;
}

}  // namespace tolv
