#pragma once
// The one reader/writer of the framework's archive encoding, used by every stored record (designs,
// jobs, .job files, the planner clipboard, network records): little-endian integers, counted ANSI
// strings and class records. Strings are UTF-8 in memory and Windows-1252 in the archive.
//
// Loading never reads past the bytes it was given: a short or lying stream throws
// CArchiveException, which every caller catches where the stream arrives.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class CArchiveException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CArchive {
 public:
  // An archive that stores into its own growing buffer.
  CArchive();
  // An archive that loads from `bytes`; the bytes must outlive the archive.
  explicit CArchive(std::span<const uint8_t> bytes);

  bool IsStoring() const { return m_storing; }
  bool IsLoading() const { return !m_storing; }

  // Storing.
  void WriteByte(uint8_t v);
  void WriteWord(uint16_t v);
  void WriteDWord(uint32_t v);
  void WriteInt(int32_t v) { WriteDWord(static_cast<uint32_t>(v)); }
  void WriteDouble(double v);
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteString(std::string_view utf8);
  // Starts an object: a new class record the first time a class is stored, a class reference after.
  void WriteObjectHeader(std::string_view className, uint16_t schema);

  // Loading; each throws CArchiveException when the stream ends first.
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  int32_t ReadInt() { return static_cast<int32_t>(ReadDWord()); }
  double ReadDouble();
  void ReadBytes(uint8_t* out, size_t count);
  std::span<const uint8_t> ReadSpan(size_t count);
  std::string ReadString();
  // Reads an object's class record or class reference and returns the class name.
  std::string ReadObjectHeader(uint16_t* schema = nullptr);

  // Throws unless at least `count` bytes are left; for checking counts before allocating.
  void Require(size_t count) const;
  size_t Remaining() const { return m_storing ? 0 : m_in.size() - m_pos; }
  size_t Position() const { return m_storing ? m_out.size() : m_pos; }

  const std::vector<uint8_t>& Buffer() const { return m_out; }
  std::vector<uint8_t> TakeBuffer() { return std::move(m_out); }

 private:
  void RequireStoring() const;
  void RequireLoading() const;

  bool m_storing;
  std::vector<uint8_t> m_out;
  std::span<const uint8_t> m_in;
  size_t m_pos = 0;
  // Object map as the framework numbers it: index 0 is null, classes and objects share the count.
  uint32_t m_mapCount = 1;
  std::map<std::string, uint32_t, std::less<>> m_storedClasses;
  std::vector<std::pair<uint32_t, std::string>> m_loadedClasses;
};

}  // namespace tolv
