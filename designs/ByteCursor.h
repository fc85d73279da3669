#pragma once
// A read position over a file held in memory. Every read is checked against the end: a read past
// it yields zeros and clears ok(), so a reader can decode a whole record and test once.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolv {

class CByteCursor {
 public:
  explicit CByteCursor(std::span<const uint8_t> bytes, size_t pos = 0)
      : m_bytes(bytes), m_pos(pos), m_ok(pos <= bytes.size()) {}

  bool ok() const { return m_ok; }
  size_t Pos() const { return m_pos; }
  size_t Size() const { return m_bytes.size(); }
  size_t Remaining() const { return m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0; }
  bool AtEnd() const { return Remaining() == 0; }
  // True when `n` more bytes can be read.
  bool Has(size_t n) const { return n <= Remaining(); }

  bool Seek(size_t pos) {
    if (pos > m_bytes.size()) return m_ok = false;
    m_pos = pos;
    return true;
  }
  bool Skip(size_t n) {
    if (!Has(n)) {
      m_pos = m_bytes.size();
      return m_ok = false;
    }
    m_pos += n;
    return true;
  }
  uint8_t U8() {
    if (!Has(1)) {
      m_ok = false;
      return 0;
    }
    return m_bytes[m_pos++];
  }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  uint8_t Peek(size_t ahead = 0) const {
    return ahead < Remaining() ? m_bytes[m_pos + ahead] : 0;
  }
  uint16_t U16Le() {
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  int16_t S16Le() { return static_cast<int16_t>(U16Le()); }
  uint32_t U32Le() {
    const uint32_t lo = U16Le();
    return lo | (static_cast<uint32_t>(U16Le()) << 16);
  }
  // The next `n` bytes (fewer at the end of the file, which clears ok()).
  std::span<const uint8_t> Take(size_t n) {
    const size_t k = n <= Remaining() ? n : Remaining();
    if (k < n) m_ok = false;
    auto part = m_bytes.subspan(m_pos < m_bytes.size() ? m_pos : m_bytes.size(), k);
    m_pos += k;
    return part;
  }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
  bool m_ok = true;
};

}  // namespace tolv
