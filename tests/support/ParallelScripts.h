#pragma once
// What each machine type must see on its lines, written out as plain tables: the strobe after each
// byte and the idle state before and after a send. Shared by the line tests and the pump tests.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "links/ParallelLines.h"
#include "platform/RecordingPortIo.h"

namespace tolv::testing {

// A line access as the machine sees it: a write to the data lines ('d') or the control lines
// ('c') with its logical value, or a read of the status lines ('r'); `ms` after the pattern began.
struct LineStep {
  char line;
  int value;  // kByte: the byte itself (after the type's inversion)
  int ms;
  bool operator==(const LineStep&) const = default;
};
inline constexpr int kByte = -1;

struct StrobeCase {
  int machine;
  bool inverted;
  std::vector<LineStep> steps;
  int totalMs;
};

inline const std::vector<StrobeCase>& StrobeCases() {
  static const std::vector<StrobeCase> cases = {
      {kParTajima, true, {{'d', kByte, 0}, {'c', 0, 1}, {'c', 1, 2}, {'d', 0, 3}}, 3},
      {kParTajimaTMBE, true, {{'d', kByte, 0}, {'c', 0, 1}, {'c', 1, 3}, {'d', 0, 4}}, 4},
      {kParHappy, true, {{'d', kByte, 0}, {'c', 13, 0}, {'c', 12, 2}, {'c', 13, 3}, {'c', 1, 5}}, 7},
      {kParBarudan, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 2}, {'d', 0, 3}}, 3},
      {kParBarudan2M, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 3}, {'d', 0, 4}}, 4},
      {kParBarudanDS, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 4}, {'d', 0, 5}}, 5},
      {kParBarudan4M, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 5}, {'d', 0, 6}}, 6},
      {kParBarudan5M, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 6}, {'d', 0, 7}}, 7},
      {kParBarudan6M, false, {{'d', kByte, 0}, {'c', 3, 1}, {'c', 2, 7}, {'d', 0, 8}}, 8},
      {kParBrother, false, {{'d', kByte, 0}}, 0},
      {kParSwf, false, {{'d', kByte, 0}}, 0},
      {kParBeija, false, {{'d', kByte, 0}}, 0},
      {kParSerial9600, false, {{'d', kByte, 0}}, 0},
      {kParDisquetera, false, {{'d', kByte, 0}}, 0},
      {kParSerial4800, false, {{'d', kByte, 0}}, 0},
      // The acknowledge line rises for three reads and falls for three, as a prompt machine's does.
      {kParUltramatic, false,
       {{'d', kByte, 0}, {'d', kByte, 0}, {'r', 1, 1}, {'r', 1, 1}, {'r', 1, 1},
        {'r', 0, 1}, {'r', 0, 1}, {'r', 0, 1}, {'d', 0, 4}},
       4},
  };
  return cases;
}

struct ResetCase {
  int machine;
  std::vector<LineStep> start;
  std::vector<LineStep> end;
};

inline const std::vector<ResetCase>& ResetCases() {
  static const std::vector<LineStep> none;
  static const std::vector<LineStep> barudanStart = {{'d', 0, 0}, {'c', 14, 0}};
  static const std::vector<LineStep> barudanEnd = {{'d', 0, 0}};
  static const std::vector<ResetCase> cases = {
      {kParTajima, {{'c', 1, 0}}, {{'c', 1, 0}}},
      {kParTajimaTMBE, {{'c', 1, 0}}, {{'c', 1, 0}}},
      {kParHappy, {{'c', 13, 0}, {'c', 9, 1000}, {'c', 13, 2000}},
       {{'c', 13, 0}, {'c', 4, 1000}, {'c', 13, 2000}}},
      {kParUltramatic, {{'d', 0, 0}}, {{'d', 0, 0}}},
      {kParBarudan, barudanStart, barudanEnd},
      {kParBarudanDS, barudanStart, barudanEnd},
      {kParBarudan2M, barudanStart, barudanEnd},
      {kParBarudan4M, barudanStart, barudanEnd},
      {kParBarudan5M, barudanStart, barudanEnd},
      {kParBarudan6M, barudanStart, barudanEnd},
      {kParBrother, none, none},
      {kParSwf, none, none},
      {kParBeija, none, none},
      {kParSerial9600, none, none},
      {kParDisquetera, none, none},
      {kParSerial4800, none, none},
  };
  return cases;
}

template <class Case>
const Case& CaseFor(const std::vector<Case>& cases, int machine) {
  for (const Case& c : cases)
    if (c.machine == machine) return c;
  throw std::logic_error("no case for this machine type");
}
inline const StrobeCase& StrobeFor(int machine) { return CaseFor(StrobeCases(), machine); }
inline const ResetCase& ResetFor(int machine) { return CaseFor(ResetCases(), machine); }

// The steps of a strobe case for one byte, shifted to start at `atMs`.
inline std::vector<LineStep> StrobeSteps(const StrobeCase& c, uint8_t byte, int atMs) {
  std::vector<LineStep> steps;
  const int onData = c.inverted ? static_cast<uint8_t>(~byte) : byte;
  for (LineStep s : c.steps) {
    if (s.value == kByte) s.value = onData;
    s.ms += atMs;
    steps.push_back(s);
  }
  return steps;
}

// The recording read back as the machine sees it at `base`: the printer port's inverted control
// lines turned back to logical levels, times in ms from `originMicros`. Other ports are dropped.
inline std::vector<LineStep> AsLineSteps(const std::vector<PortAccess>& accesses, int base,
                                         bool printerPort, int64_t originMicros = 0) {
  std::vector<LineStep> steps;
  for (const PortAccess& a : accesses) {
    const int ms = static_cast<int>((a.nMicros - originMicros) / 1000);
    if (!a.bWrite && a.nPort == base + 1) steps.push_back({'r', a.value, ms});
    else if (a.bWrite && a.nPort == base) steps.push_back({'d', a.value, ms});
    else if (a.bWrite && a.nPort == base + 2)
      steps.push_back({'c', printerPort ? a.value ^ 0x0B : a.value, ms});
  }
  return steps;
}

// A machine that is always ready and acknowledges every byte at once: the status it shows on an
// I/O card at `base`. The Ultramatic acknowledge line rises for three reads after a byte's
// second write (bytes sent in these tests are never 0, which only drops the lines), then falls.
inline std::function<uint8_t(int, const std::vector<PortAccess>&)> PromptCardMachine(int machine,
                                                                                     int base) {
  const bool barudan = machine == kParBarudan || machine == kParBarudanDS ||
                       (machine >= kParBarudan2M && machine <= kParBarudan6M);
  const uint8_t ready = barudan ? 0x01 : 0x00;
  return [=](int, const std::vector<PortAccess>& soFar) -> uint8_t {
    if (machine != kParUltramatic) return ready;
    size_t reads = 0, i = soFar.size();
    while (i > 0 && !soFar[i - 1].bWrite) --i, ++reads;
    const bool afterSecondWrite = i >= 2 && soFar[i - 1].nPort == base && soFar[i - 2].nPort == base &&
                                  soFar[i - 2].bWrite && soFar[i - 1].value != 0 &&
                                  soFar[i - 1].value == soFar[i - 2].value;
    return afterSecondWrite && reads < 3 ? 0x01 : 0x00;
  };
}

inline std::string Describe(const std::vector<LineStep>& steps) {
  std::string text;
  for (const LineStep& s : steps)
    text += std::string(1, s.line) + "=" + std::to_string(s.value) + "@" + std::to_string(s.ms) + " ";
  return text;
}

}  // namespace tolv::testing
