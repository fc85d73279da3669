#pragma once
// The network record `CComData` and its two wire forms, shared with the transmission boxes and
// other stations:
// - the short form: storing writes the sign-in name as an archive string and the byte 0x0A;
//   loading reads a text, optionally followed by a file payload (file name, 32-bit length, bytes);
// - the design message: an 8192-byte text header describing the job, the stitch bytes of the
//   transmission buffer and the trailer blocks (colour image, notes, colour codes).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "designs/DesignBuffers.h"
#include "designs/JobFields.h"
#include "platform/ColorRef.h"

namespace tolv {

class CComData {
 public:
  std::string m_strFileName;  // name of a file payload received with the record
  std::string m_strFrom;      // sign-in name of the sending station
  int m_nAvatar = 0;
  std::string m_strText;
  int m_nCode = 0;  // 2 close, 3 text or design, 7 chat line, 1 reply; never on the wire

  // The short form as this station stores it.
  std::vector<uint8_t> StoreShortForm() const;
};

inline constexpr uint32_t kMinPayloadLength = 2;
inline constexpr uint32_t kMaxPayloadLength = 400000;
inline constexpr size_t kDesignHeaderSize = 8192;
inline constexpr size_t kSendHeadBytes = 512;  // the transmission buffer's head, never sent

// One record taken off the wire.
struct ReceivedRecord {
  std::string text;
  bool hasPayload = false;
  std::string fileName;           // as the peer sent it
  uint32_t payloadLength = 0;     // as the peer announced it
  bool payloadRefused = false;    // its length was out of range: its bytes were skipped
  std::vector<uint8_t> payload;   // the bytes, when accepted
  std::string saveError;          // why an accepted payload could not be saved
};

// Takes records off a byte stream however the network split it. After the text, the byte 0x0A
// ends a plain record (as every station stores one); any other byte starts a payload. A payload of
// refused length is read past, never taken for the next record. A box's receipt is also taken as
// a line with no length byte before it ("RECIBIDO 9731" and 0x0A), the form a box written from
// its text alone sends. A stream that lies about a text or name longer than any station sends is
// given up: Failed() is set and nothing more is read.
class CComRecordReader {
 public:
  static constexpr uint32_t kMaxTextLength = 1 << 20;
  static constexpr uint32_t kMaxNameLength = 4096;
  static constexpr size_t kMaxLineLength = 254;  // a receipt line, 0x0A left out

  void Feed(std::span<const uint8_t> bytes, std::vector<ReceivedRecord>& out);
  // The peer closed: a text with nothing after it is a whole record.
  void Finish(std::vector<ReceivedRecord>& out);
  bool Failed() const { return m_state == State::Failed; }

 private:
  enum class State { Text, Line, AfterText, Name, Length, Payload, Failed };
  // Parses an archive string at the start of the pending bytes: 1 done, 0 more needed, -1 too long.
  int TakeString(std::string& out, uint32_t most);
  // Whether the pending bytes begin a receipt line: 1 yes, 0 more needed to tell, -1 no.
  int StartsReceiptLine() const;
  // Takes the pending line up to its 0x0A (or, `ended`, to the end of the stream) as the text.
  bool TakeLine(bool ended);
  void Emit(std::vector<ReceivedRecord>& out);

  State m_state = State::Text;
  std::vector<uint8_t> m_pending;
  size_t m_nUsed = 0;  // bytes of m_pending already taken
  ReceivedRecord m_record;
  uint32_t m_nPayloadLeft = 0;
};

// Saves an accepted payload in the designs folder ("C:\merlow\bordados") under the base name of
// the name the peer gave, control characters made "-". The editors keep their designs there: a
// file already there is never replaced, the payload takes the first free name "<name>-1<ext>",
// "<name>-2<ext>", ... False with the reason when the name is unusable or nothing can be
// written. `savedPath` gets the file's path.
bool SaveReceivedPayload(const ReceivedRecord& record, std::string& savedPath, std::string& error);
// Writes `bytes` in `folder` under `name`, or the first free "<name>-1<ext>", "<name>-2<ext>", ...:
// a file already there is never replaced. `taken`, when given, also rules out a name no file has
// (one whose companion files are there). False with the reason when nothing could be written.
bool WriteUnderFreeName(const std::string& folder, const std::string& name, std::span<const uint8_t> bytes,
                        std::string& savedPath, std::string& error,
                        const std::function<bool(const std::string& name)>& taken = {});
std::string ReceivedDesignsFolder();
// What the user is told of a file a peer sent: where it was saved, or why it was not.
std::string ReceivedFileText(const ReceivedRecord& record, const std::string& savedPath);

// What the design message says about the job.
struct DesignMessageBlock {
  COLORREF color = 0;
  std::string code;
  std::string name;
};
// The job's fields (client, operator, pieces, machine, hoop, placement, fabric) as the message
// writes them, with what only the message carries.
struct DesignMessageJob : JobFields {
  std::string from;  // the machine's model name in upper case for a send to a machine
  std::string designFile;
  long long timestamp = 0;  // seconds since 1970 of the local clock
  std::vector<DesignMessageBlock> blocks;  // colour changes + stops + 1
  bool hasDstColorCodes = false;
};
// What the message says for a client or operator not given.
inline constexpr const char* kNotGivenText = "N/D";
// The job of a design sent without a work order: client and operator not given, machine 1.
DesignMessageJob JoblessDesignMessageJob();

// The design message for the transmission buffer `sendBuffer` (512-byte head, stitch triplets, end
// mark). Reads the stop flags, colour codes and notes of `buffers` and rebuilds its colour image.
// The header never passes its 8192 bytes: fields are cut and block lines stop where room ends.
// Throws std::invalid_argument for a buffer shorter than its head.
std::vector<uint8_t> BuildDesignMessage(const DesignMessageJob& job,
                                        std::span<const uint8_t> sendBuffer,
                                        CDesignBuffers& buffers);

}  // namespace tolv
