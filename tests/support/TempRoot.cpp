#include "support/TempRoot.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tolv::testing {

TempRoot::TempRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvarine-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
  if (const char* prev = std::getenv("TOLVARINE_ROOT")) {
    m_previous = prev;
    m_hadPrevious = true;
  }
  ::setenv("TOLVARINE_ROOT", m_path.c_str(), 1);
}

TempRoot::~TempRoot() {
  if (m_hadPrevious) ::setenv("TOLVARINE_ROOT", m_previous.c_str(), 1);
  else ::unsetenv("TOLVARINE_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string SamplePath(const std::string& relative) {
  return std::string(TOLVARINE_SAMPLES_DIR) + "/" + relative;
}

}  // namespace tolv::testing
