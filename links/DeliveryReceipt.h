#pragma once
// The record with which a transmission box says it took a transfer: a record of the boxes' own
// form (the text's length byte, the text, then the byte 0x0A), or the text alone ended by 0x0A,
// whose text is "RECIBIDO " followed by the number of bytes the box read on that connection, in
// decimal ("RECIBIDO 9731"). A box can only write it once it has
// read the whole transfer, to the end of the stream the program ends after the last byte, so it
// never comes from a greeting or a message the box happens to send meanwhile: those are traffic.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kReceiptWord = "RECIBIDO";

// The receipt's text for `bytesRead` bytes.
std::string ReceiptText(size_t bytesRead);
// The byte count a receipt names; nothing when `text` is no receipt (any other word, blanks
// around it, a sign, no digits or more than a transfer could hold).
std::optional<size_t> ReceiptCount(std::string_view text);

}  // namespace tolv
