// Registering operators and clients typed in the work order, and reading a design's notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"
#include "workorders/NotesRecords.h"
#include "workorders/RecordRegistration.h"

using namespace tolv;
using tolv::testing::TempRoot;
namespace fs = std::filesystem;
using Outcome = RegistrationResult::Outcome;

namespace {

class Registration : public ::testing::Test {
 protected:
  TempRoot root;
  std::string operators = root / "Mis Bordados 2026/Operadores";
  std::string clients = root / "Mis Bordados 2026/Clientes";
};

}  // namespace

TEST_F(Registration, NamesThatWouldBreakAFolderOrAJobNameAreRefusedAndNothingIsMade) {
  fs::create_directories(operators);
  for (const char* bad : {"", "   ", ".", "..", " .. ", "a/b", "a\\b", "Ana;Juan", "Club_Norte",
                          "tab\there", "bell\x07", "a:b"}) {
    RegistrationResult r = RegisterRecord(operators, RecordKind::Operators, bad);
    EXPECT_EQ(r.outcome, Outcome::Refused) << bad;
    EXPECT_FALSE(r.message.empty()) << bad;
  }
  EXPECT_TRUE(fs::is_empty(operators));
}

TEST_F(Registration, NameIsTrimmedAndAMissingKindFolderIsMadeFirst) {
  ASSERT_FALSE(fs::exists(operators));
  RegistrationResult r = RegisterRecord(operators, RecordKind::Operators, "  Ana María \t");
  EXPECT_EQ(r.outcome, Outcome::Registered) << r.message;
  EXPECT_EQ(r.message, "Operador Inscrito");
  EXPECT_EQ(r.name, "Ana María");
  EXPECT_TRUE(fs::is_directory(operators + "/Ana María"));
}

TEST_F(Registration, ExistingOperatorIsADuplicateWhateverItsCaseButAnExistingClientIsRegistered) {
  fs::create_directories(operators + "/Juan");
  fs::create_directories(clients + "/Boutique");
  RegistrationResult op = RegisterRecord(operators, RecordKind::Operators, "JUAN");
  EXPECT_EQ(op.outcome, Outcome::AlreadyExists);
  EXPECT_EQ(op.message, "Operador ya existe\nPor favor intente otro nombre.");
  EXPECT_FALSE(fs::exists(operators + "/JUAN"));

  RegistrationResult client = RegisterRecord(clients, RecordKind::Clients, "Boutique");
  EXPECT_EQ(client.outcome, Outcome::Registered);
  EXPECT_EQ(client.message, "Cliente Inscrito");
  RegistrationResult fresh = RegisterRecord(clients, RecordKind::Clients, "Sastrería Sol");
  EXPECT_EQ(fresh.message, "Cliente Inscrito");
  EXPECT_TRUE(fs::is_directory(clients + "/Sastrería Sol"));
}

TEST_F(Registration, AMissingKindFolderIsMadeAndTheNameRegisteredForBothKinds) {
  struct Case {
    RecordKind kind;
    std::string folder;
    const char* said;
  } cases[] = {{RecordKind::Operators, operators, "Operador Inscrito"},
               {RecordKind::Clients, clients, "Cliente Inscrito"}};
  for (const Case& c : cases) {
    ASSERT_FALSE(fs::exists(c.folder));
    RegistrationResult r = RegisterRecord(c.folder, c.kind, "Nuevo");
    EXPECT_EQ(r.outcome, Outcome::Registered) << c.said;
    EXPECT_EQ(r.message, c.said);
    EXPECT_TRUE(fs::is_directory(c.folder + "/Nuevo")) << c.said;
  }
}

TEST_F(Registration, AnEmptyNameIsRefusedWithItsReasonForBothKinds) {
  for (RecordKind kind : {RecordKind::Operators, RecordKind::Clients}) {
    const std::string& folder = kind == RecordKind::Operators ? operators : clients;
    for (const char* empty : {"", " \t "}) {
      RegistrationResult r = RegisterRecord(folder, kind, empty);
      EXPECT_EQ(r.outcome, Outcome::Refused);
      EXPECT_EQ(r.message, "El nombre no puede estar vacío.");
    }
    EXPECT_FALSE(fs::exists(folder));  // not even the kind folder is made for it
  }
}

TEST_F(Registration, AFolderThatCannotBeMadeIsSaidOnTwoLinesForBothKinds) {
  fs::create_directories(root / "Mis Bordados 2026");
  struct Case {
    RecordKind kind;
    std::string folder;
    std::string said;
  } cases[] = {{RecordKind::Operators, operators, "Operador no pudo ser incluido\nTrate de nuevo\n"},
               {RecordKind::Clients, clients, "Cliente no pudo ser incluido\nTrate de nuevo\n"}};
  for (const Case& c : cases) {
    std::ofstream(c.folder) << "a plain file where the kind folder should be";
    RegistrationResult r = RegisterRecord(c.folder, c.kind, "Nuevo");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.message.rfind(c.said, 0), 0u) << r.message;
    EXPECT_GT(r.message.size(), c.said.size());  // the reason follows
  }
}

TEST_F(Registration, AFolderThatCannotBeMadeIsSaidWithItsReason) {
  // A plain file where the kind folder should be.
  fs::create_directories(root / "Mis Bordados 2026");
  std::ofstream(clients) << "x";
  RegistrationResult r = RegisterRecord(clients, RecordKind::Clients, "Nuevo");
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_EQ(r.message.rfind("Cliente no pudo ser incluido\nTrate de nuevo", 0), 0u) << r.message;
  EXPECT_GT(r.message.size(), std::string("Cliente no pudo ser incluido\nTrate de nuevo").size());
}

TEST(DesignNotes, CompanionPathTurnsTheExtensionsFirstLetterIntoN) {
  EXPECT_EQ(BaseName(NotesPathFor("/tmp/x/ROSE.DST")), "ROSE.NST");
  EXPECT_EQ(BaseName(NotesPathFor("/tmp/x/rose.pes")), "rose.Nes");
  EXPECT_EQ(NotesPathFor("ab"), "");
}

TEST(DesignNotes, UpToTwentyRecordsOf79TextBytesAreRead) {
  TempRoot root;
  std::string full;
  for (int r = 0; r < 25; ++r) {
    std::string line(79, ' ');
    line.replace(0, 6, "Line " + std::string(1, static_cast<char>('A' + r)));
    full += line + "\r\n";
  }
  ASSERT_TRUE(WriteFileAtomic(root / "D.NST", full));
  std::vector<std::string> lines = ReadNotesRecords(root / "D.NST");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0].substr(0, 6), "Line A");
  EXPECT_EQ(lines[19].substr(0, 6), "Line T");
  EXPECT_EQ(lines[19].size(), 79u);

  // A file that ends inside a record gives that record's bytes and no more.
  ASSERT_TRUE(WriteFileAtomic(root / "S.NST", full.substr(0, 81 + 10)));
  lines = ReadNotesRecords(root / "S.NST");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Line B    ");
  EXPECT_TRUE(ReadNotesRecords(root / "missing.NST").empty());
  EXPECT_TRUE(ReadNotesRecords(root.Path()).empty());  // a folder is no notes file
  EXPECT_EQ(NotesLineCentre(0), 50);
  EXPECT_EQ(NotesLineCentre(1), 65);
  EXPECT_EQ(NotesCellLeft(3), 31);
}
