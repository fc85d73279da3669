#pragma once
// Which files go with a deleted job: its machine copy (the job's own file), and its operator and
// client copies, each the job file's name in that record's folder. A name that could reach
// outside those folders (empty, ".", "..", or a record name with a separator) names no file.
#include <optional>
#include <string>

namespace tolv {

class CBCGPAppointment2;

struct PlannerJobFolders {
  std::string machines;   // each ends with its separator
  std::string operators;
  std::string clients;
};

struct JobFileSet {
  std::string machineCopy;
  std::string operatorCopy;  // empty: the job names no operator folder
  std::string clientCopy;
};

// The job file's own name: the text after its last "\" or "/"; empty when it has none a file
// could carry.
std::string JobFileTail(const std::string& jobFile);
// None when the job has no file of its own to delete.
std::optional<JobFileSet> JobFilesToDelete(const CBCGPAppointment2& app, const PlannerJobFolders& folders);

}  // namespace tolv
