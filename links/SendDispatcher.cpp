/*
 * Decides whether a design may go out on the chosen route and hands its bytes to that route. Every
 * refusal goes through Refuse, which shows the text and returns a failed result carrying it, so
 * the user sees the reason and the caller gets it. Checks that need no port run first: route
 * present, busy, network connection, serial form, size and job file. Only then is the serial link
 * opened or the parallel port selected and initialised, the buffer built and shaped, and the route
 * started.
 */
#include "links/SendDispatcher.h"

#include <new>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "links/SendBuffer.h"
#include "platform/FileAccess.h"
#include "platform/TempFolder.h"

namespace tolv {
namespace {

// Far more than any job file of an accepted design.
constexpr size_t kMaxJobFileBytes = size_t{16} << 20;

SendResult Refuse(ISendFeedback& feedback, SendRefusal why, std::string text,
                  const std::string& reason = {}) {
  // A reason from a failed call goes on a second line of the same message.
  if (!reason.empty()) text += "\n" + reason;
  feedback.ShowMessage(text);
  return {false, why, text};
}

// Whether the chosen kind has its route behind it.
bool RouteThere(const SendRoutes& routes) {
  switch (routes.kind) {
    case RouteKind::Serial: return routes.pSerial != nullptr;
    case RouteKind::Parallel: return routes.pParallel != nullptr;
    case RouteKind::Network: return routes.pNetwork != nullptr;
    case RouteKind::None: break;
  }
  return false;
}

// A missing route counts as idle here; RouteThere refuses it separately.
bool RouteBusy(const SendRoutes& routes) {
  switch (routes.kind) {
    case RouteKind::Serial: return routes.pSerial && routes.pSerial->IsSending();
    case RouteKind::Parallel: return routes.pParallel && routes.pParallel->IsTransmitting();
    case RouteKind::Network: return routes.pNetwork && routes.pNetwork->IsSending();
    case RouteKind::None: break;
  }
  return false;
}

}  // namespace

SendResult TransmitCurrentDesign(const CEmbroideryDesign& workOrderDesign,
                                 CEmbroideryDesign& sendDesign, const SendRoutes& routes,
                                 ISendFeedback& feedback, const std::string& jobFilePath) {
  // Checked before CopyFrom, so a refused send leaves sendDesign as it was.
  if (RouteBusy(routes)) return Refuse(feedback, SendRefusal::Busy, kTextBusy);
  if (workOrderDesign.m_nStitches == 0) return Refuse(feedback, SendRefusal::NoDesign, kTextNoDesign);
  sendDesign.CopyFrom(workOrderDesign);
  sendDesign.CalcExtents();
  return TransmitDesign(sendDesign, routes, feedback, jobFilePath);
}

SendResult TransmitDesign(CEmbroideryDesign& design, const SendRoutes& routes,
                          ISendFeedback& feedback, const std::string& jobFilePath) {
  if (!RouteThere(routes)) return Refuse(feedback, SendRefusal::NoRoute, kTextNoLink);
  const bool serial = routes.kind == RouteKind::Serial;
  const bool parallel = routes.kind == RouteKind::Parallel;
  const bool network = routes.kind == RouteKind::Network;
  if (RouteBusy(routes)) return Refuse(feedback, SendRefusal::Busy, kTextBusy);
  if (network && !routes.pNetwork->IsConnected())
    return Refuse(feedback, SendRefusal::NoLink, kTextNoLink);

  // What can be known without touching the line is checked before the port opens, so a refused
  // transfer leaves the port as it was.
  SerialForm form = SerialForm::Buffer;
  if (serial) {
    form = SerialFormFor(routes.pSerial->MachineType());
    if (form == SerialForm::None) return Refuse(feedback, SendRefusal::NoSerialForm, kTextNoSerialForm);
  }
  // Both limits matter because long moves add triplets: 166,000 records of which 1,000 split into
  // two pieces make 167,000 triplets, above kMaxSendRecords, and are refused.
  if (design.m_nStitches > kMaxSendRecords || CountSendTriplets(design) > kMaxSendRecords)
    return Refuse(feedback, SendRefusal::TooLarge, kTextTooLarge);
  std::vector<uint8_t> jobFile;
  if (form == SerialForm::BarudanFile) {
    // With no path given the temporary design file is read; a file shorter than the header is
    // refused, with the read error appended only when the read itself failed.
    const std::string path = jobFilePath.empty() ? TempDesignPath() : jobFilePath;
    FileResult read = ReadFileBytes(path, jobFile, kMaxJobFileBytes);
    if (!read || jobFile.size() < kSendHeaderSize)
      return Refuse(feedback, SendRefusal::NoJobFile, kTextNoJobFile, read ? std::string{} : read.error);
  }

  if (serial) {
    std::string error;
    if (!routes.pSerial->OpenLink(error)) return Refuse(feedback, SendRefusal::NoLink, kTextNoLink, error);
  }
  if (parallel) {
    // Selecting first makes InitCardPorts open the port at the base of the current list choice.
    routes.pParallel->SelectPort();
    routes.pParallel->InitCardPorts();
  }

  feedback.SetStatusText(kStatusProcessing);
  // From here the bytes have one owner: this call, then the route once it accepts them.
  std::vector<uint8_t> buffer;
  try {
    buffer = BuildSendBuffer(design);
  } catch (const std::bad_alloc&) {
    return Refuse(feedback, SendRefusal::NoMemory, kTextNoMemory);
  }
  feedback.SetStatusText(kStatusReady);
  feedback.SetSendFile(design.m_strPath);
  const std::string name = SendDisplayName(design.m_strPath);
  feedback.SetStatusText(kStatusSending + name);

  bool started = false;
  std::string error;
  if (serial) {
    std::vector<uint8_t> bytes;
    switch (form) {
      case SerialForm::Buffer: bytes = ShapeTajimaForm(std::move(buffer)); break;
      case SerialForm::SwfHeader: bytes = ShapeSwfForm(design, std::move(buffer), name); break;
      // Barudan goes out from the job file read earlier; the built buffer is left unused.
      case SerialForm::BarudanFile: bytes = ShapeBarudanForm(jobFile); break;
      case SerialForm::None: break;
    }
    started = routes.pSerial->Send(std::move(bytes), design, error);
  } else if (parallel) {
    started = routes.pParallel->StartTransmission(std::move(buffer), design, error);
  } else {
    // The network route reports no reason, so its failure carries only the generic text.
    started = routes.pNetwork->SendDesign(std::move(buffer));
  }
  if (!started) {
    // The status line no longer says the design is going out.
    feedback.SetStatusText(kTextStartFailed);
    // Refuse also shows the message, with the route's error appended when it gave one.
    return Refuse(feedback, SendRefusal::StartFailed, kTextStartFailed, error);
  }
  return SendResult::Started();
}

}  // namespace tolv
