// The network record's wire forms, byte for byte, and the reader that takes records off a stream.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "links/ComData.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Str(std::string_view s) { return Bytes(s.begin(), s.end()); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
Bytes ShortString(std::string_view s) { return Cat({{uint8_t(s.size())}, Str(s)}); }

std::vector<ReceivedRecord> ReadAll(const Bytes& stream, size_t piece = SIZE_MAX) {
  CComRecordReader reader;
  std::vector<ReceivedRecord> out;
  for (size_t at = 0; at < stream.size(); at += piece) {
    const size_t n = std::min(piece, stream.size() - at);
    reader.Feed({stream.data() + at, n}, out);
  }
  reader.Finish(out);
  return out;
}

}  // namespace

TEST(ComDataShortForm, StoresTheSignInNameAndALineEnd) {
  CComData record;
  record.m_strFrom = "AB";
  record.m_strText = "not sent";
  record.m_nCode = 3;
  EXPECT_EQ(record.StoreShortForm(), (Bytes{0x02, 0x41, 0x42, 0x0A}));
}

TEST(ComDataShortForm, ArchiveStringLengthsAtTheirBoundaries) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  for (const Case& c : {Case{254, {0xFE}}, Case{255, {0xFF, 0xFF, 0x00}},
                        Case{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}}) {
    CComData record;
    record.m_strFrom.assign(c.length, 'x');
    const Bytes stored = record.StoreShortForm();
    const Bytes expected = Cat({c.prefix, Bytes(c.length, 'x'), {0x0A}});
    EXPECT_EQ(stored, expected) << c.length;
    // What a station stores reads back as one plain record.
    auto records = ReadAll(stored);
    ASSERT_EQ(records.size(), 1u) << c.length;
    EXPECT_EQ(records[0].text.size(), c.length);
    EXPECT_FALSE(records[0].hasPayload);
  }
}

TEST(ComRecordReader, PayloadLengthsAcceptedOrSkippedWithoutLosingTheNextRecord) {
  struct Case {
    uint32_t length;
    bool accepted;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{400000, true}, Case{400001, false}}) {
    const Bytes payload(c.length, 0x5A);
    const Bytes stream = Cat({ShortString("hola"), ShortString("a.dst"), Le32(c.length), payload,
                              ShortString("next"), {0x0A}});
    auto records = ReadAll(stream);
    ASSERT_EQ(records.size(), 2u) << c.length;
    EXPECT_EQ(records[0].text, "hola");
    EXPECT_TRUE(records[0].hasPayload);
    EXPECT_EQ(records[0].payloadRefused, !c.accepted) << c.length;
    EXPECT_EQ(records[0].payload.size(), c.accepted ? c.length : 0u) << c.length;
    EXPECT_EQ(records[1].text, "next") << c.length;
  }
}

TEST(ComRecordReader, RecordsDoNotDependOnHowTheStreamWasSplit) {
  const Bytes stream = Cat({ShortString("uno"), {0x0A}, ShortString("dos"), ShortString("d.dst"),
                            Le32(5), Str("12345"), Cat({{0xFF, 0x2C, 0x01}, Bytes(300, 'L')}),
                            {0x0A}, ShortString("fin")});
  const auto whole = ReadAll(stream);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(whole[1].fileName, "d.dst");
  EXPECT_EQ(whole[1].payload, Str("12345"));
  EXPECT_EQ(whole[2].text.size(), 300u);
  EXPECT_EQ(whole[3].text, "fin");  // the last text, completed by the close
  for (size_t piece : {1, 2, 3, 7, 64}) {
    auto split = ReadAll(stream, piece);
    ASSERT_EQ(split.size(), whole.size()) << piece;
    for (size_t i = 0; i < split.size(); ++i) {
      EXPECT_EQ(split[i].text, whole[i].text) << piece;
      EXPECT_EQ(split[i].payload, whole[i].payload) << piece;
    }
  }
}

// A box's receipt comes as a record ("RECIBIDO 16768" after its length byte, then 0x0A) or as
// the same text with no length byte: the first byte tells them apart, however the stream is split.
TEST(ComRecordReader, AReceiptIsTakenWithOrWithoutItsLengthByte) {
  struct Case {
    const char* what;
    Bytes stream;
    std::vector<std::string> texts;
  };
  const Bytes line = Str("RECIBIDO 16768\n");
  const Case cases[] = {
      {"a record", Cat({ShortString("RECIBIDO 16768"), {0x0A}}), {"RECIBIDO 16768"}},
      {"a line", line, {"RECIBIDO 16768"}},
      {"a line between records", Cat({ShortString("KT3 lista"), {0x0A}, line, ShortString("fin"), {0x0A}}),
       {"KT3 lista", "RECIBIDO 16768", "fin"}},
      {"a line the close ends", Str("RECIBIDO 16768"), {"RECIBIDO 16768"}},
      {"a line of no count", Str("RECIBIDO doce\n"), {"RECIBIDO doce"}},
      {"half a word at the close", Str("RECIB"), {}},
      // 'R' is 82 as a length byte: a text of 82 characters that does not go on "ECIBIDO ".
      {"an 82-character record", Cat({Bytes{'R'}, Bytes(82, 'x'), {0x0A}}), {std::string(82, 'x')}},
  };
  for (const Case& c : cases) {
    for (size_t piece : {size_t{1}, size_t{4}, SIZE_MAX}) {
      const auto records = ReadAll(c.stream, piece);
      std::vector<std::string> texts;
      for (const auto& record : records) {
        texts.push_back(record.text);
        EXPECT_FALSE(record.hasPayload) << c.what;
      }
      EXPECT_EQ(texts, c.texts) << c.what << ", in pieces of " << piece;
    }
  }
  // A line longer than any receipt is given up, whether its end came with it or not, rather than
  // kept waiting for an end.
  for (const Bytes& tail : {Bytes{}, Bytes{0x0A}}) {
    CComRecordReader reader;
    std::vector<ReceivedRecord> out;
    reader.Feed(Cat({Str("RECIBIDO "), Bytes(CComRecordReader::kMaxLineLength, '1'), tail}), out);
    EXPECT_TRUE(reader.Failed()) << tail.size();
    EXPECT_TRUE(out.empty()) << tail.size();
  }
}

TEST(ComRecordReader, LyingLengthsStopTheStreamWithoutAllocating) {
  for (const Bytes& stream : {Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2 GB text
                              Cat({ShortString("t"), {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00}}),
                              Bytes{0xFF, 0xFE, 0xFF, 0x01, 0x41}}) {  // a Unicode text
    CComRecordReader reader;
    std::vector<ReceivedRecord> out;
    reader.Feed(stream, out);
    EXPECT_TRUE(reader.Failed());
    EXPECT_TRUE(out.empty());
    reader.Feed(Cat({ShortString("ok"), {0x0A}}), out);  // nothing more is read
    EXPECT_TRUE(out.empty());
  }
}

TEST(ComRecordReader, AReceivedFileKeepsOnlyItsBaseName) {
  TempRoot root;
  struct Case {
    std::string sent;
    std::string saved;  // empty: refused
  };
  for (const Case& c : {Case{"rosa.dst", "rosa.dst"}, Case{"..\\..\\Windows\\x.dst", "x.dst"},
                        Case{"../../etc/passwd", "passwd"}, Case{"sub/", ""}, Case{"..", ""}}) {
    ReceivedRecord record;
    record.hasPayload = true;
    record.fileName = c.sent;
    record.payload = {1, 2, 3};
    std::string path, error;
    const bool saved = SaveReceivedPayload(record, path, error);
    EXPECT_EQ(saved, !c.saved.empty()) << c.sent;
    if (!saved) continue;
    EXPECT_EQ(path, JoinPath(ReceivedDesignsFolder(), c.saved)) << c.sent;
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadFileBytes(path, back, 100));
    EXPECT_EQ(back, record.payload);
  }
}
