// Builds the makers' thread charts the program ships (res/Hilos/*.tdb) from the colour facts in
// tools/data/threads/. Run by scripts/make-thread-charts; its output is kept in the repository.
#include <cstdio>
#include <string>

#include "colours/ThreadChart.h"
#include "colours/ThreadChartSource.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_FOLDER CHART_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string sources = argv[1], charts = argv[2];
  if (tolv::FileResult made = tolv::MakeDirectories(charts); !made) {
    std::fprintf(stderr, "%s: %s\n", charts.c_str(), made.error.c_str());
    return 1;
  }
  int failures = 0;
  for (const tolv::ShippedChart& chart : tolv::ShippedCharts()) {
    std::vector<uint8_t> bytes;
    const std::string source = tolv::JoinPath(sources, chart.source);
    if (tolv::FileResult read = tolv::ReadFileBytes(source, bytes); !read) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), read.error.c_str());
      ++failures;
      continue;
    }
    tolv::ChartSourceResult facts = tolv::ParseThreadColourFacts(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        chart.material);
    if (!facts.ok) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), facts.error.c_str());
      ++failures;
      continue;
    }
    const std::string target = tolv::JoinPath(charts, chart.file);
    if (tolv::FileResult written = tolv::WriteThreadChart(target, chart.material, facts.rows);
        !written) {
      std::fprintf(stderr, "%s: %s\n", target.c_str(), written.error.c_str());
      ++failures;
      continue;
    }
    std::printf("%-28s %4zu threads from %s\n", chart.file, facts.rows.size(), chart.source);
  }
  return failures ? 1 : 0;
}
