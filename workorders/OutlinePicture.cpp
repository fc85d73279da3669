/*
 * Reads picture bytes as an enhanced metafile or, failing that, as a placeable WMF, and tags the
 * picture with a 64-bit fingerprint of those bytes. It plays the picture into a drawer. It decides
 * whether a picture fits a work budget by playing it into a drawer that draws nothing, charging
 * the same CPictureWork a real play would.
 */
#include "workorders/OutlinePicture.h"

#include "platform/FileAccess.h"
#include "workorders/EmfPlayer.h"
#include "workorders/WmfPlayer.h"

namespace tolv {
namespace {

// Each byte is XORed into the hash, which is then multiplied. The whole file is folded in, so
// equal bytes always give equal fingerprints.
uint64_t Fingerprint(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// A drawer that draws nothing: the work of a picture is measured on the way to it.
class CNoDrawer : public IPageDrawer {
 public:
  // A fixed resolution makes the measured work the same whatever the screen or printer.
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }
  TextSize MeasureText(const std::string&, const PageFont&) override { return {}; }
  void DrawText(int, int, const std::string&, const PageFont&, COLORREF) override {}
  void DrawLine(int, int, int, int, const PagePen&) override {}
  void DrawPolyline(const std::vector<PagePoint>&, const PagePen&) override {}
  void DrawPolygon(const std::vector<PagePoint>&, const std::optional<PagePen>&, std::optional<COLORREF>) override {}
  void DrawRectangle(const PageRect&, const std::optional<PagePen>&, std::optional<COLORREF>) override {}
  void DrawEllipse(const PageRect&, const std::optional<PagePen>&, std::optional<COLORREF>) override {}
  void DrawRoundedRectangle(const PageRect&, int, int, const std::optional<PagePen>&,
                            std::optional<COLORREF>) override {}
  void DrawImage(const PageRect&, const PageImage&) override {}
  void SetClip(const PageRect&) override {}
  void ResetClip() override {}
};

}  // namespace

std::optional<OutlinePicture> ReadOutlinePicture(std::span<const uint8_t> file) {
  // An enhanced metafile is tried first; bytes that read as neither kind give nullopt.
  if (std::optional<EnhancedMetafile> emf = ReadEnhancedMetafile(file))
    return OutlinePicture{std::move(*emf), Fingerprint(file)};
  if (std::optional<PlaceableWmf> wmf = ReadPlaceableWmf(file)) return OutlinePicture{std::move(*wmf), Fingerprint(file)};
  return std::nullopt;
}

std::optional<OutlinePicture> LoadWmfFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // One byte over the limit is enough to refuse a file that is too long.
  if (!ReadFileBytes(path, bytes, kLargestWmfFile + 1)) return std::nullopt;
  return ReadOutlinePicture(bytes);
}

void PlayOutlinePicture(const OutlinePicture& picture, IPageDrawer& drawer, const PageRect& target,
                        CPictureWork* work) {
  // The variant holds one of the two kinds, so anything that is not enhanced is played as a
  // placeable WMF.
  if (const auto* emf = std::get_if<EnhancedMetafile>(&picture.picture))
    PlayEnhancedMetafile(*emf, drawer, target, work);
  else
    PlayPlaceableWmf(std::get<PlaceableWmf>(picture.picture), drawer, target, work);
}

bool OutlinePictureFits(const OutlinePicture& picture, const PageRect& target, double most) {
  CNoDrawer nothing;
  // `most` is the budget. Playing into the same target as the real drawing gives the same mapping
  // and the same charges, so the answer holds for that rectangle.
  CPictureWork work(target, most);
  PlayOutlinePicture(picture, nothing, target, &work);
  return !work.Spent();
}

}  // namespace tolv
