#pragma once
// The transmission buffer of a design and the serial form each machine type takes.
//
// The buffer: 512 zero bytes (the header area), one DST triplet per stitch record, every record of
// the design as the job file holds them, then 00 00 F3. A colour change without a move
// is 00 00 C3; any other record is its move with the jump bit when its flags hold 0x81 and bit 6
// of the third byte for a colour change that moves or a stop. A move too long for one triplet goes
// as leading jumps, so the machine still ends up where the design says.
//
// The network route takes the buffer as it is: the design message writes bytes 512 to the end after
// its own 8192-byte header and announces the buffer's whole length.
#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CEmbroideryDesign;

inline constexpr size_t kSendHeaderSize = 512;
inline constexpr size_t kSendSpare = 1536;          // header, end mark and trailers
inline constexpr size_t kSerialTrailerSize = 180;   // zero bytes after a Tajima or Barudan design
inline constexpr size_t kMaxSendRecords = 166666;   // 3 bytes each must stay within 500,000
inline constexpr uint8_t kBarudanLeadByte = 0x83;

// The design's whole transmission buffer, every record in it. Throws std::bad_alloc when the
// buffer cannot be had.
std::vector<uint8_t> BuildSendBuffer(const CEmbroideryDesign& design);
// Writes one byte after the end of a built buffer.
void AppendSendByte(std::vector<uint8_t>& buffer, uint8_t byte);
// Triplets the buffer will hold for the records (a long move counts all its pieces).
size_t CountSendTriplets(const CEmbroideryDesign& design);

enum class SerialForm {
  None,         // the machine takes nothing on the serial line ("Brother", "Beija", "Ultramatic")
  Buffer,       // "Tajima", "Happy": the buffer and 180 zero bytes
  BarudanFile,  // "Barudan", "Barudan_DS": 179 zeros, 0x83, the job file's records, 180 zeros
  SwfHeader,    // "Swf": the buffer with a DST text header and no trailer
};
SerialForm SerialFormFor(const std::string& machineType);

// The name announced while sending (and the Swf label): a job file in a machine's queue folder
// ("...\Maquinas\<n>\<fields>_<design>") by its design's file name, anything else by its file
// name; at most 16 characters.
std::string SendDisplayName(const std::string& path);

// Shapes the built buffer into the bytes the machine takes.
std::vector<uint8_t> ShapeTajimaForm(std::vector<uint8_t> buffer);
std::vector<uint8_t> ShapeSwfForm(CEmbroideryDesign& design, std::vector<uint8_t> buffer,
                                  const std::string& label);
// From the bytes of the job file written just before; empty when they are no DST file.
std::vector<uint8_t> ShapeBarudanForm(const std::vector<uint8_t>& jobFile);

}  // namespace tolv
