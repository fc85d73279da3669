#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Cp1252.h"

namespace tolv {
namespace {
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kUnicodeMark = 0xFFFE;
constexpr uint16_t kBigObjectTag = 0x7FFF;
}  // namespace

CArchive::CArchive() : m_storing(true) {}
CArchive::CArchive(std::span<const uint8_t> bytes) : m_storing(false), m_in(bytes) {}

void CArchive::RequireStoring() const {
  if (!m_storing) throw CArchiveException("archive is open for loading");
}
void CArchive::RequireLoading() const {
  if (m_storing) throw CArchiveException("archive is open for storing");
}

void CArchive::WriteByte(uint8_t v) {
  RequireStoring();
  m_out.push_back(v);
}
void CArchive::WriteWord(uint16_t v) {
  WriteByte(static_cast<uint8_t>(v));
  WriteByte(static_cast<uint8_t>(v >> 8));
}
void CArchive::WriteDWord(uint32_t v) {
  WriteWord(static_cast<uint16_t>(v));
  WriteWord(static_cast<uint16_t>(v >> 16));
}
void CArchive::WriteDouble(double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  WriteDWord(static_cast<uint32_t>(bits));
  WriteDWord(static_cast<uint32_t>(bits >> 32));
}
void CArchive::WriteBytes(std::span<const uint8_t> bytes) {
  RequireStoring();
  m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

void CArchive::WriteString(std::string_view utf8) {
  std::string ansi = Utf8ToCp1252(utf8);
  size_t n = ansi.size();
  if (n < 0xFF) {
    WriteByte(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<uint16_t>(n));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDWord(static_cast<uint32_t>(n));
  }
  WriteBytes({reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size()});
}

void CArchive::WriteObjectHeader(std::string_view className, uint16_t schema) {
  RequireStoring();
  auto it = m_storedClasses.find(className);
  if (it == m_storedClasses.end()) {
    WriteWord(kNewClassTag);
    WriteWord(schema);
    WriteWord(static_cast<uint16_t>(className.size()));
    WriteBytes({reinterpret_cast<const uint8_t*>(className.data()), className.size()});
    m_storedClasses.emplace(std::string(className), m_mapCount++);
  } else {
    if (it->second >= kBigObjectTag) throw CArchiveException("too many objects in one archive");
    WriteWord(static_cast<uint16_t>(kClassTag | it->second));
  }
  ++m_mapCount;  // the object itself takes an index
}

void CArchive::Require(size_t count) const {
  RequireLoading();
  if (count > m_in.size() - m_pos)
    throw CArchiveException("archive ends early: " + std::to_string(count) + " bytes needed, " +
                            std::to_string(m_in.size() - m_pos) + " left");
}

uint8_t CArchive::ReadByte() {
  Require(1);
  return m_in[m_pos++];
}
uint16_t CArchive::ReadWord() {
  Require(2);
  uint16_t v = static_cast<uint16_t>(m_in[m_pos] | (m_in[m_pos + 1] << 8));
  m_pos += 2;
  return v;
}
uint32_t CArchive::ReadDWord() {
  uint32_t lo = ReadWord();
  uint32_t hi = ReadWord();
  return lo | (hi << 16);
}
double CArchive::ReadDouble() {
  uint64_t lo = ReadDWord();
  uint64_t hi = ReadDWord();
  return std::bit_cast<double>(lo | (hi << 32));
}
void CArchive::ReadBytes(uint8_t* out, size_t count) {
  Require(count);
  if (count) std::memcpy(out, m_in.data() + m_pos, count);
  m_pos += count;
}
std::span<const uint8_t> CArchive::ReadSpan(size_t count) {
  Require(count);
  auto s = m_in.subspan(m_pos, count);
  m_pos += count;
  return s;
}

std::string CArchive::ReadString() {
  uint32_t n = ReadByte();
  bool wide = false;
  if (n == 0xFF) {
    n = ReadWord();
    if (n == kUnicodeMark) {  // a string stored by a Unicode build: the length follows again
      wide = true;
      n = ReadByte();
      if (n == 0xFF) {
        n = ReadWord();
        if (n == 0xFFFF) n = ReadDWord();
      }
    } else if (n == 0xFFFF) {
      n = ReadDWord();
    }
  }
  if (!wide) {
    auto bytes = ReadSpan(n);
    return Cp1252ToUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  Require(size_t{n} * 2);
  std::string ansi;
  ansi.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    uint16_t unit = ReadWord();
    ansi += unit < 0x100 ? static_cast<char>(unit) : '?';
  }
  return Cp1252ToUtf8(ansi);
}

std::string CArchive::ReadObjectHeader(uint16_t* schema) {
  uint16_t tag = ReadWord();
  std::string name;
  if (tag == kNewClassTag) {
    uint16_t s = ReadWord();
    if (schema) *schema = s;
    uint16_t len = ReadWord();
    auto bytes = ReadSpan(len);
    name.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    m_loadedClasses.emplace_back(m_mapCount++, name);
  } else if (tag & kClassTag) {
    uint32_t index = tag & ~kClassTag;
    auto it = std::find_if(m_loadedClasses.begin(), m_loadedClasses.end(),
                           [&](const auto& c) { return c.first == index; });
    if (it == m_loadedClasses.end()) throw CArchiveException("archive names an unknown class");
    name = it->second;
    if (schema) *schema = 0;
  } else {
    throw CArchiveException("archive holds no object where one was expected");
  }
  ++m_mapCount;
  return name;
}

}  // namespace tolv
