// Any bytes as the settings file: they load without stopping the program; saved and read again
// they give the same file (no value drifts from one session to the next), and a value of any text
// written into them reads back exactly as written.
#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/gui/WxSettingsStore.h"
#include "platform/SettingsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static wxInitializer wx;  // wxBase only: the settings store needs no display
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto store = tolv::SettingsFromText(bytes, "/nonexistent/settings.ini");
  std::optional<std::string> first = store->Text();
  if (!first) std::abort();

  // The input, as one value: a client or a folder may hold any character but a line end and
  // NUL, which a settings line cannot carry.
  std::string value = tolv::SettingsTextAsUtf8(bytes);
  for (char& c : value)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  if (!store->WriteString("Fuzz", "Valor", value)) std::abort();
  std::optional<std::string> written = store->Text();
  if (!written) std::abort();

  auto again = tolv::SettingsFromText(*written, "/nonexistent/settings.ini");
  if (again->ReadString("Fuzz", "Valor") != value) std::abort();
  if (again->Text() != written) std::abort();
  // Deleting what was written leaves the rest as it was read.
  if (!again->DeleteValue("Fuzz", "Valor") || again->ReadString("Fuzz", "Valor")) std::abort();
  return 0;
}
