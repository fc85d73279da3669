#pragma once
// One embroidery design in memory: stitch records (relative moves with a flag word each, and the
// absolute positions that follow), colour blocks with a colour and thread code each, extents,
// label and the raw bytes of the file it came from.
//
// Lengths are in 0.1 mm. Moves point Y up (DST orientation); positions point Y down (screen).
// The readers are free functions, one header per format family: DstFormat.h, MachineFormats.h
// and PecPesFormat.h; they work on the file's bytes in memory and never read outside them. The
// operations are spread over one file per job: EmbroideryDesign.cpp (object, opening, extents,
// copy), DesignArchive.cpp (stored form), DstFormat.cpp (DST reader, stop recount),
// DstWriter.cpp (DST files and header), DstRecords.cpp and DstCodec.cpp (record encoding shared
// by the writers and the stored form), MachineFormats.cpp (DAT, U??, EXP, KSM, 10o, HUS),
// PecPesFormat.cpp (PEC, PES, JPEG-wrapped), CompanionFiles.cpp (notes, .cc0, .edr). Drawing is
// in designs/gui/.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designs/DesignBuffers.h"
#include "platform/ColorRef.h"

namespace tolv {

class CArchive;
struct CJobHeader;
struct FileResult;

// Flag word of a stitch record.
enum StitchFlag : int {
  kFlagRecord = 0x80,       // set on every record a reader produces
  kFlagJump = 0x01,         // the needle moves without stitching
  kFlagStop = 0x02,         // the machine stops, same thread (DST only)
  kFlagColorChange = 0x40,  // a new colour block starts
  kFlagJumpRecord = 0x81,   // the whole word of the jumps the program itself makes
};

struct StitchMove {
  int dx = 0;
  int dy = 0;
};
struct StitchPos {
  int x = 0;
  int y = 0;
};
struct DesignSize {
  int cx = 0;
  int cy = 0;
};

constexpr int kMaxColors = 100;
constexpr int kColorCodeEntries = 300;
constexpr int kBlockStitchEntries = 71;
constexpr int kSpareRecords = 100;  // room for centring and return jumps after the last stitch
// No design file can hold more records than this; a count above it is a lying header or a bug.
constexpr size_t kMaxDesignRecords = 20'000'000;
// The largest design file the program reads. Designs are small; this only stops a stray huge file
// from being read into memory.
constexpr size_t kMaxDesignFileBytes = size_t{64} << 20;
// How far (0.1 mm) a design may reach from its start: 1.6 km, far beyond any machine's field.
// Positions then stay well inside int whatever a file's moves add up to.
constexpr int kMaxDesignReach = 1 << 24;
constexpr const char* kDesignTooFarMessage =
    "El diseño se sale de cualquier bastidor: sus movimientos llegan a más de 1,6 km del comienzo";
constexpr int kDefaultBackground = 0xA0A0A0;

class CEmbroideryDesign {
 public:
  CEmbroideryDesign();
  virtual ~CEmbroideryDesign();
  CEmbroideryDesign(const CEmbroideryDesign&) = delete;
  CEmbroideryDesign& operator=(const CEmbroideryDesign&) = delete;

  // --- Object (EmbroideryDesign.cpp) -------------------------------------------------------
  // Reads a design file, chosen by the extension's spelling; TRUE when 2 or more records were read.
  // The companions (notes, thread codes, stop blocks) go to `buffers`.
  bool OpenFile(const std::string& path, CDesignBuffers& buffers);
  // Why the last OpenFile failed, for the user; empty after a success.
  const std::string& LastError() const { return m_strError; }
  // Why a companion file that is there (notes, codes, .edr) could not be read, such as a folder
  // or a named pipe in its place; empty when each was read or simply absent.
  const std::string& CompanionError() const { return m_strCompanionError; }

  unsigned GetStitchCount() const { return m_nStitches; }
  StitchPos GetStitchPos(unsigned i) const;
  int GetStitchFlags(unsigned i) const;
  COLORREF GetColor(int i) const;
  std::string GetLabel() const { return m_szLabel; }
  std::string GetFilePath() const { return m_strPath; }
  unsigned GetColorChangeCount() const { return m_nColorChanges; }
  bool HasColorCode(int i) const;
  bool HasDstColorCodes() const;

  DesignSize CalcExtents();
  void CopyFrom(const CEmbroideryDesign& source);
  // Stored form inside a job record. Storing throws CArchiveException (and sets LastError) for a
  // design of more than 65535 records, which its 16-bit count cannot hold.
  void Serialize(CArchive& ar);

  // Replaces the records with `count` empty ones plus the spare room; returns false when the
  // count is absurd (the caller reports it). Every reader starts with this.
  bool AllocateRecords(size_t count);
  // Recomputes every position from the moves (position 0 = first move with dy negated).
  void RecomputePositions();
  static void FillDefaultPalette(std::array<COLORREF, kMaxColors>& colors);

  // --- DST (DstFormat.cpp) -----------------------------------------------------------------
  static StitchMove DecodeDstTriplet(const uint8_t* triplet);

  // The writers return the whole file; callers save it with WriteFileAtomic. Every record is
  // written, a move beyond +-121 as several records, and "ST:" gives the records written.
  std::vector<uint8_t> WriteDst();
  std::vector<uint8_t> WriteDstForJob(const CJobHeader& job, const CDesignBuffers& buffers);
  // The 125 text bytes of a DST header at the start of `buffer` (the label cut to 16 characters).
  void WriteDstHeaderText(uint8_t* buffer, const std::string& label);
  void MarkStops(CDesignBuffers& buffers);

  // --- Machine formats (MachineWriters.cpp) ------------------------------------------------
  // Writers of four of them (the whole file, ready to save); nothing in the program calls them.
  std::vector<uint8_t> WriteDat() const;
  std::vector<uint8_t> WriteKsm() const;
  std::vector<uint8_t> Write10o() const;
  std::vector<uint8_t> WriteExp() const;

  // --- Companion files (CompanionFiles.cpp) ------------------------------------------------
  bool LoadNotesFile(const std::string& path, CDesignBuffers& buffers);
  bool LoadColorCodeFile(const std::string& path, CDesignBuffers& buffers);
  // `path` is the design's (or the .edr's own) path; the block-stop table says which entries to
  // skip.
  bool ReadEdrFile(const std::string& path, const CDesignBuffers& buffers);
  // Writes the .edr beside the design from the job's colours (one per block, stops left out);
  // the one-argument form takes the design's own colours.
  bool WriteEdrFile(CDesignBuffers& buffers);
  bool WriteEdrFile(std::span<const COLORREF> jobColors, CDesignBuffers& buffers);

  // --- Data ---------------------------------------------------------------------------------
  std::string m_strPath;
  unsigned m_nColorChanges = 0;
  unsigned m_nStops = 0;
  int m_nHeight = 0;
  int m_nWidth = 0;
  int m_nMaxX = 0, m_nMaxY = 0, m_nMinX = 0, m_nMinY = 0;
  int m_nEndX = 0, m_nEndY = 0;
  unsigned m_nStitches = 0;
  std::string m_szLabel = "N/D";  // up to 16 characters, UTF-8 in memory
  std::vector<StitchMove> m_pMoves;     // >= m_nStitches + kSpareRecords entries
  std::vector<StitchPos> m_pPositions;  // same length
  std::vector<int> m_pFlags;            // same length
  double m_dThreadLength = 0;
  std::array<double, kMaxColorBlocks> m_adBlockLength{};
  std::array<int, kBlockStitchEntries> m_anBlockStitches{};
  std::array<uint8_t, 300> m_abHeaderColors{};
  COLORREF m_crBackground = kDefaultBackground;
  std::array<COLORREF, kMaxColors> m_colors{};
  std::array<std::string, kColorCodeEntries> m_strColorCodes;
  std::vector<uint8_t> m_pRawBytes;

  std::string m_strError;  // see LastError()
  std::string m_strCompanionError;  // see CompanionError()

 private:
  void CopyBlockCodes(const std::string& ext, CDesignBuffers& buffers);
  // Keeps why a companion that is there could not be read; true when it was read.
  bool NoteCompanion(const FileResult& read);
};

}  // namespace tolv
