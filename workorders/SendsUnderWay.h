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
#include <functional>
#include <optional>
#include <string>

namespace tolv {

class IJobFiles;

// What a send changed, so that its job can be given back.
struct SentJob {
  std::string donePath;     // the job file the send marks done
  std::string pendingPath;  // where the job goes back to: its own file before the send, or, for a
                            // new order, the done file's name made pending (the time it was filed)
  std::string keptCopy;     // the job file's bytes before the send; empty for a new order, whose
                            // bytes are the done file's own
};

// One send marked on disk.
struct SendUnderWay {
  std::string folder;  // its own folder
  SentJob job;
};

// "<program folder>/envios".
std::string SendsUnderWayFolder(const std::string& programFolder);

// Marks a send as under way before anything is sent: what it will mark done (`donePath`) and the
// job file it had before (`beforePath`; empty for a new order), whose bytes are kept. None, with
// `error` saying why, when the mark cannot be made whole; then nothing may be sent.
std::optional<SendUnderWay> BeginSend(const std::string& sendsFolder, const std::string& donePath,
                                      const std::string& beforePath, IJobFiles& files, std::string& error);
// The transfer ended: its mark goes.
void EndSend(const SendUnderWay& send);

// The question of a send that did not end; `why` says what happened.
std::string GiveBackQuestion(const std::string& why);
// Why a send of an earlier run did not end, for the question.
std::string InterruptedSendReason(const SentJob& job);
// The job as it was before the send: the done file goes back to its pending name, then gets its
// old bytes again. Empty when it worked, else what stands in the way (a file at the pending name
// is never replaced).
std::string GiveJobBack(const SentJob& job, IJobFiles& files);
inline constexpr const char* kGiveBackFailed = "No se pudo devolver el trabajo a pendiente.\n";

// At start: each send of a program that no longer runs whose job is still marked done is offered
// back (`ask`, with GiveBackQuestion) and, answered yes, given back; a failure is told. Every
// such mark then goes. The number of jobs given back.
int OfferInterruptedSends(const std::string& sendsFolder, IJobFiles& files,
                          const std::function<bool(const std::string&)>& ask,
                          const std::function<void(const std::string&)>& tell);

}  // namespace tolv
