#include "links/DeliveryReceipt.h"

namespace tolv {
namespace {

// Far above any design message; a longer number is no count of ours.
constexpr size_t kMostDigits = 12;

}  // namespace

std::string ReceiptText(size_t bytesRead) { return std::string(kReceiptWord) + " " + std::to_string(bytesRead); }

std::optional<size_t> ReceiptCount(std::string_view text) {
  if (text.size() <= kReceiptWord.size() + 1 || text.substr(0, kReceiptWord.size()) != kReceiptWord ||
      text[kReceiptWord.size()] != ' ')
    return std::nullopt;
  const std::string_view digits = text.substr(kReceiptWord.size() + 1);
  if (digits.size() > kMostDigits) return std::nullopt;
  size_t count = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + static_cast<size_t>(c - '0');
  }
  return count;
}

}  // namespace tolv
