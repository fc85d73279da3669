// The design message a networked machine's transmission box receives, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "links/ComData.h"
#include "platform/ColorRef.h"

using namespace tolv;

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

struct MessageFixture {
  CDesignBuffers buffers;
  DesignMessageJob job;
  Bytes sendBuffer;

  MessageFixture() {
    job.from = "TAJIMA";
    job.designFile = "ROSA";
    job.client = "Ana";
    job.operatorName = "Juan";
    job.pieces = 5;
    job.machineNumber = 2;
    job.hoop = 3;
    job.placement = "Pecho";
    job.timestamp = 1700000000;
    job.fabric = MakeRgb(0x11, 0x22, 0x33);
    job.hasDstColorCodes = true;
    job.blocks = {{MakeRgb(255, 0, 0), "1234 ", "Rojo      "}, {MakeRgb(0, 255, 0), "123  ", "Verde"}};
    sendBuffer.assign(512, 0xAA);  // the head is never sent
    for (uint8_t b : {1, 2, 3, 4, 5, 6, 0x00, 0x00, 0xF3}) sendBuffer.push_back(b);
    std::memcpy(buffers.m_szColorCodes.data(), "a    A    ", 10);
    std::memcpy(buffers.m_szNotes.data(), "Nota", 4);
    buffers.m_bHasNotes = 1;
  }
};

}  // namespace

TEST(DesignMessage, GoldenBytesOfASmallJob) {
  MessageFixture f;
  const Bytes message = BuildDesignMessage(f.job, f.sendBuffer, f.buffers);

  Bytes expected(8192, 0xFF);
  const std::string header =
      "TAJIMA\nOrden de Trabajo\n000521\nROSA\nNo hay Descripcion\nAna\nJuan\n005\n2\n3\nPecho\n"
      "1700000000\n0x332211\n"
      "0xFF\n1234 \nRojo\n"
      // block 1's code "A" follows block 0's "a": a stop stands before it
      "0xFF00\nSTOP\nCODE\n0xFF00\n123  \nVerde\n"
      "\x01";
  std::copy(header.begin(), header.end(), expected.begin());
  expected[header.size()] = 0;
  expected.insert(expected.end(), f.sendBuffer.begin() + 512, f.sendBuffer.end());
  expected.insert(expected.end(), 10, 0x03);
  Put(expected, "1700000000");
  expected.insert(expected.end(), 10, 0x00);
  expected.insert(expected.end(), 10, 0x00);
  Bytes image(1020, 0);
  image[0] = 0xFF;              // block 0 red
  image[8 + 1] = 0xFF;          // entry 1 is the stop (black), entry 2 block 1 green
  image[1016] = image[1017] = image[1018] = 0xFF;
  expected.insert(expected.end(), image.begin(), image.end());
  expected.insert(expected.end(), 10, 0x02);
  expected.insert(expected.end(), f.buffers.m_szNotes.begin(), f.buffers.m_szNotes.end());
  expected.insert(expected.end(), 10, 0x01);
  expected.insert(expected.end(), f.buffers.m_szColorCodes.begin(), f.buffers.m_szColorCodes.end());
  expected.insert(expected.end(), 10, 0xF3);

  ASSERT_EQ(message.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(message[i], expected[i]) << "byte " << i;
  EXPECT_TRUE(std::equal(image.begin(), image.end(), f.buffers.m_abEdrImage.begin()));
}

TEST(DesignMessage, WithoutDstCodesNoStopsAndNoCodeBlock) {
  MessageFixture f;
  f.job.hasDstColorCodes = false;
  f.buffers.m_bHasNotes = 0;
  f.buffers.m_abBlockIsStop.fill(1);
  const Bytes message = BuildDesignMessage(f.job, f.sendBuffer, f.buffers);
  const std::string header(message.begin(), message.begin() + 8192);
  EXPECT_EQ(header.find("STOP"), std::string::npos);
  EXPECT_EQ(message.size(), 8192u + 9 + 10 + 20 + 10 + 1020 + 10);
  // The stop flag test alone adds a stop entry.
  f.job.hasDstColorCodes = true;
  f.buffers.m_szColorCodes.fill('2');
  const Bytes flagged = BuildDesignMessage(f.job, f.sendBuffer, f.buffers);
  EXPECT_NE(std::string(flagged.begin(), flagged.begin() + 8192).find("0xFF\nSTOP\nCODE\n0xFF\n"),
            std::string::npos);
}

TEST(DesignMessage, HeaderNeverPassesItsSize) {
  MessageFixture f;
  f.job.from = std::string(5000, 'F');
  f.job.client = std::string(5000, 'C');
  f.job.blocks.assign(400, {MakeRgb(1, 2, 3), std::string(300, 'K'), std::string(300, 'N')});
  f.buffers.m_abBlockIsStop.fill(1);
  std::fill(f.buffers.m_szColorCodes.begin(), f.buffers.m_szColorCodes.end(), 'a');
  const Bytes message = BuildDesignMessage(f.job, f.sendBuffer, f.buffers);
  const auto end = std::find(message.begin(), message.begin() + 8192, 0);
  ASSERT_NE(end, message.begin() + 8192);
  EXPECT_EQ(*(end - 1), 0x01);
  // The stitch bytes still start right after the header.
  EXPECT_TRUE(std::equal(f.sendBuffer.begin() + 512, f.sendBuffer.end(), message.begin() + 8192));
  EXPECT_EQ(f.buffers.m_abEdrImage[1016], 0xFF);
  EXPECT_EQ(f.buffers.m_abEdrImage[1019], 0x00);
}

TEST(DesignMessage, LengthLineCountsTheWholeTransmissionBuffer) {
  MessageFixture f;
  for (size_t stitches : {0u, 1u, 1000u}) {
    f.sendBuffer.assign(512 + 3 * stitches + 3, 0x11);
    const Bytes message = BuildDesignMessage(f.job, f.sendBuffer, f.buffers);
    char line[16];
    std::snprintf(line, sizeof line, "\n%06zu\n", 512 + 3 * stitches + 3);
    EXPECT_NE(std::string(message.begin(), message.begin() + 64).find(line), std::string::npos);
    EXPECT_EQ(message[8192 + 3 * stitches + 3], 0x03);
  }
  EXPECT_THROW(BuildDesignMessage(f.job, Bytes(511, 0), f.buffers), std::invalid_argument);
}

TEST(DesignMessage, ControlCharactersNeverSplitAHeaderLine) {
  DesignMessageJob job;
  job.from = "TAJIMA";
  job.designFile = "ro\r\nsa.dst";
  job.client = "Ana\nGil";
  job.operatorName = "Luis\tPaz";
  job.placement = "Pecho\x7F";
  job.blocks = {{0x0000FF, "18\n00", "Ro\njo"}};
  CDesignBuffers buffers;
  const std::vector<uint8_t> sendBuffer(512 + 6, 0);
  const auto message = BuildDesignMessage(job, sendBuffer, buffers);
  const std::string header(message.begin(), std::find(message.begin(), message.end(), '\0'));
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = header.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(header.substr(at, end - at));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[3], "ro  sa.dst");
  EXPECT_EQ(lines[5], "Ana Gil");
  EXPECT_EQ(lines[6], "Luis Paz");
  EXPECT_EQ(lines[10], "Pecho ");
  EXPECT_EQ(lines[14], "18 00");
  EXPECT_EQ(lines[15], "Ro jo");
}
