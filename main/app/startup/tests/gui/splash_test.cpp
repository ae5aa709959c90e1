#include "main/app/startup/splash.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/settings/settings_values.h"
#include "common/windows_version.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/dialogs/skin/splash_dialog.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/temp_store_home.h"

namespace splash_test {
namespace {

bool LoadPicture(int id, Graphics::SmartBitmap& picture) { return Ribbon::CommandIcons::LoadPicture(id, picture); }

// Pixels of the text colour in the line box that starts at (94, top).
int TextPixels(Platform::Ui::PaintSurface& picture, int top) {
  int count = 0;
  for (int y = top; y < top + 14; ++y)
    for (int x = 94; x < 300; ++x)
      if (picture.Pixel(x, y) == Dialogs::SplashDialog::kTextColor) ++count;
  return count;
}

TEST(SplashDialogTest, ShowsThePictureLeftOfCentreAboveOthersWithItsTexts) {
  Dialogs::SplashDialog splash(&LoadPicture);
  EXPECT_THROW(splash.DoModal(), std::logic_error);
  EXPECT_EQ(splash.GetWindow(), nullptr);
  splash.Show();
  Platform::Ui::LayeredWindow* window = splash.GetWindow();
  ASSERT_NE(window, nullptr);
  const Math::RECT r = window->Rect();
  EXPECT_EQ(r.right - r.left, 506);
  EXPECT_EQ(r.bottom - r.top, 335);
  const Math::RECT desktop = Platform::Ui::Screen::Primary().bounds;
  EXPECT_EQ(r.left, desktop.left + (desktop.right - desktop.left - 506) / 2 - 32);
  EXPECT_EQ(r.top, desktop.top + (desktop.bottom - desktop.top - 335) / 2);
  EXPECT_TRUE(splash.IsTopmost());
  EXPECT_TRUE(window->IsTopmost());
  EXPECT_TRUE(window->IsInTaskbar());
  EXPECT_EQ(window->Title(), L"Kelo PDF 5");
  EXPECT_EQ(splash.Alpha(), 255);
  // Both lines are drawn into the picture in the text colour; the picture has alpha.
  EXPECT_GT(TextPixels(window->Picture(), 96), 20);
  EXPECT_GT(TextPixels(window->Picture(), 112), 20);
  EXPECT_EQ(window->Picture().Pixel(100, 90) >> 24, 0xFFu);
  EXPECT_LT(window->Picture().Pixel(505, 2) >> 24, 0xFFu);
  // Enter and Escape leave it open.
  for (int key : {0x0D, 0x1B}) KeloTest::PressKey(*window, KeloTest::ToolkitKeyOfVirtualKey(key));
  KeloTest::ProcessEvents();
  EXPECT_TRUE(window->IsVisible());
}

TEST(SplashDialogTest, AMissingPictureGivesAWindowOfNoSize) {
  Dialogs::SplashDialog splash;
  splash.Show();
  ASSERT_NE(splash.GetWindow(), nullptr);
  EXPECT_EQ(splash.Width(), 0);
  EXPECT_EQ(splash.Height(), 0);
}

TEST(SplashDialogTest, TextFaceBySystemAndLanguage) {
  using V = Common::WindowsVersion;
  struct Case {
    int version;
    int language;
    const wchar_t* face;
  } cases[] = {{V::WindowsVista, 5, L"Segoe"},  {V::Windows7, 1, L"Segoe"},      {V::Newer, 8, L"Segoe"},
               {V::WindowsXP, 5, L"Meiryo UI"}, {V::WindowsXP, 8, L"Meiryo UI"}, {V::WindowsServer2008, 1, L"Tahoma"}};
  for (const Case& c : cases) EXPECT_EQ(Dialogs::SplashDialog::TextFace(c.version, c.language), c.face) << c.version;
}

class SilentMessages : public App::MessagePort {
 public:
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return 1; }
};

// Ends the password prompt with `password`, noting whether the splash stepped aside meanwhile.
std::function<void(Platform::Ui::Dialog&)> Answer(const char* password, const App::ProgramStartup& services,
                                                  std::vector<std::pair<bool, bool>>& seen) {
  return [password, &services, &seen](Platform::Ui::Dialog& dialog) {
    seen.emplace_back(services.StartupSplash().IsShown(), services.StartupSplash().Dialog() != nullptr);
    KeloTest::TypeText(dialog, password);
    dialog.Click(Platform::Ui::DialogResult::Ok);
  };
}

// A password prompt while the program starts hides the splash and brings it back; hidden mode
// shows none at all.
TEST(SplashStartupOracleTest, APromptAtStartHidesTheSplashAndItComesBack) {
  const auto sample = KeloTest::SamplePath("enc-rc4-40.pdf");
  KELO_REQUIRE_FILE(sample);
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    KeloTest::TempStoreHome home;
    Common::Settings::WriteShowAssociationDialog(false);
    Common::Settings::WriteShowGpuGraphicsFailMessage(false);
    SilentMessages messages;
    App::ProgramStartup services(messages);
    App::Application application(services);
    std::vector<std::pair<bool, bool>> seen;
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog(Answer("wrong", services, seen)).Dialog(Answer("user", services, seen));
      std::vector<std::wstring> arguments{L"-newInstance", Platform::FromPath(sample)};
      if (hidden) arguments.insert(arguments.begin(), L"-hideMode");
      ASSERT_TRUE(application.InitInstance(arguments));
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    // Shown (not in hidden mode) but out of the way at each prompt; closed once started.
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [shown, window] : seen) {
      EXPECT_EQ(shown, !hidden);
      EXPECT_FALSE(window);
    }
    EXPECT_FALSE(services.StartupSplash().IsShown());
    EXPECT_EQ(services.StartupSplash().Dialog(), nullptr);
    application.ExitInstance();
  }
}

TEST(SplashStartupTest, TheHolderShowsTheSplashAgainAfterAModal) {
  App::Splash splash(&LoadPicture);
  splash.Show();
  ASSERT_NE(splash.Dialog(), nullptr);
  {
    KeloTest::ScriptedResponder responder;
    responder.MessageBox(1);
    Platform::Ui::Modal::MessageBox({L"question", L"Kelo PDF 5", 0});
  }
  ASSERT_NE(splash.Dialog(), nullptr);
  EXPECT_TRUE(splash.Dialog()->GetWindow()->IsVisible());
  splash.Close();
  EXPECT_EQ(splash.Dialog(), nullptr);
  EXPECT_FALSE(splash.IsShown());
  // Closed: a modal brings nothing back.
  {
    KeloTest::ScriptedResponder responder;
    responder.MessageBox(1);
    Platform::Ui::Modal::MessageBox({L"question", L"Kelo PDF 5", 0});
  }
  EXPECT_EQ(splash.Dialog(), nullptr);
}

}  // namespace
}  // namespace splash_test
