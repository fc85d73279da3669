#include "workorders/RecordRegistration.h"

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/RecordNames.h"

namespace tolv {

std::string TrimRecordName(std::string_view typed) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = typed.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = typed.find_last_not_of(kBlanks);
  return std::string(typed.substr(first, last - first + 1));
}

RegistrationResult RegisterRecord(const std::string& kindFolder, RecordKind kind, std::string_view typed) {
  using Outcome = RegistrationResult::Outcome;
  const bool isOperator = kind == RecordKind::Operators;
  RegistrationResult result;
  result.name = TrimRecordName(typed);
  if (std::string problem = RecordNameProblem(result.name); !problem.empty()) {
    result.message = problem;
    return result;
  }
  const std::string done = isOperator ? "Operador Inscrito" : "Cliente Inscrito";
  const std::string failed =
      isOperator ? "Operador no pudo ser incluido\nTrate de nuevo" : "Cliente no pudo ser incluido\nTrate de nuevo";
  // A missing kind folder is made, and the registration goes on in it.
  if (FileResult made = MakeDirectories(kindFolder); !made) {
    result.outcome = Outcome::Failed;
    result.message = failed + "\n" + made.error;
    return result;
  }
  // Folders are matched whatever their case, as the shop's Windows folders always were.
  const std::string existing = JoinPath(kindFolder, FindEntryIgnoringCase(kindFolder, result.name));
  if (DirectoryExists(existing)) {
    result.outcome = isOperator ? Outcome::AlreadyExists : Outcome::Registered;
    result.message = isOperator ? "Operador ya existe\nPor favor intente otro nombre." : done;
    return result;
  }
  if (FileResult made = CreateRecordFolder(kindFolder, result.name); !made) {
    result.outcome = Outcome::Failed;
    result.message = failed + "\n" + made.error;
    return result;
  }
  result.outcome = Outcome::Registered;
  result.message = done;
  return result;
}

}  // namespace tolv
