#pragma once
// A temporary folder that stands for "C:\" while a test runs (TOLVARINE_ROOT), removed afterwards.
#include <string>

namespace tolv::testing {

class TempRoot {
 public:
  TempRoot();
  ~TempRoot();
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  const std::string& Path() const { return m_path; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
  std::string m_previous;
  bool m_hadPrevious = false;
};

// Path of a sample design kept in tests/data/designs, e.g. SamplePath("star/Star.DST").
std::string SamplePath(const std::string& relative);

}  // namespace tolv::testing
