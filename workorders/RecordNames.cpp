#include "workorders/RecordNames.h"

#include "platform/Cp1252.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

bool HasControlCharacter(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // C1 controls, U+0080..U+009F, are 0xC2 0x80..0x9F in UTF-8.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) return true;
  }
  return false;
}

// Characters a Windows folder name cannot hold, the job-name field separator, and the separator
// of the names' registry copy ("A;B;").
constexpr std::string_view kForbidden = "\\/:*?\"<>|_;";

bool StorableInCodePage(std::string_view utf8) {
  return Cp1252ToUtf8(Utf8ToCp1252(utf8, '\x01')) == utf8;
}

}  // namespace

std::string RecordNameProblem(std::string_view name) {
  if (name.empty()) return "El nombre no puede estar vacío.";
  if (name == "." || name == "..") return "El nombre \".\" o \"..\" no es válido.";
  if (HasControlCharacter(name)) return "El nombre contiene caracteres de control.";
  for (char ch : name)
    if (kForbidden.find(ch) != std::string_view::npos)
      return std::string("El nombre no puede contener el carácter \"") + ch +
             "\".\nCaracteres no permitidos: \\ / : * ? \" < > | _ ;";
  if (name.front() == ' ' || name.back() == ' ' || name.back() == '.')
    return "El nombre no puede empezar con un espacio ni terminar con un espacio o un punto.";
  if (!StorableInCodePage(name)) return "El nombre contiene caracteres que no se pueden guardar.";
  if (Utf8CharacterCount(name) > kMaxRecordNameLength)
    return "El nombre es demasiado largo (máximo " + std::to_string(kMaxRecordNameLength) +
           " caracteres).";
  return {};
}

std::string MachineTokenProblem(std::string_view text, bool goesIntoJobName) {
  if (text.empty()) return "El valor no puede estar vacío.";
  if (HasControlCharacter(text)) return "El valor contiene caracteres de control.";
  for (char ch : text) {
    if (ch == ' ' || ch == '\t') return "El valor no puede contener espacios.";
    if (ch == '/' || ch == '\\') return "El valor no puede contener \"/\" ni \"\\\".";
    if (goesIntoJobName && ch == '_') return "El valor no puede contener \"_\".";
  }
  if (!StorableInCodePage(text)) return "El valor contiene caracteres que no se pueden guardar.";
  if (Utf8CharacterCount(text) > 19) return "El valor es demasiado largo (máximo 19 caracteres).";
  return {};
}

int MachineNumberFromFolderName(std::string_view name) {
  if (name.empty() || name.size() > 6 || name.front() == '0') return 0;
  int n = 0;
  for (char ch : name) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace tolv
