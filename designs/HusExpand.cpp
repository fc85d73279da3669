#include "designs/HusExpand.h"

#include <array>

namespace tolv {
namespace {

constexpr int kMaxCodeBits = 16;
constexpr int kLiteralCodes = 511;  // 256 literals and the match lengths 3 to 257
constexpr int kLiteralCountBits = 9;
constexpr int kLengthCodes = 19;  // codes that carry the literal table's code lengths
constexpr int kLengthCountBits = 5;
constexpr int kDistanceCodes = 15;
constexpr int kDistanceCountBits = 5;
constexpr int kMinMatch = 3;
// Past the end of the data the reader feeds zeros; a little of that is the coder's own lookahead,
// more means the stream was cut short.
constexpr size_t kLookaheadSlack = 4;

class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data) : m_data(data) {}

  uint32_t Peek(int n) {
    while (m_bits < n) {
      const uint32_t byte = m_pos < m_data.size() ? m_data[m_pos] : 0;
      ++m_pos;
      m_buffer = (m_buffer << 8) | byte;
      m_bits += 8;
    }
    return (m_buffer >> (m_bits - n)) & ((1u << n) - 1);
  }
  uint32_t Get(int n) {
    if (n == 0) return 0;
    const uint32_t v = Peek(n);
    m_bits -= n;
    m_buffer &= (m_bits ? (1ull << m_bits) - 1 : 0);
    return v;
  }
  bool Overrun() const { return m_pos > m_data.size() + kLookaheadSlack; }

 private:
  std::span<const uint8_t> m_data;
  size_t m_pos = 0;
  uint64_t m_buffer = 0;
  int m_bits = 0;
};

// A canonical Huffman code, decoded one bit at a time (codes are short and streams small).
class HuffmanCode {
 public:
  // A code of one symbol that takes no bits.
  void SetSingle(int symbol) {
    m_single = symbol;
  }
  // False when the lengths describe no valid prefix code.
  template <size_t N>
  bool Build(const std::array<uint8_t, N>& lengths, int symbols) {
    m_single = -1;
    m_count.fill(0);
    for (int s = 0; s < symbols; ++s) ++m_count[lengths[s]];
    m_count[0] = 0;
    // Over-subscribed lengths are no prefix code.
    int64_t room = 1;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
      room = room * 2 - m_count[len];
      if (room < 0) return false;
    }
    std::array<int, kMaxCodeBits + 2> offset{};
    for (int len = 1; len <= kMaxCodeBits; ++len) offset[len + 1] = offset[len] + m_count[len];
    m_sorted.assign(static_cast<size_t>(offset[kMaxCodeBits + 1]), 0);
    for (int s = 0; s < symbols; ++s)
      if (lengths[s]) m_sorted[offset[lengths[s]]++] = static_cast<uint16_t>(s);
    return !m_sorted.empty();
  }
  // The next symbol, or -1 when the bits match no code.
  int Decode(BitReader& bits) const {
    if (m_single >= 0) return m_single;
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxCodeBits; ++len) {
      code |= static_cast<int>(bits.Get(1));
      const int count = m_count[len];
      if (code - first < count) return m_sorted[index + code - first];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }

 private:
  std::array<int, kMaxCodeBits + 1> m_count{};
  std::vector<uint16_t> m_sorted;
  int m_single = -1;
};

class Expander {
 public:
  explicit Expander(std::span<const uint8_t> packed) : m_bits(packed) {}

  bool Run(size_t outSize, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(outSize);
    uint32_t blockLeft = 0;
    while (out.size() < outSize) {
      if (blockLeft == 0) {
        blockLeft = m_bits.Get(16);
        if (blockLeft == 0) return Fail(error, "un bloque vacío");
        if (!ReadLengthCode(kLengthCodes, kLengthCountBits, 3) || !ReadLiteralCode() ||
            !ReadLengthCode(kDistanceCodes, kDistanceCountBits, -1, &m_distance))
          return Fail(error, "tablas de códigos dañadas");
      }
      --blockLeft;
      const int c = m_literal.Decode(m_bits);
      if (c < 0) return Fail(error, "un código desconocido");
      if (c < 256) {
        out.push_back(static_cast<uint8_t>(c));
      } else {
        const size_t length = static_cast<size_t>(c - 256 + kMinMatch);
        int d = m_distance.Decode(m_bits);
        if (d < 0) return Fail(error, "un código de distancia desconocido");
        size_t distance = static_cast<size_t>(d);
        if (d > 1) distance = (size_t{1} << (d - 1)) + m_bits.Get(d - 1);
        if (distance >= out.size()) return Fail(error, "una referencia antes del comienzo");
        size_t from = out.size() - distance - 1;
        for (size_t k = 0; k < length && out.size() < outSize; ++k) out.push_back(out[from++]);
      }
      if (m_bits.Overrun()) return Fail(error, "datos truncados");
    }
    return true;
  }

 private:
  static bool Fail(std::string& error, const char* what) {
    error = std::string("el flujo comprimido tiene ") + what;
    return false;
  }

  // Reads the code lengths of a small code (the length code, or the distance code when `target`
  // is given). `special` is the index after which a 2-bit run of zero lengths follows.
  bool ReadLengthCode(int symbols, int countBits, int special, HuffmanCode* target = nullptr) {
    HuffmanCode& code = target ? *target : m_lengthCode;
    const int n = static_cast<int>(m_bits.Get(countBits));
    if (n == 0) {
      const int only = static_cast<int>(m_bits.Get(countBits));
      if (only >= symbols) return false;
      code.SetSingle(only);
      return true;
    }
    if (n > symbols) return false;
    std::array<uint8_t, 32> lengths{};
    int i = 0;
    while (i < n) {
      int len = static_cast<int>(m_bits.Get(3));
      if (len == 7) {
        while (m_bits.Get(1)) {
          if (++len > kMaxCodeBits) return false;
        }
      }
      lengths[i++] = static_cast<uint8_t>(len);
      if (i == special) {
        int zeros = static_cast<int>(m_bits.Get(2));
        if (i + zeros > n) return false;
        while (zeros-- > 0) lengths[i++] = 0;
      }
    }
    return code.Build(lengths, symbols);
  }

  bool ReadLiteralCode() {
    const int n = static_cast<int>(m_bits.Get(kLiteralCountBits));
    if (n == 0) {
      const int only = static_cast<int>(m_bits.Get(kLiteralCountBits));
      if (only >= kLiteralCodes) return false;
      m_literal.SetSingle(only);
      return true;
    }
    if (n > kLiteralCodes) return false;
    std::array<uint8_t, kLiteralCodes> lengths{};
    int i = 0;
    while (i < n) {
      const int c = m_lengthCode.Decode(m_bits);
      if (c < 0) return false;
      if (c <= 2) {
        int zeros = c == 0 ? 1 : c == 1 ? static_cast<int>(m_bits.Get(4)) + 3
                                        : static_cast<int>(m_bits.Get(kLiteralCountBits)) + 20;
        if (i + zeros > n) return false;
        while (zeros-- > 0) lengths[i++] = 0;
      } else {
        lengths[i++] = static_cast<uint8_t>(c - 2);
      }
      if (m_bits.Overrun()) return false;
    }
    return m_literal.Build(lengths, kLiteralCodes);
  }

  BitReader m_bits;
  HuffmanCode m_lengthCode;
  HuffmanCode m_literal;
  HuffmanCode m_distance;
};

}  // namespace

bool ExpandHusStream(std::span<const uint8_t> packed, size_t outSize, std::vector<uint8_t>& out,
                     std::string& error) {
  Expander expander(packed);
  return expander.Run(outSize, out, error);
}

}  // namespace tolv
