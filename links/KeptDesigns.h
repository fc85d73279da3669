#pragma once
// Received designs the close keeps: those waiting their turn, those on their way to their box
// (the one going out among them), those whose forward failed and one whose bytes were still
// arriving. Every close deletes the design files directly in the program folder, so these go to a
// folder of their own inside it, "recibidos", which no close touches: they stay there until the
// user removes them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolv {

inline constexpr const char* kKeptDesignsFolderName = "recibidos";
inline constexpr const char* kTextNotForwarded = "Estos bordados recibidos no llegaron a su bordadora";
inline constexpr const char* kTextMayHaveArrived =
    "Este bordado recibido se estaba enviando a su bordadora cuando se cerró el programa y puede "
    "no haber llegado; revise la bordadora antes de enviarlo de nuevo";
inline constexpr const char* kTextSentUnconfirmed =
    "Estos bordados recibidos se enviaron a su bordadora, que no confirmó haberlos recibido enteros; "
    "revise la bordadora antes de enviarlos de nuevo";
// Said of a design whose bytes never reach its end (cut while arriving, or a sender that stopped),
// in the message and in the name of the file it is kept in.
inline constexpr const char* kTextMayBeIncomplete = "puede estar incompleto";
inline constexpr const char* kTextCheckIncomplete =
    "Los que pueden estar incompletos no llegaron enteros: revíselos antes de enviarlos a una bordadora.";

// A received design the close holds.
struct HeldDesign {
  std::string name;  // the label's safe name (ReceivedDesignName)
  std::vector<uint8_t> bytes;
  // Its bytes went out to the box, cut by the close or by its forward's failure: the box may have
  // taken it.
  bool bMayHaveArrived = false;
  // Why it cannot be kept (its bytes are not whole); empty for one that can.
  std::string refused;
  // The bytes as they came in, when `bytes` is their conversion for a box (a DAT design's DST);
  // else empty. Whether the design arrived whole is judged on these.
  std::vector<uint8_t> received{};
  const std::vector<uint8_t>& Arrived() const { return received.empty() ? bytes : received; }
  // Why its forward failed, as the socket said; empty for one whose forward never ended.
  std::string failure{};
};

// "<program folder>/recibidos", found whatever its case.
std::string KeptDesignsFolder(const std::string& programFolder);

// Writes a received design that was never handed on in the kept folder (made when missing) as
// "<name><extension>" (".dst" or ".dat"), or beside it under the first free name ("<name>-1.dst"):
// designs of one label share a name, and a file there is never replaced. False with the reason when
// nothing could be written.
bool KeepReceivedDesign(const std::string& programFolder, const std::string& name, const std::string& extension,
                        std::span<const uint8_t> design, std::string& savedPath, std::string& error);

// Keeps each held design in the kept folder and gives the text that names them: those that surely
// never reached their box, the one that may have when the close cut it, those whose box took their
// bytes without confirming them, each with the file it was kept in (or why it could not be) and why
// its forward failed, and the folder where they stay. Empty when none was held. A received DAT
// design is kept as the DST conversion its forward sends; bytes that do not read as a DAT design
// stay as they came, in a ".dat" file. A design whose bytes as they came in are not whole
// (IsWholeReceivedDesign) is kept and named as one that may be incomplete. A design whose file in
// the program folder still holds its bytes takes that file's colours (".edr") along, under its kept
// name: the close deletes the program folder's designs and their colour files after this. Keeping
// comes before that deletion.
std::string KeepHeldDesigns(const std::string& programFolder, const std::vector<HeldDesign>& held);

}  // namespace tolv
