// Registering the design types with the desktop: the package and entry written, the update
// commands asked for, and (where the desktop's tools are installed) the desktop answering.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/FileTypeRegistration.h"
#include "platform/PassingFiles.h"
#include "platform/ProcessLaunch.h"
#include "platform/SettingsStore.h"
#include "support/OtherProcesses.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;
using namespace tolv;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Output of a command, for the desktop's answers.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = ::getenv(name)) m_old = old, m_had = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { m_had ? (void)::setenv(m_name, m_old.c_str(), 1) : (void)::unsetenv(m_name); }

 private:
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

}  // namespace

TEST(FileTypeRegistration, ExecutablePathIsQuotedOnlyWhereTheEntryNeedsIt) {
  struct Case {
    const char* path;
    const char* exec;    // as the entry writes it
    const char* quoted;  // in quotes, as an argument holding a reserved character needs
  } cases[] = {
      {"/usr/bin/tolvarine", "/usr/bin/tolvarine", "\"/usr/bin/tolvarine\""},
      {"/opt/tolvarine-8.2/bin/tolvarine", "/opt/tolvarine-8.2/bin/tolvarine",
       "\"/opt/tolvarine-8.2/bin/tolvarine\""},
      {"/opt/100%/t", "/opt/100%%/t", "\"/opt/100%%/t\""},
      {"/opt/Mis Programas/tolvarine", "\"/opt/Mis Programas/tolvarine\"",
       "\"/opt/Mis Programas/tolvarine\""},
      {"/opt/a\"b/t", "\"/opt/a\\\\\"b/t\"", "\"/opt/a\\\\\"b/t\""},
      {"/opt/$x/t", "\"/opt/\\\\$x/t\"", "\"/opt/\\\\$x/t\""},
      {"/opt/a'b/t", "\"/opt/a'b/t\"", "\"/opt/a'b/t\""},
      {"/opt/a\\b/t", "\"/opt/a\\\\\\\\b/t\"", "\"/opt/a\\\\\\\\b/t\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
    EXPECT_EQ(QuoteDesktopExecArgument(c.path), c.quoted) << c.path;
  }
  const std::string entry = BuildDesktopEntry("/usr/bin/tolvarine");
  EXPECT_NE(entry.find("\nExec=/usr/bin/tolvarine %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=tolvarine\n"), std::string::npos) << entry;
  EXPECT_NE(BuildDesktopEntry("/opt/Mis Programas/tolvarine").find("\nExec=\"/opt/Mis Programas/tolvarine\" %f\n"),
            std::string::npos);
  for (const DesignFileType& type : DesignFileTypes())
    EXPECT_NE(entry.find(std::string(type.mimeType) + ";"), std::string::npos);
}

TEST(FileTypeRegistration, PackageNamesEachDocumentClassAndGivesSharedExtensionsLowWeight) {
  const std::string xml = BuildMimePackage();
  EXPECT_EQ(DesignFileTypes().size(), 8u);
  for (const DesignFileType& type : DesignFileTypes()) {
    EXPECT_NE(xml.find("<comment>" + std::string(type.docClass) + "</comment>"), std::string::npos);
    EXPECT_NE(xml.find("<icon name=\"" + std::string(type.icon) + "\"/>"), std::string::npos) << type.extension;
    const std::string glob = "<glob pattern=\"*." + std::string(type.extension) + "\" weight=\"" +
                             (type.defaultHandler ? "50" : "10") + "\"/>";
    EXPECT_NE(xml.find(glob), std::string::npos) << glob;
  }
  for (const char* shared : {"dat", "exp"}) {
    for (const DesignFileType& type : DesignFileTypes()) {
      if (type.extension == shared) {
        EXPECT_FALSE(type.defaultHandler) << shared;
      }
    }
  }
}

TEST(FileTypeRegistration, WritesBothFilesThenAsksTheDesktopToReadThem) {
  tolv::testing::TempRoot root;
  std::vector<std::vector<std::string>> ran;
  FileTypeRegistrationResult result = RegisterFileTypes(root / "data", "/usr/bin/tolvarine",
                                                [&](const std::vector<std::string>& command) {
                                                  ran.push_back(command);
                                                  return command.front() == "xdg-mime" ? -1 : 0;
                                                });
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadAll(root / "data/mime/packages/tolvarine.xml"), BuildMimePackage());
  EXPECT_EQ(ReadAll(root / "data/applications/tolvarine.desktop"),
            BuildDesktopEntry("/usr/bin/tolvarine"));
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0], (std::vector<std::string>{"update-mime-database", root / "data/mime"}));
  EXPECT_EQ(ran[1].front(), "update-desktop-database");
  // Default handler only for the embroidery-only types.
  EXPECT_EQ(ran[2], (std::vector<std::string>{
                        "xdg-mime", "default", "tolvarine.desktop", "application/x-tolvarine-dst",
                        "application/x-tolvarine-pes", "application/x-tolvarine-pec",
                        "application/x-tolvarine-10o", "application/x-tolvarine-ksm",
                        "application/x-tolvarine-hus"}));
  ASSERT_EQ(result.notes.size(), 1u);  // the missing tool is said; the files stand
  EXPECT_NE(result.notes[0].find("xdg-mime"), std::string::npos);
  EXPECT_FALSE(result.Done());

  // Every type has its icon in the user's icon theme: its own, or the program's for KSM.
  const fs::path icons = fs::path(root / "data/icons/hicolor/scalable");
  const std::string programIcon = ReadAll(icons / "apps/tolvarine.svg");
  EXPECT_EQ(programIcon.rfind("<svg ", 0), 0u) << programIcon;
  std::set<std::string> drawn;
  for (const DesignFileType& type : DesignFileTypes()) {
    if (type.icon == "tolvarine") {
      EXPECT_EQ(type.extension, "ksm");
      continue;
    }
    const fs::path icon = icons / "mimetypes" / (std::string(type.icon) + ".svg");
    const std::string svg = ReadAll(icon);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << icon;
    std::string label(type.extension);
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(svg.find(">" + label + "</text>"), std::string::npos) << svg;
    drawn.insert(svg);
  }
  EXPECT_EQ(drawn.size(), DesignFileTypes().size() - 1);  // no two types look alike
}

TEST(FileTypeRegistration, RememberedOnlyOnceTheDesktopTookIt) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  EXPECT_FALSE(FileTypesRegistered(settings));
  int runs = 0;
  bool xdgMimeThere = false;
  auto run = [&](const std::vector<std::string>& command) {
    ++runs;
    return command.front() == "xdg-mime" && !xdgMimeThere ? -1 : 0;
  };
  // A missing tool leaves the registration undone: the next start tries again.
  auto first = RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->ok);
  EXPECT_FALSE(first->Done());
  EXPECT_FALSE(FileTypesRegistered(settings));
  xdgMimeThere = true;
  runs = 0;
  auto second = RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run);
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->Done());
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(FileTypesRegistered(settings));
  // Once done, later starts leave the user's choices alone.
  runs = 0;
  EXPECT_FALSE(RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run).has_value());
  EXPECT_EQ(runs, 0);
  // Files that cannot be written are not a registration either.
  CMemorySettingsStore other;
  std::ofstream(root / "file") << "a file where the folder should be";
  auto failed = RegisterFileTypesOnce(other, root / "file", "/usr/bin/tolvarine", run);
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->ok);
  EXPECT_FALSE(FileTypesRegistered(other));
}

TEST(FileTypeRegistration, AMissingDatabaseToolIsNotedButTheRegistrationIsRemembered) {
  for (const char* missing : {"update-mime-database", "update-desktop-database"}) {
    SCOPED_TRACE(missing);
    tolv::testing::TempRoot root;
    CMemorySettingsStore settings;
    int xdgMimeRuns = 0;
    auto run = [&](const std::vector<std::string>& command) {
      if (command.front() == "xdg-mime") ++xdgMimeRuns;
      return command.front() == missing ? -1 : 0;
    };
    auto first = RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->Done());
    ASSERT_EQ(first->notes.size(), 1u);
    EXPECT_NE(first->notes[0].find(missing), std::string::npos);
    EXPECT_TRUE(FileTypesRegistered(settings));
    // The next start leaves the default handler the user may have chosen since.
    EXPECT_FALSE(RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run).has_value());
    EXPECT_EQ(xdgMimeRuns, 1);
  }
}

TEST(FileTypeRegistration, AFolderThatCannotBeMadeFailsWithItsReason) {
  tolv::testing::TempRoot root;
  std::ofstream(root / "data") << "a file where the folder should be";
  FileTypeRegistrationResult result =
      RegisterFileTypes(root / "data", "/usr/bin/tolvarine", [](const auto&) { return 0; });
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

TEST(FileTypeRegistration, TheDesktopOpensADstWithTheProgram) {
  if (RunProgramAndWait("sh", {"sh", "-c", "command -v xdg-mime && command -v update-mime-database"}) != 0)
    GTEST_SKIP() << "the desktop's tools are not installed";
  tolv::testing::TempRoot root;
  ScopedEnv data("XDG_DATA_HOME", root / "data");
  ScopedEnv config("XDG_CONFIG_HOME", root / "config");
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", "X-Generic");
  fs::create_directories(root / "config");
  // The program as installed (the desktop's tools look its file up), and another program that
  // offers to open the same type and comes first by name.
  const std::string program = root / "Programas/tolvarine";
  fs::create_directories(root / "Programas");
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  fs::create_directories(root / "data/applications");
  std::ofstream(root / "data/applications/aaa-otro.desktop")
      << "[Desktop Entry]\nType=Application\nName=Otro\nExec=/bin/true %f\n"
         "MimeType=application/x-tolvarine-dst;\n";
  FileTypeRegistrationResult result = RegisterFileTypes(root / "data", program);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.Done()) << result.notes.front();
  // The desktop's own database now knows the extension and its icon, and the program opens it
  // by default.
  EXPECT_NE(ReadAll(root / "data/mime/globs2").find("application/x-tolvarine-dst:*.dst"),
            std::string::npos);
  const std::string icons = ReadAll(root / "data/mime/icons");
  EXPECT_NE(icons.find("application/x-tolvarine-dst:application-x-tolvarine-dst"), std::string::npos) << icons;
  EXPECT_NE(icons.find("application/x-tolvarine-ksm:tolvarine"), std::string::npos) << icons;
  EXPECT_EQ(Output("xdg-mime query default application/x-tolvarine-dst"), "tolvarine.desktop");
  // The entry keeps the desktop's rules (hints aside), its Exec and Icon among them.
  const std::string entry = root / "data/applications/tolvarine.desktop";
  if (RunProgramAndWait("sh", {"sh", "-c", "command -v desktop-file-validate >/dev/null"}) == 0) {
    EXPECT_EQ(RunProgramAndWait("desktop-file-validate", {"desktop-file-validate", entry}), 0);
  }
  // DAT is only offered: the program is among its handlers but not its chosen default.
  const std::string chosen = ReadAll(root / "config/mimeapps.list");
  EXPECT_NE(chosen.find("application/x-tolvarine-hus=tolvarine.desktop"), std::string::npos) << chosen;
  EXPECT_EQ(chosen.find("x-tolvarine-dat"), std::string::npos) << chosen;
  EXPECT_NE(ReadAll(root / "data/applications/mimeinfo.cache").find("application/x-tolvarine-dat="),
            std::string::npos);
}

// A start cut while it wrote the desktop's files leaves their passing files beside them: the next
// start removes those of ended starts, registered or not, and nothing else: not those of a start
// still running, not a passing file of another program's icon, not the files themselves.
TEST(FileTypeRegistration, PassingFilesOfCutStartsGoAtTheNextStart) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  RememberFileTypesRegistered(settings);
  auto run = [](const std::vector<std::string>&) { return 0; };
  ASSERT_TRUE(RegisterFileTypes(root / "data", "/usr/bin/tolvarine", run).ok);
  const std::string types = root / "data/icons/hicolor/scalable/mimetypes";
  const std::string apps = root / "data/icons/hicolor/scalable/apps";
  const long ended = tolv::testing::EndedProcess();
  tolv::testing::RunningProcess running;
  const std::vector<std::string> gone = {
      WritePassingName(types + "/application-x-tolvarine-dst.svg", ended, 0),
      WritePassingName(apps + "/tolvarine.svg", ended, 3),
      WritePassingName(root / "data/mime/packages/tolvarine.xml", ended, 1),
      WritePassingName(root / "data/applications/tolvarine.desktop", ended, 2),
  };
  const std::vector<std::string> stay = {
      WritePassingName(types + "/application-x-tolvarine-pes.svg", running.Id(), 0),
      WritePassingName(types + "/application-x-other.svg", ended, 0),
      types + "/application-x-tolvarine-dst.svg",
  };
  for (const std::string& path : gone) std::ofstream(path) << "half an icon";
  for (const std::string& path : stay)
    if (!fs::exists(path)) std::ofstream(path) << "another";

  EXPECT_FALSE(RegisterFileTypesOnce(settings, root / "data", "/usr/bin/tolvarine", run).has_value());
  for (const std::string& path : gone) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : stay) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(RemoveCutRegistrationLeftovers(root / "data"), 0);
  // A data folder never written to is no trouble.
  EXPECT_EQ(RemoveCutRegistrationLeftovers(root / "nothing"), 0);
}
