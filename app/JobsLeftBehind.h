#pragma once
// Pending jobs left in last year's data root. The data root is one per year and no job file is
// ever moved from one to the next, so a job still pending on 31 December (or dragged into
// January) stays in last year's machine folders, where this year's planner and queues never look.
#include <optional>
#include <string>
#include <vector>

namespace tolv {

struct MachineJobsLeftBehind {
  std::string machine;  // the machine folder's name, its number
  int pending = 0;
};

struct JobsLeftBehind {
  int year = 0;                  // the year of the data root they are in
  std::string machinesFolder;    // that data root's machines folder, a local path
  std::vector<MachineJobsLeftBehind> machines;  // by machine number, only those with pending jobs
  int Total() const;
};

// The pending jobs of the data root of the year before `year`, per machine; none when that data
// root holds no pending job (or is not there). Nothing is made or changed there.
std::optional<JobsLeftBehind> FindJobsLeftBehind(int year);

// What the start tells the user of them, in the program's words.
std::string JobsLeftBehindMessage(const JobsLeftBehind& left, int year);

}  // namespace tolv
