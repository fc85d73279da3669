#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archive.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"

using namespace tolv;

TEST(Cp1252, RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, ConvertsShopTexts) {
  struct Case { std::string ansi; std::string utf8; } cases[] = {
      {"Versi\xF3n", "Versión"}, {"Mu\xF1oz", "Muñoz"}, {"\x80 10", "€ 10"}, {"\x93ok\x94", "“ok”"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.ansi);
  }
  EXPECT_EQ(Utf8ToCp1252("日本"), "??");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");  // a truncated sequence
}

TEST(Archive, StoresFrameworkEncoding) {
  CArchive ar;
  ar.WriteWord(0x1234);
  ar.WriteInt(-2);
  ar.WriteString("Muñoz");
  ar.WriteString(std::string(300, 'x'));
  const auto& b = ar.Buffer();
  ASSERT_EQ(b.size(), 2u + 4 + 1 + 5 + 3 + 300);
  EXPECT_EQ(b[0], 0x34);
  EXPECT_EQ(b[1], 0x12);
  EXPECT_EQ(b[2], 0xFE);
  EXPECT_EQ(b[5], 0xFF);
  EXPECT_EQ(b[6], 5);        // "Muñoz" is five ANSI bytes
  EXPECT_EQ(b[9], 0xF1);
  EXPECT_EQ(b[12], 0xFF);    // long string: 0xFF then a 16-bit length
  EXPECT_EQ(b[13], 300 & 0xFF);
  EXPECT_EQ(b[14], 300 >> 8);

  CArchive in(b);
  EXPECT_EQ(in.ReadWord(), 0x1234);
  EXPECT_EQ(in.ReadInt(), -2);
  EXPECT_EQ(in.ReadString(), "Muñoz");
  EXPECT_EQ(in.ReadString(), std::string(300, 'x'));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_THROW(in.ReadByte(), CArchiveException);
}

TEST(Archive, ClassRecordsNumberLikeTheFramework) {
  CArchive ar;
  ar.WriteObjectHeader("CJob", 1);  // class index 1, object 2
  ar.WriteObjectHeader("CJob", 1);  // reference to class 1, object 3
  ar.WriteObjectHeader("CDay", 2);  // class index 4, object 5
  ar.WriteObjectHeader("CDay", 2);
  const auto& b = ar.Buffer();
  std::vector<uint8_t> expected = {0xFF, 0xFF, 1, 0, 4, 0, 'C', 'J', 'o', 'b', 0x01, 0x80,
                                   0xFF, 0xFF, 2, 0, 4, 0, 'C', 'D', 'a', 'y', 0x04, 0x80};
  EXPECT_EQ(b, expected);
  CArchive in(b);
  uint16_t schema = 0;
  EXPECT_EQ(in.ReadObjectHeader(&schema), "CJob");
  EXPECT_EQ(schema, 1);
  EXPECT_EQ(in.ReadObjectHeader(), "CJob");
  EXPECT_EQ(in.ReadObjectHeader(), "CDay");
  EXPECT_EQ(in.ReadObjectHeader(), "CDay");
}

TEST(Archive, LyingStreamsThrowInsteadOfOverrunning) {
  const std::vector<std::vector<uint8_t>> streams = {
      {},                         // nothing at all
      {5, 'a', 'b'},              // string shorter than its count
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a 2 GB string
      {0x05, 0x80},               // reference to a class never stored
      {0x12, 0x00},               // neither a class record nor a reference
  };
  for (const auto& s : streams) {
    CArchive in(s);
    EXPECT_THROW({
      if (s.size() == 2 && s[1] != 0xFF) in.ReadObjectHeader();
      else in.ReadString();
    }, CArchiveException);
  }
}

TEST(FileAccess, WritesAtomicallyAndReportsErrors) {
  tolv::testing::TempRoot root;
  std::string path = root / "a.bin";
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("hello")));
  std::string text;
  ASSERT_TRUE(ReadFileText(path, text));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(ListDirectory(root.Path()), std::vector<std::string>{"a.bin"});  // no temporary left

  FileResult missing = ReadFileText(root / "nope", text);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("nope"), std::string::npos);
  EXPECT_FALSE(WriteFileAtomic(root / "no/such/folder/x", std::string_view("x")));
  EXPECT_FALSE(MoveFile(root / "nope", root / "other"));
  EXPECT_TRUE(FileExists(path));
}

TEST(Paths, DriveMapsToRootAndFoldersMatchIgnoringCase) {
  tolv::testing::TempRoot root;
  std::filesystem::create_directories(root / "Mis Bordados 2026/MAQUINAS");
  EXPECT_EQ(ProgramFolder(), root / "Tolvarine");
  EXPECT_EQ(DataRootFor(2026), root / "Mis Bordados 2026");
  EXPECT_EQ(ToLocalPath("C:\\Mis Bordados 2026\\Maquinas\\1\\config.txt"),
            root / "Mis Bordados 2026/MAQUINAS/1/config.txt");
  EXPECT_EQ(ToLocalPath("c:/mis bordados 2026/maquinas/"), root / "Mis Bordados 2026/MAQUINAS/");
  EXPECT_EQ(ToLocalPath("/etc/hosts"), "/etc/hosts");
  EXPECT_EQ(BaseName("C:\\a\\b.dst"), "b.dst");
  EXPECT_EQ(DirName("C:\\a\\b.dst"), "C:\\a");
}
