#pragma once
// The received designs on their way to the transmission boxes: those waiting their turn and the
// one going out, which stays here until its end is known. At the close no more start, and none
// that has not reached its box is lost without a word: each is written back in the program folder
// (after the close has deleted the received designs there) and named to the user.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tolv {

inline constexpr const char* kTextNotForwarded = "Estos bordados recibidos no llegaron a su bordadora";

struct DesignForward {
  int port = 0;  // index of the listening port it came on
  std::vector<uint8_t> bytes;
  std::string name;  // the label's safe name (ReceivedDesignName)
};

class CForwardQueue {
 public:
  // A design for its box; once the forwards are stopped it is only held.
  void Add(DesignForward forward);
  // The next design, now the one going out; none while one goes, none waits or after Stop().
  const DesignForward* StartNext();
  bool IsGoing() const { return m_going.has_value(); }
  // The one going out reached its box, or its failure was said.
  void EndGoing() { m_going.reset(); }
  // No forward starts any more: the one going out and those waiting are held, whatever the
  // socket still reports of the one going.
  void Stop();
  // Stops the forwards and writes each held design in `folder` as "<name>.dst", or beside it under
  // the first free name; the text that names them (where each was kept, or why it could not be),
  // empty when there were none.
  std::string KeepUnforwarded(const std::string& folder);

 private:
  std::deque<DesignForward> m_waiting;
  std::optional<DesignForward> m_going;
  std::vector<DesignForward> m_held;
  bool m_bStopped = false;
};

}  // namespace tolv
