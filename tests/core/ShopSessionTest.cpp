// The shop's session state: what a part finds there before anything has set it, and that each
// part of it reaches what the session was made with.
#include "app/ShopSession.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/RecordingSound.h"
#include "support/TempRoot.h"

using namespace tolv;

TEST(ShopSession, StartsWithTheValuesThePartsReadBeforeAnythingIsChosen) {
  CShopSession session("", std::make_unique<tolv::testing::RecordingSoundOutput>());
  CDesignState& design = session.Design();
  // The send path holds a design object of its own from the start.
  ASSERT_NE(design.m_pSendDesign, nullptr);
  EXPECT_NE(design.m_pSendDesign.get(), &design.m_design);
  EXPECT_EQ(design.m_strCurrentDesign, " ");
  EXPECT_EQ(design.m_strSendFile, " ");
  EXPECT_EQ(session.WorkOrder().m_pCurrentAppointment, nullptr);
  EXPECT_EQ(session.Records().m_nMachines, 1);
  EXPECT_EQ(session.Records().m_strMachineLabel, "Maquina");
  EXPECT_EQ(session.Records().m_strCurrentMachine, "1");
  const CSendRoute& route = session.Route();
  EXPECT_EQ(route.m_bConnected, 0);
  EXPECT_EQ(session.Explorer().m_strExplorerDir, "c:\\");
  EXPECT_EQ(session.Calendar().m_dtCalendarFirst, 0);
  EXPECT_EQ(session.Calendar().m_dtCalendarLast, 0);
  EXPECT_EQ(session.Busy().load(), 0);
}

TEST(ShopSession, ItsPartsReachTheDataRootAndTheSoundOutputItWasMadeWith) {
  tolv::testing::TempRoot root;
  const std::string data = root / "Mis Bordados 2026";
  for (const char* machine : {"1", "3"})
    std::filesystem::create_directories(data + "/Maquinas/" + machine);
  auto output = std::make_unique<tolv::testing::RecordingSoundOutput>();
  tolv::testing::RecordingSoundOutput& played = *output;
  CShopSession session(data, std::move(output));

  EXPECT_EQ(session.Records().m_records.LoadMachineFolders(), 2);
  EXPECT_EQ(session.Records().m_records.MachineFolderNames(),
            (std::vector<std::string>{"1", "3"}));

  session.Sound().PlaySoundResource(kSoundThreadToStock);  // the option is off at first
  session.Sound().SetEnabled(true);
  session.Sound().PlaySoundResource(kSoundThreadToStock);
  EXPECT_EQ(played.played, (std::vector<int>{kSoundThreadToStock}));
}
