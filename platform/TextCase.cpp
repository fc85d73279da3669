#include "platform/TextCase.h"

#include <algorithm>
#include <cstdint>

#include "platform/Cp1252.h"

namespace tolv {
namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0xFF: return 0x178;   // ÿ
    case 0x161: return 0x160;  // š
    case 0x153: return 0x152;  // œ
    case 0x17E: return 0x17D;  // ž
    default: return c;
  }
}

// Decodes the two- and three-byte sequences the upper-casing can change; returns the sequence
// length, or 0 when the bytes at `i` are not one of them (they are then copied unchanged).
size_t DecodeShort(std::string_view s, size_t i, char32_t& c) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  if ((b(i) & 0xE0) == 0xC0 && i + 1 < s.size() && (b(i + 1) & 0xC0) == 0x80) {
    c = (char32_t(b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
    return c >= 0x80 ? 2 : 0;
  }
  return 0;
}

}  // namespace

std::string UpperCaseAnsi(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint8_t byte = static_cast<uint8_t>(s[i]);
    if (byte < 0x80) {
      out += (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 0x20) : static_cast<char>(byte);
      ++i;
      continue;
    }
    char32_t c = 0;
    if (size_t n = DecodeShort(s, i, c); n != 0) {
      AppendUtf8(out, UpperOf(c));
      i += n;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string UpperCaseCp1252Bytes(std::string_view utf8) { return Utf8ToCp1252(UpperCaseAnsi(utf8)); }

int CompareAnsiBytes(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareIgnoringCaseAnsi(std::string_view a, std::string_view b) {
  return CompareAnsiBytes(UpperCaseCp1252Bytes(a), UpperCaseCp1252Bytes(b));
}

namespace {
bool IsContinuationByte(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }
}  // namespace

size_t Utf8CharacterCount(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += !IsContinuationByte(c);
  return n;
}

std::string_view Utf8Prefix(std::string_view utf8, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuationByte(utf8[i])) continue;
    if (seen++ == count) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace tolv
