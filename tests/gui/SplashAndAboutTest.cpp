// The start-up splash and the About box.
#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include "app/gui/AboutBox.h"
#include "app/gui/SplashScreenEx.h"
#include "GuiPump.h"

using namespace tolv;
using tolv::testing::PumpUntil;

TEST(Splash, ShownCutToItsPictureAndGoneAfterItsTimeout) {
  wxWeakRef<CSplashScreenEx> splash = CreateStartupSplash(nullptr, true);
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_EQ(splash->StatusText(), "Compatible con buffers, KT2 y KT3 via Ethernet");
  EXPECT_EQ(splash->TimeoutMs(), 2000);
  // The outline follows the round picture: the corners are cut away, the centre is kept.
  const wxRegion& outline = splash->Outline();
  EXPECT_EQ(outline.Contains(2, 2), wxOutRegion);
  EXPECT_EQ(outline.Contains(172, 180), wxInRegion);
  wxRect box = outline.GetBox();
  EXPECT_GT(box.width, 320);  // the hoop's ring, inside the picture's margin
  EXPECT_LT(box.width, 345);
  // For a person to look at: the picture as the window shows it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxFileName::Mkdir(TOLVARINE_ARTIFACTS_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  MakeSplashPicture().SaveFile(TOLVARINE_ARTIFACTS_DIR "/splash.png", wxBITMAP_TYPE_PNG);
  splash->SetText("Cargando librerias");
  EXPECT_EQ(splash->StatusText(), "Cargando librerias");
  EXPECT_TRUE(PumpUntil([&] { return !splash; }, std::chrono::seconds(6)));
}

TEST(Splash, NoTimeoutStaysUntilAKeyWhenInputClosesIt) {
  wxWeakRef<CSplashScreenEx> splash = new CSplashScreenEx;
  ASSERT_TRUE(splash->Create(nullptr, "x", 0, kSplashCloseOnInput));
  ASSERT_TRUE(splash->SetBitmap(MakeSplashPicture(), -1, 0, 255));  // -1: rectangular
  EXPECT_EQ(splash->Outline().GetBox(), wxRect(0, 0, 345, 360));
  splash->ShowSplash();
  EXPECT_FALSE(PumpUntil([&] { return !splash; }, std::chrono::milliseconds(300)));
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.SetEventObject(splash);
  splash->ProcessWindowEvent(key);
  EXPECT_TRUE(PumpUntil([&] { return !splash; }));
}

TEST(AboutBox, ItsTwoLinksOpenThroughTheDesktopAndItsTitleFits) {
  std::vector<std::string> opened;
  CAboutDlg about(nullptr, [&](const std::string& address) { opened.push_back(address); });
  for (int id : {kAboutLinkSite, kAboutLinkSupport}) {
    auto* link = dynamic_cast<wxHyperlinkCtrl*>(about.FindWindow(id));
    ASSERT_NE(link, nullptr) << id;
    wxHyperlinkEvent click(link, id, link->GetURL());
    link->ProcessWindowEvent(click);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{kMakerSite, kMakerSupport}));
  EXPECT_GT(about.GetSize().x, about.GetTextExtent("About Tolvarine").x + 100);
}
