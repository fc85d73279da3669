#pragma once
// Machine queue folders for the tests: job files named as the program names them, holding a real
// design, written in whatever order the test asks for.
#include <string>
#include <vector>

#include "workorders/JobFileName.h"

namespace tolv::testing {

// A pending job of `machine` starting on the given day and time, with the design name given.
JobNameFields QueueJob(int machine, int year, int month, int day, int hour, int minute,
                       const std::string& design);

// Writes each name into `folder` (made when missing) with the bytes of the sample design
// `sample`, in the order given.
void WriteQueueFiles(const std::string& folder, const std::vector<std::string>& names,
                     const std::string& sample = "star/Star.DST");

// The names of `count` pending jobs of `machine`, one a day from 1 March 2026 with designs
// J000 .. J<count-1>, shuffled with the seed so the files are made in no sorted order.
std::vector<std::string> ShuffledQueueNames(int machine, int count, unsigned seed);

}  // namespace tolv::testing
