#pragma once
// Registering a new operator or client from the work order: the typed name is trimmed, checked
// like every record name, and becomes a folder in its kind's folder (made first when missing).
#include <string>
#include <string_view>

#include "workorders/RecordFolders.h"

namespace tolv {

struct RegistrationResult {
  enum class Outcome { Registered, AlreadyExists, Refused, Failed };
  Outcome outcome = Outcome::Refused;
  std::string name;     // the name as registered (ends trimmed)
  std::string message;  // what the user is told
  bool registered() const { return outcome == Outcome::Registered; }
};

// The typed name without blanks, tabs or line ends at either end.
std::string TrimRecordName(std::string_view typed);

// `kind` is Operators or Clients. An operator whose folder exists is refused as a duplicate; an
// existing client counts as registered. Nothing is created for a refused name.
RegistrationResult RegisterRecord(const std::string& kindFolder, RecordKind kind, std::string_view typed);

}  // namespace tolv
