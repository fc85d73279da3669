#pragma once
// The received designs on their way to the transmission boxes: those waiting their turn and the
// one going out, which stays here until its end is known. None that has not reached its box is
// lost: one whose forward failed is held at once, with why it failed, and at the close no more
// start and the one going out and those waiting are held, each for the close to keep and name
// (KeptDesigns.h); one whose bytes had started going out apart, since its box may have taken it.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "links/DesignReception.h"
#include "links/KeptDesigns.h"

namespace tolv {

struct DesignForward {
  int port = 0;  // index of the listening port it came on
  std::vector<uint8_t> bytes;
  std::string name;  // the label's safe name (ReceivedDesignName)
  // The bytes as they came in, when `bytes` is their conversion (a DAT design's DST); else empty.
  std::vector<uint8_t> received{};
};

// The forward of a received design: what its box takes, and, for a converted one, what came in.
DesignForward ForwardOf(ReceivedDesign&& design);

class CForwardQueue {
 public:
  // A design for its box; once the forwards are stopped it is only held.
  void Add(DesignForward forward);
  // The next design, now the one going out; none while one goes, none waits or after Stop().
  const DesignForward* StartNext();
  bool IsGoing() const { return m_going.has_value(); }
  // The bytes of the one going out start on their way: from now on its box may have it.
  void MarkBytesGoing() { m_bGoingBytesSent = m_going.has_value(); }
  // The one going out reached its box.
  void EndGoing();
  // The forward of the one going out failed for `reason`: it is held with it. A failure reported
  // for a forward the close stopped holds nothing more: that one is held already.
  void FailGoing(const std::string& reason);
  // No forward starts any more: the one going out and those waiting are held, whatever the
  // socket still reports of the one going.
  void Stop();
  // Stops the forwards and hands over every held design once, in the order they came.
  std::vector<HeldDesign> TakeHeld();

 private:
  // The one going out, if any, is held (with why its forward failed, when it did) and no longer goes.
  void HoldGoing(std::string failure);

  std::deque<DesignForward> m_waiting;
  std::optional<DesignForward> m_going;
  bool m_bGoingBytesSent = false;
  std::vector<HeldDesign> m_held;
  bool m_bStopped = false;
};

}  // namespace tolv
