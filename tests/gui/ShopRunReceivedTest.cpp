// The real program on the populated shop, closed while received designs have not reached their
// box: the one going out, one waiting its turn behind it, one whose bytes are still arriving and
// one cut short are kept in the program folder's folder of kept designs and named, the cut one as
// maybe incomplete; the next close, which deletes the program folder's designs, leaves them where
// they are. A DAT design is kept as its conversion, judged by the bytes that came in. A design whose
// forward failed is kept too, named with why it failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ShopRun.h"
#include "designs/EmbroideryDesign.h"
#include "designs/MachineFormats.h"
#include "links/ClientSocket.h"
#include "links/ForwardReport.h"
#include "support/DesignFiles.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

bool Pong(const std::string& answer) { return answer.rfind("pong ", 0) == 0; }

class ShopRunReceived : public ::testing::Test {
 protected:
  std::unique_ptr<RunningProgram> Start(const std::string& name) {
    auto program = std::make_unique<RunningProgram>(m_shop, m_shop.Root() + "/run-" + name);
    EXPECT_TRUE(Pong(program->Ask({"ping"}, 60s))) << program->State();
    return program;
  }

  std::vector<uint8_t> OnDisk(const std::string& path) const {
    const std::string bytes = RunningProgram::Read(path);
    return {bytes.begin(), bytes.end()};
  }

  // The DST a received DAT design converts to.
  static std::vector<uint8_t> Conversion(const std::vector<uint8_t>& dat) {
    CEmbroideryDesign design;
    EXPECT_TRUE(ReadDat(design, dat));
    return design.WriteDst();
  }

  PopulatedShop m_shop;
};

}  // namespace

TEST_F(ShopRunReceived, DesignsTheCloseKeptOutliveTheNextClose) {
  m_shop.ForwardReceivedDesigns();
  // The box takes the connection and the design, and never answers.
  m_shop.BoxBehaves(FakeBox::Behaviour::kConfirmsWhenTold);
  const std::vector<uint8_t> star = SampleBytes("star/Star.DST");                   // "Star.DST"
  const std::vector<uint8_t> logo = SampleBytes("logo/Embroidermodder.dst");        // "Embroidermodder"
  const std::vector<uint8_t> shamrock = SampleBytes("shamrockin/shamrockin.dst");  // "Untitled"
  auto program = Start("keep");
  if (HasFatalFailure()) return;

  // The first goes out to the box, which holds its answer.
  m_shop.ListeningCable().Write(star);
  ASSERT_TRUE(m_shop.Box().WaitForSenderEnd(30000)) << program->Err();
  // The second is complete two seconds after its last byte, saved in the program folder and
  // queued behind the first.
  m_shop.ListeningCable().Write(logo);
  const std::string logoFile = m_shop.ProgramFolder() + "/Embroidermodder.dst";
  for (int i = 0; i < 300 && !std::filesystem::exists(logoFile); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(std::filesystem::exists(logoFile)) << program->Err();
  // The third is written just before Exit: read, its silence not over yet.
  m_shop.ListeningCable().Write(shamrock);
  const std::string size = std::to_string(shamrock.size());
  ASSERT_EQ(program->AskUntil({"gathered", "0"}, [&](const std::string& a) { return a == size; }, 30s), size)
      << program->Err();
  // A fourth, on the second port, stops halfway through its records: its sender went quiet, and
  // the close takes what came.
  std::vector<uint8_t> cut = SampleBytes("logo/Embroidermodder.dst");
  cut.resize(512 + (cut.size() - 512) / 2);
  const std::string label = "CORTADO         ";
  std::copy(label.begin(), label.end(), cut.begin() + 3);
  const int second = ::open((m_shop.ProgramFolder() + "/COM11").c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(second, 0) << program->Err();
  ASSERT_EQ(::write(second, cut.data(), cut.size()), static_cast<ssize_t>(cut.size()));
  const std::string cutSize = std::to_string(cut.size());
  ASSERT_EQ(program->AskUntil({"gathered", "1"}, [&](const std::string& a) { return a == cutSize; }, 30s), cutSize)
      << program->Err();
  EXPECT_EQ(program->Close(), 0) << program->Err();
  ::close(second);

  const std::string kept = m_shop.ProgramFolder() + "/recibidos";
  EXPECT_TRUE(OnDisk(kept + "/Star.DST.dst") == star);
  EXPECT_TRUE(OnDisk(kept + "/Embroidermodder.dst") == logo);
  EXPECT_TRUE(OnDisk(kept + "/Untitled.dst") == shamrock);
  const std::string cutFile = kept + "/CORTADO (puede estar incompleto).dst";
  EXPECT_TRUE(OnDisk(cutFile) == cut);
  const std::string told = program->Err();
  // The three that surely never reached the box (the cut one said to be maybe incomplete), the one
  // it may have taken, where they stay, and a word to check the cut one.
  EXPECT_NE(told.find("Estos bordados recibidos no llegaron a su bordadora:\nEmbroidermodder: guardado en " + kept +
                      "/Embroidermodder.dst\nUntitled: guardado en " + kept + "/Untitled.dst\n"
                      "CORTADO (puede estar incompleto): guardado en " + cutFile + "\n\n"
                      "Este bordado recibido se estaba enviando a su bordadora cuando se cerró el programa y "
                      "puede no haber llegado; revise la bordadora antes de enviarlo de nuevo:\nStar.DST: "
                      "guardado en " + kept + "/Star.DST.dst\n\nQuedan en " + kept + " hasta que usted los borre.\n"
                      "Los que pueden estar incompletos no llegaron enteros: revíselos antes de enviarlos a una "
                      "bordadora."),
            std::string::npos)
      << told;

  // Started and closed again: the close deletes the program folder's designs, not the kept ones,
  // and has nothing more to name.
  program = Start("keep-again");
  if (HasFatalFailure()) return;
  EXPECT_EQ(program->Close(), 0) << program->Err();
  EXPECT_EQ(program->Err().find("no llegaron"), std::string::npos) << program->Err();
  EXPECT_FALSE(std::filesystem::exists(logoFile));
  EXPECT_TRUE(OnDisk(kept + "/Star.DST.dst") == star);
  EXPECT_TRUE(OnDisk(kept + "/Embroidermodder.dst") == logo);
  EXPECT_TRUE(OnDisk(kept + "/Untitled.dst") == shamrock);
  EXPECT_TRUE(OnDisk(cutFile) == cut);
}

// Received DAT designs at the close are kept as their conversions, judged by the bytes that came in:
// one cut by its sender, taken and converted for its box, which holds its answer, is named as maybe
// incomplete; a whole one still arriving is converted as its forward would have been, and kept under
// its own name.
TEST_F(ShopRunReceived, AReceivedDatIsNamedByTheBytesThatCameIn) {
  m_shop.ForwardReceivedDesigns();
  m_shop.BoxBehaves(FakeBox::Behaviour::kConfirmsWhenTold);
  const std::vector<uint8_t> cut = SentDat("CORTADA", 300, false);
  const std::vector<uint8_t> whole = SentDat("ENTERA", 400);
  auto program = Start("dat");
  if (HasFatalFailure()) return;

  m_shop.ListeningCable().Write(cut);
  ASSERT_TRUE(m_shop.Box().WaitForSenderEnd(30000)) << program->Err();
  m_shop.ListeningCable().Write(whole);
  const std::string size = std::to_string(whole.size());
  ASSERT_EQ(program->AskUntil({"gathered", "0"}, [&](const std::string& a) { return a == size; }, 30s), size)
      << program->Err();
  EXPECT_EQ(program->Close(), 0) << program->Err();

  const std::string kept = m_shop.ProgramFolder() + "/recibidos";
  const std::string cutFile = kept + "/CORTADA (puede estar incompleto).dst";
  EXPECT_TRUE(OnDisk(cutFile) == Conversion(cut));
  EXPECT_TRUE(OnDisk(kept + "/ENTERA.dst") == Conversion(whole));
  EXPECT_NE(program->Err().find("Estos bordados recibidos no llegaron a su bordadora:\nENTERA: guardado en " + kept +
                                "/ENTERA.dst\n\nEste bordado recibido se estaba enviando a su bordadora cuando se "
                                "cerró el programa y puede no haber llegado; revise la bordadora antes de enviarlo "
                                "de nuevo:\nCORTADA (puede estar incompleto): guardado en " + cutFile + "\n\nQuedan en " +
                                kept + " hasta que usted los borre.\nLos que pueden estar incompletos no llegaron "
                                "enteros: revíselos antes de enviarlos a una bordadora."),
            std::string::npos)
      << program->Err();
}

// A forward that failed is no longer on its way, yet its design never reached its machine whole:
// the close keeps it with the others and names it with why it failed, under the heading that fits.
// A box that refuses the connection surely lacks it; one that took every byte and hung up without
// its receipt may have it, and the machine is checked before it is sent again.
TEST_F(ShopRunReceived, AFailedForwardIsKeptAndNamedWithWhyItFailed) {
  m_shop.ForwardReceivedDesigns();
  struct Case {
    FakeBox::Behaviour behaviour;
    const char* sample;
    const char* name;
    const char* heading;
    const char* reason;  // what the socket says; any reason when none is given
  } cases[] = {
      {FakeBox::Behaviour::kRefuses, "star/Star.DST", "Star.DST",
       "Estos bordados recibidos no llegaron a su bordadora", nullptr},
      {FakeBox::Behaviour::kClosesUnconfirmed, "logo/Embroidermodder.dst", "Embroidermodder",
       "Estos bordados recibidos se enviaron a su bordadora, que no confirmó haberlos recibido enteros; revise "
       "la bordadora antes de enviarlos de nuevo",
       kTextClosedUnconfirmed},
  };
  const std::string kept = m_shop.ProgramFolder() + "/recibidos";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_shop.BoxBehaves(c.behaviour);
    auto program = Start(std::string("failed-") + std::to_string(static_cast<int>(c.behaviour)));
    if (HasFatalFailure()) return;
    const std::vector<uint8_t> design = SampleBytes(c.sample);
    m_shop.ListeningCable().Write(design);
    // The status line says the forward failed, why, and the count of failures.
    const std::string failed =
        std::string(kTextForwardFailed) + " " + PopulatedShop::kBoxAddress + ": " + c.name + ": ";
    const std::string tally = " (1 de 1 reenvíos fallidos)";
    const std::string status = program->AskUntil(
        {"status"}, [&](const std::string& a) { return a.rfind(failed, 0) == 0; }, 60s);
    ASSERT_EQ(status.rfind(failed, 0), 0u) << status << "\n" << program->Err();
    ASSERT_TRUE(status.ends_with(tally)) << status;
    const std::string reason = status.substr(failed.size(), status.size() - failed.size() - tally.size());
    if (c.reason) {
      EXPECT_EQ(reason, c.reason);
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(program->Close(), 0) << program->Err();

    const std::string file = kept + "/" + c.name + ".dst";
    EXPECT_TRUE(OnDisk(file) == design) << file;
    EXPECT_NE(program->Err().find(std::string(c.heading) + ":\n" + c.name + ": guardado en " + file + " (" + reason +
                                  ")\n\nQuedan en " + kept + " hasta que usted los borre."),
              std::string::npos)
        << program->Err();
  }
}
