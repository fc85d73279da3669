// The record commands driven on their own, over a plain frame: changed machines reach the
// settings copy and then the window, and "New Client..." registers the typed name as a folder and
// says so.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameCommands.h"
#include "ModalAnswer.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/ShopSession.h"
#include "app/gui/RecordCommands.h"
#include "app/gui/WxSettingsStore.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/TempRoot.h"
#include "workorders/MachineKeys.h"
#include "workorders/gui/NewRecordDlg.h"

using namespace tolv;
using namespace tolv::testing;
namespace fs = std::filesystem;

namespace {

class RecordCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    m_session = std::make_unique<CShopSession>(m_app.m_strDataRoot);
    m_frame = new wxFrame(nullptr, wxID_ANY, "records");
    m_records = std::make_unique<CRecordCommands>(*m_frame, *m_session, m_app);
    // The two hooks count machine changes and collect messages instead of reaching a real window,
    // so each test can check them directly.
    m_records->machinesChanged = [this] { ++m_changed; };
    m_records->tell = [this](const std::string& text) { m_told.push_back(text); };
    m_records->BindCommands();
  }
  void TearDown() override {
    // The commands were built on a reference to the frame, so they are released before the frame
    // goes.
    m_records.reset();
    m_frame->Destroy();
    // Destroy only schedules a top-level window's deletion; the idle pass carries it out before
    // the core shuts down.
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  std::unique_ptr<CShopSession> m_session;
  wxFrame* m_frame = nullptr;
  std::unique_ptr<CRecordCommands> m_records;
  int m_changed = 0;
  std::vector<std::string> m_told;
};

TEST_F(RecordCommandsTest, ChangedMachinesReachTheSettingsCopyThenTheWindow) {
  for (const char* machine : {"3", "12"}) {
    const std::string folder = JoinPath(m_app.m_strMachinesDir, machine);
    ASSERT_TRUE(MakeDirectories(folder));
    ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "config.txt"),
                                std::string_view(std::string(machine) + " Tajima 4 9 COM1")));
  }
  EXPECT_EQ(m_records->LoadMachineFolders(), 3);  // with the machine the start-up seeds
  m_session->Records().m_records.LoadMachines();
  // The expected order 1, 3, 12 is numeric; a plain text sort would put "12" before "3".
  ASSERT_EQ(m_session->Records().m_records.MachineFolderNames(), (std::vector<std::string>{"1", "3", "12"}));
  // Zeroing the count first shows that OnMachinesChanged sets it again from the folders rather
  // than leaving it as it was.
  m_session->Records().m_nMachines = 0;  // the dialog read the folders again; the count follows here
  m_records->OnMachinesChanged();
  EXPECT_EQ(m_session->Records().m_nMachines, 3);
  // The stored value is 12, the largest machine number, not the 3 folders counted.
  EXPECT_EQ(ReadProfileInt(m_app.Settings(), keys::kMachines, keys::kMachineCount, 0), 12);
  EXPECT_EQ(m_changed, 1);
  m_records->GetMachineDescription(3);
  // Machine 3's config line "3 Tajima 4 9 COM1" gives number 3, model Tajima, 4 heads and 9
  // colours; the port does not appear in the caption.
  EXPECT_EQ(m_session->Records().m_strCaptionPrefix,
            "Número de la Maquina: 3    Modelo: Tajima    Cabezas: 4    Colores: 9");
}

TEST_F(RecordCommandsTest, NewClientRegistersTheTypedNameAndSaysSo) {
  // The queued call runs inside the dialog's modal loop that SendCommand starts, finds the modal
  // record dialog among the top-level windows, types the name and closes it with OK.
  wxTheApp->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* dlg = dynamic_cast<CNewRecordDlg*>(w); dlg && dlg->IsModal()) {
        dlg->NameEdit()->ChangeValue("Tienda Sol");
        dlg->EndModal(wxID_OK);
      }
  });
  SendCommand(m_frame, cmd::kNewClient);
  EXPECT_TRUE(fs::is_directory(JoinPath(m_app.m_strClientsDir, "Tienda Sol")));
  ASSERT_EQ(m_told.size(), 1u);
  EXPECT_FALSE(m_told[0].empty());
}

TEST_F(RecordCommandsTest, NewOperatorWithNoNameTypedSaysSoAndMakesNothing) {
  const std::vector<std::string> before = ListDirectory(m_app.m_strOperatorsDir);
  WhenModal<CNewRecordDlg>([](CNewRecordDlg& dlg) {
    // A name of only spaces counts as empty, so the command reports it through tell and the
    // listing of the operators folder stays the same.
    dlg.NameEdit()->ChangeValue("   ");
    dlg.EndModal(wxID_OK);
  });
  SendCommand(m_frame, cmd::kNewOperator);
  EXPECT_EQ(m_told, (std::vector<std::string>{"El nombre no puede estar vacío."}));
  EXPECT_EQ(ListDirectory(m_app.m_strOperatorsDir), before);
}

}  // namespace
