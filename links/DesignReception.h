#pragma once
// What the listening ports do with the bytes they gather: each port keeps its own buffer and its
// own silence clock, so two senders never make one design; a design is complete after 2 s without
// bytes, then named from its label, saved in the program folder and handed on.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designs/DesignBuffers.h"

namespace tolv {

using ReceiveClock = std::chrono::steady_clock;

inline constexpr auto kReceiveSilence = std::chrono::milliseconds(2000);
inline constexpr size_t kMaxWaitingBytes = 100000;   // more at one poll is a flood
inline constexpr size_t kMaxReceivedDesign = 399999;  // bytes of the largest design taken
inline constexpr const char* kTextFlood = "ComStat.cbInQue>100000";
inline constexpr const char* kTextBadLength = "ERROR mem_file.GetPosition() >400000";
inline constexpr const char* kTextCannotWrite = "ERROR no pudo abrir archivo";

// One port's gathering.
class CPortReception {
 public:
  void Append(std::span<const uint8_t> bytes, ReceiveClock::time_point now);
  bool IsGathering() const { return m_nGathered > 0; }
  // Bytes gathered for the design so far.
  size_t Gathered() const { return m_nGathered; }
  // The bytes gathered so far (no more than the largest design).
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  bool IsComplete(ReceiveClock::time_point now) const {
    return m_nGathered > 0 && now - m_lastData > kReceiveSilence;
  }
  // The design's bytes; false (and the bytes dropped) when its length is out of range.
  bool Take(std::vector<uint8_t>& bytes);
  void Reset();

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_nGathered = 0;  // counts past the largest design too, so the length test sees them
  ReceiveClock::time_point m_lastData{};
};

// The name a received design is saved under, from header bytes 3 to 20 (its DST label): it ends
// at a NUL, a carriage return or, from the fourth character on, a blank; separators, control
// characters and ".." cannot reach the file name; "_" becomes "-"; fewer than 2 characters give
// "bordado". The label's Windows-1252 letters come out as UTF-8, as every name in the program.
std::string ReceivedDesignName(std::span<const uint8_t> design);
// A DAT design: header bytes 0, 10 and 179 zero and byte 180 not.
bool IsDatDesign(std::span<const uint8_t> design);
// Whether a received design's bytes hold the whole design: its records, read as its format's reader
// reads them (DST, or DAT for a DAT design), reach their end mark. A design cut while arriving, or
// one that does not read as its format at all, is not whole.
bool IsWholeReceivedDesign(std::span<const uint8_t> design);

struct ReceivedDesign {
  int port = 0;            // index 0 to 5 of the listening port
  std::string name;        // the label's safe name
  std::string savedPath;   // the bytes as received
  std::string designPath;  // what opens as the current design (the DST conversion for DAT)
  // The design's own bytes: designs of one label share a file name, so a forward never reads
  // the file back (a later design of that label may have been saved over it).
  std::vector<uint8_t> received;
  std::vector<uint8_t> converted;  // the DST conversion of a DAT design, else empty
  const std::vector<uint8_t>& DesignBytes() const { return converted.empty() ? received : converted; }
};

// The DST a received DAT design converts to, as its forward sends it to its box; false when the
// bytes do not read as a DAT design.
bool ConvertReceivedDat(std::span<const uint8_t> design, std::vector<uint8_t>& dst);

// Saves a complete design in `programFolder` ("<name>.dst"; a DAT design also converted to
// "embird.dst" from the file just written). False with the message to show when it cannot.
bool SaveReceivedDesign(std::span<const uint8_t> design, int port, const std::string& programFolder,
                        ReceivedDesign& out, std::string& message);

}  // namespace tolv
