/*
 * Builds machine queue folders for the tests. QueueJob fills job fields with fixed values apart
 * from the machine, the start and the design. ShuffledQueueNames turns a run of such jobs into
 * file names through BuildJobFileName, and WriteQueueFiles writes one file per name, each holding
 * a sample design's bytes.
 */
#include "support/JobQueueFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

namespace tolv::testing {

JobNameFields QueueJob(int machine, int year, int month, int day, int hour, int minute,
                       const std::string& design) {
  JobNameFields j;
  j.width = 500;
  j.height = 400;
  j.colorChanges = 2;
  j.stitches = 1500;
  j.placement = "Pecho Izquierdo";
  j.hoop = 1;
  j.fabric = MakeRgb(40, 60, 120);
  j.machineNumber = machine;
  j.heads = '4';
  j.start = {year, month, day, hour, minute, 0};
  j.pieces = 8;
  j.operatorName = "Turno A";
  j.client = "Club Norte";
  j.designPath = design;
  return j;
}

void WriteQueueFiles(const std::string& folder, const std::vector<std::string>& names,
                     const std::string& sample) {
  std::filesystem::create_directories(folder);
  // The sample is read once, and the same bytes go into every file.
  std::vector<uint8_t> bytes = SampleBytes(sample);
  for (const std::string& name : names) WriteBytes(JoinPath(folder, name), bytes);
}

std::vector<std::string> ShuffledQueueNames(int machine, int count, unsigned seed) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    char design[32];
    std::snprintf(design, sizeof design, "J%03d.dst", i);
    // Job i starts 24 × 60 × i minutes after the first, so job 2 falls two days later; only its
    // date is kept, and the hour passed on is 8:00 again.
    COleDateTime start = AddMinutes(COleDateTime(2026, 3, 1, 8, 0, 0), 24LL * 60 * i);
    names.push_back(BuildJobFileName(
        QueueJob(machine, start.GetYear(), start.GetMonth(), start.GetDay(), 8, 0, design)));
  }
  // A given seed gives the same mt19937 stream, so with the same standard library a test's file
  // order repeats from run to run.
  std::shuffle(names.begin(), names.end(), std::mt19937(seed));
  return names;
}

}  // namespace tolv::testing
