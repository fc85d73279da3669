// Hostile network streams: the record reader stays within its bounds, and the records it takes do
// not depend on where the stream was split.
#include <cstdint>
#include <span>
#include <vector>

#include "links/ComData.h"

using namespace tolv;

namespace {

std::vector<ReceivedRecord> Read(std::span<const uint8_t> bytes, size_t piece) {
  CComRecordReader reader;
  std::vector<ReceivedRecord> out;
  for (size_t at = 0; at < bytes.size(); at += piece)
    reader.Feed(bytes.subspan(at, std::min(piece, bytes.size() - at)), out);
  reader.Finish(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = 1 + data[0] % 17;
  std::span<const uint8_t> bytes(data + 1, size - 1);
  const auto whole = Read(bytes, bytes.size() + 1);
  const auto split = Read(bytes, piece);
  if (whole.size() != split.size()) __builtin_trap();
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i].text != split[i].text || whole[i].fileName != split[i].fileName ||
        whole[i].payload != split[i].payload || whole[i].payloadRefused != split[i].payloadRefused)
      __builtin_trap();
    if (whole[i].payload.size() > kMaxPayloadLength) __builtin_trap();
  }
  return 0;
}
