#include "links/ComData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "links/DeliveryReceipt.h"
#include "platform/Archive.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/RenameNoReplace.h"

namespace tolv {

std::vector<uint8_t> CComData::StoreShortForm() const {
  CArchive ar;
  ar.WriteString(m_strFrom);
  ar.WriteByte(0x0A);
  return ar.TakeBuffer();
}

// --- reading -----------------------------------------------------------------------------

int CComRecordReader::TakeString(std::string& out, uint32_t most) {
  const size_t have = m_pending.size() - m_nUsed;
  const uint8_t* p = m_pending.data() + m_nUsed;
  size_t head = 1;
  if (have < 1) return 0;
  uint32_t n = p[0];
  if (n == 0xFF) {
    if (have < 3) return 0;
    n = p[1] | (p[2] << 8);
    head = 3;
    if (n == 0xFFFF) {
      if (have < 7) return 0;
      n = p[3] | (p[4] << 8) | (p[5] << 16) | (static_cast<uint32_t>(p[6]) << 24);
      head = 7;
    } else if (n == 0xFFFE) {
      return -1;  // a Unicode string: no station sends one
    }
  }
  if (n > most) return -1;
  if (have < head + n) return 0;
  out = Cp1252ToUtf8({reinterpret_cast<const char*>(p + head), n});
  m_nUsed += head + n;
  return 1;
}

int CComRecordReader::StartsReceiptLine() const {
  // In the archive form the first byte is the text's length: an 'R' there would announce 82
  // characters beginning "ECIBIDO ", which no station sends. A record that begins with the
  // receipt's word and its blank is a receipt written as a line, with no length byte.
  static const std::string start = std::string(kReceiptWord) + ' ';
  const size_t have = std::min(m_pending.size() - m_nUsed, start.size());
  if (have == 0) return 0;
  if (std::memcmp(m_pending.data() + m_nUsed, start.data(), have) != 0) return -1;
  return have == start.size() ? 1 : 0;
}

bool CComRecordReader::TakeLine(bool ended) {
  const char* begin = reinterpret_cast<const char*>(m_pending.data() + m_nUsed);
  const size_t have = m_pending.size() - m_nUsed;
  // Only as far as the longest line: where a longer one ends must not depend on how it came.
  const void* lineEnd = std::memchr(begin, 0x0A, std::min(have, kMaxLineLength + 1));
  if (!lineEnd && !ended) return false;
  const size_t length = lineEnd ? static_cast<size_t>(static_cast<const char*>(lineEnd) - begin) : have;
  m_record.text = Cp1252ToUtf8({begin, length});
  m_nUsed += lineEnd ? length + 1 : length;
  return true;
}

void CComRecordReader::Emit(std::vector<ReceivedRecord>& out) {
  out.push_back(std::move(m_record));
  m_record = {};
  m_state = State::Text;
}

void CComRecordReader::Feed(std::span<const uint8_t> bytes, std::vector<ReceivedRecord>& out) {
  if (m_state == State::Failed) return;
  m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
  for (;;) {
    const size_t have = m_pending.size() - m_nUsed;
    int got = 0;
    switch (m_state) {
      case State::Text:
        got = StartsReceiptLine();
        if (got > 0) {
          m_state = State::Line;
          break;
        }
        if (got == 0) break;  // too few bytes yet to tell a receipt line from a record
        got = TakeString(m_record.text, kMaxTextLength);
        if (got > 0) m_state = State::AfterText;
        break;
      case State::Line:
        if (TakeLine(false)) {
          Emit(out);
          got = 1;
        } else if (have > kMaxLineLength) {
          got = -1;  // no receipt is that long
        }
        break;
      case State::AfterText:
        if (have < 1) break;
        if (m_pending[m_nUsed] == 0x0A) {
          ++m_nUsed;
          Emit(out);
        } else {
          m_record.hasPayload = true;
          m_state = State::Name;
        }
        got = 1;
        break;
      case State::Name:
        got = TakeString(m_record.fileName, kMaxNameLength);
        if (got > 0) m_state = State::Length;
        break;
      case State::Length:
        if (have < 4) break;
        {
          const uint8_t* p = m_pending.data() + m_nUsed;
          m_record.payloadLength =
              p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        }
        m_nUsed += 4;
        m_nPayloadLeft = m_record.payloadLength;
        m_record.payloadRefused = m_record.payloadLength < kMinPayloadLength ||
                                  m_record.payloadLength > kMaxPayloadLength;
        if (!m_record.payloadRefused) m_record.payload.reserve(m_record.payloadLength);
        m_state = State::Payload;
        got = 1;
        break;
      case State::Payload: {
        const size_t take = std::min<size_t>(have, m_nPayloadLeft);
        if (!m_record.payloadRefused)
          m_record.payload.insert(m_record.payload.end(), m_pending.begin() + m_nUsed,
                                  m_pending.begin() + m_nUsed + take);
        m_nUsed += take;
        m_nPayloadLeft -= static_cast<uint32_t>(take);
        if (m_nPayloadLeft == 0) {
          Emit(out);
          got = 1;
        }
        break;
      }
      case State::Failed: break;
    }
    if (got < 0) {
      m_state = State::Failed;
      m_pending.clear();
      m_nUsed = 0;
      return;
    }
    if (got == 0) break;
  }
  // Keep only what is not taken yet, so a long stream never grows the buffer.
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(m_nUsed));
  m_nUsed = 0;
}

void CComRecordReader::Finish(std::vector<ReceivedRecord>& out) {
  if (m_state == State::AfterText && m_pending.size() == m_nUsed) Emit(out);
  // A line the close ends is whole, as a text with nothing after it is.
  if (m_state == State::Line && TakeLine(true)) Emit(out);
  m_pending.clear();
  m_nUsed = 0;
}

std::string ReceivedDesignsFolder() { return ToLocalPath("c:\\merlow\\bordados"); }

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool SaveReceivedPayload(const ReceivedRecord& record, std::string& savedPath, std::string& error) {
  if (!record.hasPayload || record.payloadRefused) {
    error = "El archivo recibido no tiene un tamaño aceptable";
    return false;
  }
  // The peer names a file, never a place: folder parts are dropped.
  std::string name = BaseName(record.fileName);
  for (char& c : name)
    if (IsControl(static_cast<unsigned char>(c))) c = '-';
  if (name.empty() || name == "." || name == "..") {
    error = "Nombre de archivo recibido no válido: " + record.fileName;
    return false;
  }
  const std::string folder = ReceivedDesignsFolder();
  if (FileResult made = MakeDirectories(folder); !made) {
    error = "Directorio c:merlow\\bordados   no pudo ser creado";
    return false;
  }
  return WriteUnderFreeName(folder, name, record.payload, savedPath, error);
}

bool WriteUnderFreeName(const std::string& folder, const std::string& name, std::span<const uint8_t> bytes,
                        std::string& savedPath, std::string& error,
                        const std::function<bool(const std::string& name)>& taken) {
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = stem.size() == name.size() ? std::string() : name.substr(dot);
  for (int n = 0; n < 1000; ++n) {
    const std::string candidate = n == 0 ? name : stem + "-" + std::to_string(n) + ext;
    if (taken && taken(candidate)) continue;
    savedPath = JoinPath(folder, candidate);
    const RenameResult placed = WriteNoReplace(savedPath, bytes, &error);
    if (placed == RenameResult::kRenamed) return true;
    if (placed == RenameResult::kFailed) return false;
  }
  error = "No queda un nombre libre para " + name + " en " + folder;
  return false;
}

std::string ReceivedFileText(const ReceivedRecord& record, const std::string& savedPath) {
  const std::string name = "Se recibió el archivo \"" + record.fileName + "\"";
  if (!savedPath.empty()) return name + ", guardado en " + savedPath;
  if (record.payloadRefused)
    return name + " de " + std::to_string(record.payloadLength) + " bytes; no se guardó: tamaño no aceptable";
  return name + "; no se guardó: " + record.saveError;
}

// --- the design message ------------------------------------------------------------------

namespace {

constexpr size_t kFieldMost = 255;  // no job text needs more; a longer one is cut
constexpr size_t kImageEntries = 255;

std::string Ansi(const std::string& utf8) {
  std::string text = Utf8ToCp1252(utf8);
  if (text.size() > kFieldMost) text.resize(kFieldMost);
  // Each field is one line of the header: a line end would shift every later line, a NUL end
  // the text early. Names from the wire or the records may hold either.
  for (char& c : text)
    if (IsControl(static_cast<unsigned char>(c))) c = ' ';
  return text;
}

// A code or name of five characters goes as it is (thread codes are blank-padded to five); a
// longer one loses its trailing blanks.
std::string TrimFromSixth(std::string text) {
  if (text.size() > 5)
    while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Format(const char* format, unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Append(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

DesignMessageJob JoblessDesignMessageJob() {
  DesignMessageJob job;
  job.client = kNotGivenText;
  job.operatorName = kNotGivenText;
  job.machineNumber = 1;
  return job;
}

std::vector<uint8_t> BuildDesignMessage(const DesignMessageJob& job,
                                        std::span<const uint8_t> sendBuffer,
                                        CDesignBuffers& buffers) {
  if (sendBuffer.size() < kSendHeadBytes)
    throw std::invalid_argument("transmission buffer shorter than its head");
  const std::string timestamp = std::to_string(job.timestamp);

  std::string text;
  text += Ansi(job.from) + "\n";
  text += "Orden de Trabajo\n";
  text += Format("%06llu\n", sendBuffer.size());
  text += Ansi(job.designFile) + "\n";
  text += "No hay Descripcion\n";
  text += Ansi(job.client) + "\n";
  text += Ansi(job.operatorName) + "\n";
  char line[64];
  std::snprintf(line, sizeof line, "%3.3d\n%d\n%d\n", job.pieces, job.machineNumber, job.hoop);
  text += line;
  text += Ansi(job.placement) + "\n";
  text += timestamp + "\n";
  std::snprintf(line, sizeof line, "0x%2.2X%2.2X%2.2X\n", BlueOf(job.fabric), GreenOf(job.fabric),
                RedOf(job.fabric));
  text += line;

  // Room for the block lines: the text, its 0x01 and its terminating zero stay in the header.
  const size_t room = kDesignHeaderSize - 2;
  auto& image = buffers.m_abEdrImage;
  image.fill(0);
  size_t p = 0;
  size_t j = 0;
  const auto& codes = buffers.m_szColorCodes;
  const size_t codeEntries = codes.size() / 5;
  auto codeLetter = [&](size_t entry) { return entry < codeEntries ? codes[entry * 5] : '\0'; };
  auto putImage = [&](COLORREF c, bool black) {
    if (p >= kImageEntries - 1) return;  // entry 254 is the end mark
    image[p * 4 + 0] = black ? 0 : static_cast<uint8_t>(RedOf(c));
    image[p * 4 + 1] = black ? 0 : static_cast<uint8_t>(GreenOf(c));
    image[p * 4 + 2] = black ? 0 : static_cast<uint8_t>(BlueOf(c));
    image[p * 4 + 3] = 0;
    ++p;
  };
  for (size_t i = 0; i < job.blocks.size(); ++i) {
    const DesignMessageBlock& block = job.blocks[i];
    std::string lines = Format("0x%llX\n", block.color);
    auto addStop = [&] {
      lines += "STOP\nCODE\n" + Format("0x%llX\n", block.color);
      putImage(block.color, true);
      ++j;
    };
    if (job.hasDstColorCodes) {
      const size_t k = i + j;
      if (k < buffers.m_abBlockIsStop.size() && buffers.m_abBlockIsStop[k]) addStop();
      const size_t m = i + j;
      const char now = codeLetter(m);
      if (m >= 1 && now >= 'A' && now <= 'H' && codeLetter(m - 1) == now - 'A' + 'a') addStop();
    }
    lines += TrimFromSixth(Ansi(block.code)) + "\n" + TrimFromSixth(Ansi(block.name)) + "\n";
    if (text.size() + lines.size() > room) break;  // no more room: the later blocks go unnamed
    text += lines;
    putImage(block.color, false);
  }
  text += '\x01';
  image[1016] = 0xFF;
  image[1017] = 0xFF;
  image[1018] = 0xFF;
  image[1019] = 0;

  std::vector<uint8_t> out(kDesignHeaderSize, 0xFF);
  std::copy(text.begin(), text.end(), out.begin());
  out[text.size()] = 0;
  out.insert(out.end(), sendBuffer.begin() + kSendHeadBytes, sendBuffer.end());
  out.insert(out.end(), 10, 0x03);
  std::string stamp = timestamp.substr(0, 19);
  stamp.resize(20, '\0');  // the text, its zero and zeros after
  Append(out, stamp);
  out.insert(out.end(), 10, 0x00);
  out.insert(out.end(), image.begin(), image.end());
  if (buffers.m_bHasNotes) {
    out.insert(out.end(), 10, 0x02);
    out.insert(out.end(), buffers.m_szNotes.begin(), buffers.m_szNotes.end());
  }
  if (job.hasDstColorCodes) {
    out.insert(out.end(), 10, 0x01);
    out.insert(out.end(), codes.begin(), codes.end());
  }
  out.insert(out.end(), 10, 0xF3);
  return out;
}

}  // namespace tolv
