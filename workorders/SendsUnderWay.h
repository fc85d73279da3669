#pragma once
// A send marks its job done as soon as the transfer starts. Should the transfer then fail, be
// stopped, or never end because the program was killed or the power went, the machine may well
// have nothing, and the job is offered back to pending exactly as it was before the send: its
// file name (start and every field) and its bytes.
//
// While a transfer goes on it is marked on disk, in the program folder's "envios" folder: one
// folder per send, named after the process that sends (its stamp, so a program that still runs
// keeps its marks whoever else starts), holding what the send changes and the job's bytes before
// it. The mark goes when the transfer ends, whatever the route. At the next start the marks of
// programs that ended are offered back, each taken over first by the one program that offers it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIdentity.h"

namespace tolv {

class IJobFiles;

// What a send changed, so that its job can be given back.
struct SentJob {
  std::string donePath;     // the job file the send marks done
  std::string pendingPath;  // where the job goes back to: its own file before the send, or, for a
                            // new order, the done file's name made pending (the time it was filed)
  std::string keptCopy;     // the job file's bytes before the send; empty for a new order, whose
                            // bytes are the done file's own
  // The done file as the send left it. Only that very file, unchanged, is ever given back: a job
  // sent again since, or changed, is no longer what this send left. None until the job is filed.
  std::optional<FileVersion> doneFile;
};

// One send marked on disk.
struct SendUnderWay {
  std::string folder;  // its own folder
  SentJob job;
};

// "<program folder>/envios".
std::string SendsUnderWayFolder(const std::string& programFolder);
// Where marks that cannot be read are kept aside: "<envios>/apartados".
std::string MarksKeptAsideFolder(const std::string& sendsFolder);

// Marks a send as under way before anything is sent: what it will mark done (`donePath`) and the
// job file it had before (`beforePath`; empty for a new order), whose bytes are kept. None, with
// `error` saying why, when the mark cannot be made whole; then nothing may be sent.
std::optional<SendUnderWay> BeginSend(const std::string& sendsFolder, const std::string& donePath,
                                      const std::string& beforePath, IJobFiles& files, std::string& error);
// The job is filed done: the mark keeps what its done file is now.
void RecordDoneFile(SendUnderWay& send, IJobFiles& files);
// The transfer ended: its mark goes.
void EndSend(const SendUnderWay& send);

// The question of a send that did not end; `why` says what happened.
std::string GiveBackQuestion(const std::string& why);
// What the user is told of a send that did not end whose done job is no longer what that send
// left (changed, or not known): it stays as it is.
std::string NotGivenBackNotice(const std::string& why, const SentJob& job);
// Why a send of an earlier run did not end, for the question.
std::string InterruptedSendReason(const SentJob& job);
// Whether the done job is still exactly the file the send left; false when it was never recorded.
bool DoneJobAsSent(const SentJob& job, IJobFiles& files);
// The job as it was before the send: the done file goes back to its pending name, then gets its
// old bytes again. Empty when it worked, else what stands in the way (a file at the pending name
// is never replaced, not even one placed there at that very moment, a done job changed since the
// send is left as it is, and so is one whose kept copy is not a regular file of the mark's own
// folder, reached without a link, of at most the largest design the program reads).
std::string GiveJobBack(const SentJob& job, IJobFiles& files);
inline constexpr const char* kGiveBackFailed = "No se pudo devolver el trabajo a pendiente.\n";

// What a mark's file says: the send, or why it cannot be trusted. A mark is outside data (any
// program or person may have written it): it is read only when it is small, has no control byte
// and names a done job ("RDY_") and a pending one ("NOP_"), each right in the folder of the machine
// its name says, under `machinesFolder`.
struct MarkReading {
  std::optional<SentJob> job;
  std::string problem;  // why it cannot be read; empty with a job
  std::string jobName;  // the job it may concern, as far as it reads, for the user
};
MarkReading ReadMarkText(std::string_view text, const std::string& machinesFolder);
inline constexpr size_t kMostMarkBytes = 4096;

// At start: each send of a program that no longer runs whose job is still marked done is offered
// back (`ask`, with GiveBackQuestion) and, answered yes, given back, as long as the done job is
// exactly what that send left; otherwise the user is told and the job stays as it is. A failure is
// told. Every such mark then goes, except one that cannot be read: that one is kept aside and told
// once; so is one whose kept copy cannot be given back (a link, not a file, larger than any design)
// or whose folder is a link. The number of jobs given back.
int OfferInterruptedSends(const std::string& sendsFolder, const std::string& machinesFolder, IJobFiles& files,
                          const std::function<bool(const std::string&)>& ask,
                          const std::function<void(const std::string&)>& tell);

// A send of a job was delivered: the marks that programs no longer running left of an earlier send
// of that very job file (`sent`, any of the job's files in this send) go, so that no later start
// offers back a job the machine has. The number of marks ended.
int EndDeadMarksOf(const std::string& sendsFolder, const std::string& machinesFolder,
                   const std::vector<FileIdentity>& sent);

}  // namespace tolv
