#include "links/ForwardQueue.h"

#include <utility>

namespace tolv {
namespace {

HeldDesign Held(DesignForward&& forward, bool mayHaveArrived, std::string failure = {}) {
  return {std::move(forward.name), std::move(forward.bytes), mayHaveArrived, {}, std::move(forward.received),
          std::move(failure)};
}

}  // namespace

DesignForward ForwardOf(ReceivedDesign&& design) {
  DesignForward forward{design.port, {}, std::move(design.name), {}};
  if (design.converted.empty()) {
    forward.bytes = std::move(design.received);
  } else {
    // A conversion always reaches its end: should the close keep it, what came in tells whether
    // the design came whole.
    forward.bytes = std::move(design.converted);
    forward.received = std::move(design.received);
  }
  return forward;
}

void CForwardQueue::Add(DesignForward forward) {
  if (m_bStopped) m_held.push_back(Held(std::move(forward), false));
  else m_waiting.push_back(std::move(forward));
}

const DesignForward* CForwardQueue::StartNext() {
  if (m_bStopped || m_going || m_waiting.empty()) return nullptr;
  m_going = std::move(m_waiting.front());
  m_waiting.pop_front();
  m_bGoingBytesSent = false;
  return &*m_going;
}

void CForwardQueue::EndGoing() {
  m_going.reset();
  m_bGoingBytesSent = false;
}

void CForwardQueue::HoldGoing(std::string failure) {
  // Until its bytes started, its box cannot have it.
  if (m_going) m_held.push_back(Held(std::move(*m_going), m_bGoingBytesSent, std::move(failure)));
  EndGoing();
}

void CForwardQueue::FailGoing(const std::string& reason) { HoldGoing(reason); }

void CForwardQueue::Stop() {
  m_bStopped = true;
  // The one going out came after those that failed and before those waiting: it is named between.
  HoldGoing({});
  for (DesignForward& waiting : m_waiting) m_held.push_back(Held(std::move(waiting), false));
  m_waiting.clear();
}

std::vector<HeldDesign> CForwardQueue::TakeHeld() {
  Stop();
  return std::exchange(m_held, {});
}

}  // namespace tolv
