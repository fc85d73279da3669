// A hoop's outline picture drawn as the work order draws it, into the kept image of the hoop: the
// heaviest picture of each kind the work limit still accepts (found by weighing ever more of it),
// so the time of the worst accepted picture shows; each must stay well within a second. Weighing
// a picture the limit refuses is measured too.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <functional>
#include <memory>

#include "GuiBenchApp.h"
#include "tests/support/EmfFiles.h"
#include "tests/support/HeavyPictures.h"
#include "tests/support/WmfFiles.h"
#include "workorders/OutlinePicture.h"
#include "workorders/gui/DcPageDrawer.h"

namespace {

using tolv::testing::WmfFile;

// The hoop area as the work order opens, and as a maximised one may have it.
constexpr tolv::PageRect kHoop{8, 8, 252, 232};
constexpr tolv::PageRect kLarge{8, 8, 812, 712};

using PictureOfCount = std::function<WmfFile(int)>;

// The most of the kind the limit accepts over `target`, and how many that is.
std::pair<tolv::OutlinePicture, int> WorstAccepted(const PictureOfCount& make, const tolv::PageRect& target) {
  int fits = 1, refused = 1 << 20;
  while (refused - fits > 1) {
    const int count = fits + (refused - fits) / 2;
    const std::vector<uint8_t> bytes = make(count).Bytes();
    const std::optional<tolv::OutlinePicture> picture = tolv::ReadOutlinePicture(bytes);
    if (bytes.size() <= tolv::kLargestWmfFile && picture && tolv::OutlinePictureFits(*picture, target)) fits = count;
    else refused = count;
  }
  return {*tolv::ReadOutlinePicture(make(fits).Bytes()), fits};
}

WmfFile Ellipses(int count) {
  WmfFile file(0, 0, 1000, 1000);
  file.Brush(tolv::MakeRgb(0, 0, 200)).Select(0);
  for (int i = 0; i < count; ++i) file.Ellipse(i % 7, i % 5, 1000 - i % 3, 1000 - i % 11);
  return file;
}
WmfFile SmallEllipses(int count) {
  WmfFile file(0, 0, 1000, 1000);
  file.Brush(tolv::MakeRgb(0, 0, 200)).Select(0);
  for (int i = 0; i < count; ++i) file.Ellipse(i % 990, i % 980, i % 990 + 8, i % 980 + 8);
  return file;
}
WmfFile Arcs(int count) {
  WmfFile file(0, 0, 1000, 1000);
  for (int i = 0; i < count; ++i) file.Record(tolv::wmf::kArc, {500, 1000, 500, 0, 1000, 1000, i % 50, i % 50});
  return file;
}
WmfFile DottedRoundRects(int count) {
  WmfFile file(0, 0, 1000, 1000);
  file.Pen(0, 0, 2).Select(0).HollowBrush().Select(1);
  for (int i = 0; i < count; ++i) file.Record(tolv::wmf::kRoundRect, {300, 300, 1000 - i % 9, 1000, i % 13, 0});
  return file;
}
WmfFile FilledPolygon(int points) {
  WmfFile file(0, 0, 1000, 1000);
  return file.Brush(tolv::MakeRgb(0, 120, 0)).Select(0).Poly(tolv::wmf::kPolygon, tolv::testing::ZigZag(std::min(points, 32767)));
}
WmfFile Polylines(int points) {
  WmfFile file(0, 0, 1000, 1000);
  for (int left = points; left > 0; left -= 32767)
    file.Poly(tolv::wmf::kPolyline, tolv::testing::ZigZag(std::min(left, 32767)));
  return file;
}

void Draw(benchmark::State& state, const PictureOfCount& make, const tolv::PageRect& target) {
  const auto [picture, count] = WorstAccepted(make, target);
  state.counters["count"] = count;
  wxBitmap layer(target.right + 8, target.bottom + 8);
  for (auto _ : state) {
    wxMemoryDC dc(layer);
    tolv::CDcPageDrawer drawer(dc, 96, 96);
    if (tolv::OutlinePictureFits(picture, target)) tolv::PlayOutlinePicture(picture, drawer, target);
  }
}

void BM_WeighHeavyPictures(benchmark::State& state) {
  std::vector<tolv::OutlinePicture> pictures;
  for (const tolv::testing::HeavyPicture& heavy : tolv::testing::HeavyPictures())
    pictures.push_back(*tolv::ReadOutlinePicture(heavy.bytes));
  for (auto _ : state)
    for (const tolv::OutlinePicture& picture : pictures) benchmark::DoNotOptimize(tolv::OutlinePictureFits(picture, kHoop));
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<wxInitializer> wx = tolv::bench::StartWx(argc, argv);
  if (!wx) return 1;
  const struct {
    const char* name;
    PictureOfCount make;
  } kinds[] = {{"Ellipses", Ellipses},         {"SmallEllipses", SmallEllipses}, {"Arcs", Arcs},
               {"DottedRoundRects", DottedRoundRects}, {"FilledPolygon", FilledPolygon}, {"Polylines", Polylines}};
  for (const auto& kind : kinds) {
    for (const auto& [size, target] : {std::pair{"Hoop", kHoop}, std::pair{"Large", kLarge}}) {
      benchmark::RegisterBenchmark((std::string("BM_WorstAcceptedPicture/") + kind.name + "/" + size).c_str(),
                                   [make = kind.make, target = target](benchmark::State& state) { Draw(state, make, target); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("BM_WeighHeavyPictures", BM_WeighHeavyPictures)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
