// What the settings file keeps: values read back exactly as written, values deleted and listed,
// and a settings file that is no file refused at once with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "app/gui/WxSettingsStore.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;
using namespace tolv;

namespace {

// The values hold $, % and backslash forms, a trailing backslash, outer blanks, quotes and
// non-ASCII letters, any of which could be expanded or stripped on the way through the file.
TEST(SettingsFile, ValuesReadBackExactlyAsWritten) {
  tolv::testing::TempRoot root;
  const std::string path = root / "config/tolvarine/Aplication Tolvarine.ini";
  const std::string values[] = {
      "C:\\Pedidos\\$HOME\\", "Tienda $5 ${PATH}", "%USERPROFILE%\\Bordados 50%",
      "\\\\servidor\\$compartido", "$", "\\", "fin con barra\\", " blancos y \"comillas\" ",
      "C:\\Mis Diseños\\"};
  {
    std::vector<std::string> problems;
    // This first store is dropped at the end of its block after flushing, so later sessions see
    // only the file.
    auto store = OpenSettingsFile(path, problems);
    for (size_t i = 0; i < std::size(values); ++i)
      ASSERT_TRUE(store->WriteString("Pruebas", "Valor " + std::to_string(i), values[i]));
    std::string error;
    ASSERT_TRUE(store->Flush(error)) << error;
  }
  // Read back in a new session, and written again by it unchanged.
  for (int session = 0; session < 2; ++session) {
    std::vector<std::string> problems;
    auto store = OpenSettingsFile(path, problems);
    EXPECT_TRUE(problems.empty());
    for (size_t i = 0; i < std::size(values); ++i)
      EXPECT_EQ(ReadProfileString(*store, "Pruebas", "Valor " + std::to_string(i), "?"), values[i])
          << "session " << session;
    std::string error;
    ASSERT_TRUE(store->Flush(error)) << error;
  }
}

TEST(SettingsFile, AValueWrittenByHandIsNotExpanded) {
  tolv::testing::TempRoot root;
  const std::string path = root / "Aplication Tolvarine.ini";
  // The file is written directly, so this checks how the store parses text it did not write,
  // trailing semicolon included.
  std::ofstream(path) << "[Clientes]\nNombres=Tienda $5 ${HOME} %PATH%;\n";
  std::vector<std::string> problems;
  auto store = OpenSettingsFile(path, problems);
  EXPECT_EQ(ReadProfileString(*store, "Clientes", "Nombres", ""), "Tienda $5 ${HOME} %PATH%;");
}

TEST(SettingsFile, DeletedValuesAndValueNames) {
  tolv::testing::TempRoot root;
  std::vector<std::string> problems;
  auto store = OpenSettingsFile(root / "Aplication Tolvarine.ini", problems);
  CMemorySettingsStore memory;
  // The file store and the in-memory store run the same script and must agree.
  for (ISettingsStore* s : {static_cast<ISettingsStore*>(store.get()),
                            static_cast<ISettingsStore*>(&memory)}) {
    s->WriteString("Maquinas", "Numero", "3");
    s->WriteString("Maquinas", "1", "1 Tajima 12 12 COM1");
    s->WriteString("Maquinas", "3", "3 Happy 2 15 COM3");
    s->WriteString("Maquinas/Sub", "9", "not a value of Maquinas itself");
    // The result is sorted rather than in writing order, and the key in the "Maquinas/Sub"
    // subsection is left out.
    EXPECT_EQ(s->ValueNames("Maquinas"), (std::vector<std::string>{"1", "3", "Numero"}));
    EXPECT_TRUE(s->DeleteValue("Maquinas", "3"));
    EXPECT_TRUE(s->DeleteValue("Maquinas", "7"));  // never there: gone all the same
    EXPECT_FALSE(s->ReadString("Maquinas", "3"));
    EXPECT_EQ(s->ValueNames("Maquinas"), (std::vector<std::string>{"1", "Numero"}));
    EXPECT_TRUE(s->ValueNames("Nada").empty());
  }
}

TEST(SettingsFile, ASettingsFileThatIsNoFileIsRefusedAtOnceWithItsReason) {
  for (bool pipe : {true, false}) {
    tolv::testing::TempRoot root;
    const std::string path = root / "Aplication Tolvarine.ini";
    // The settings path is a FIFO in one pass and a directory in the other.
    if (pipe) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else fs::create_directories(path);
    // The open runs on another thread, since opening a FIFO for reading blocks until a writer
    // opens it.
    auto opened = std::async(std::launch::async, [&] {
      std::vector<std::string> problems;
      auto store = OpenSettingsFile(path, problems);
      return problems;
    });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the settings file was waited on";
      std::ofstream(path) << "";  // frees the open, so the test can end
    }
    // get() waits for the opening thread to finish, so it returns only after the open has been
    // freed.
    std::vector<std::string> problems = opened.get();
    ASSERT_EQ(problems.size(), 1u);
    // The single problem must name the kind of path found there.
    EXPECT_NE(problems[0].find(pipe ? "named pipe" : "folder"), std::string::npos) << problems[0];
  }
}

}  // namespace
