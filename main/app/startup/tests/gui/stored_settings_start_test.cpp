// The program started offscreen over a settings store where one value that it reads at start-up is
// missing, of another type or unreadable: it starts, says nothing it would not say on a first start,
// and uses that value's default.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_values.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/dialogs/program/association_dialog.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/registry.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace stored_settings_start_test {
namespace {

namespace Keys = Common::Settings::Keys;
using Common::Settings::ISettingsNode;

class RecordingMessages : public App::MessagePort {
 public:
  std::vector<std::wstring> texts;
  int ShowMessage(const std::wstring& text, const std::wstring&, unsigned) override {
    texts.push_back(text);
    return 1;
  }
};

std::shared_ptr<Common::Settings::ISettingsRoot> Node(const std::wstring& path) {
  return Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, path);
}

std::wstring Under(const wchar_t* child) { return std::wstring(Keys::SettingsPath) + L"\\" + child; }

// A value the program reads at start-up, and what it does when that value holds nothing usable.
struct StoredValue {
  const char* name;
  std::wstring path;
  const wchar_t* value;
  bool isNumber;  // else text or bytes: a number is the other type
  std::function<void(App::ProgramStartup&, App::Application&)> usesDefault;
};

void FrameCoversMostOfTheScreen(App::ProgramStartup& services, App::Application&) {
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  EXPECT_EQ(
      services.Frame()->Window().Placement(),
      WindowPlacementRecord::FirstPlacement(area, Frame::MainFrame::kMinimumWidth, Frame::MainFrame::kMinimumHeight));
}

void Nothing(App::ProgramStartup&, App::Application&) {}

std::vector<StoredValue> StartUpValues() {
  return {
      {"language", Keys::SettingsPath, Keys::Language, true,
       [](App::ProgramStartup&, App::Application&) {
         EXPECT_EQ(Common::LocalizationManager::Instance().GetString(L"IDS_CLOSE"), L"Close");
       }},
      {"window position", Keys::SettingsPath, Keys::WindowPosition, false, FrameCoversMostOfTheScreen},
      {"page size unit", Under(Keys::Measurment), Keys::MeasurmentUnit, true,
       [](App::ProgramStartup& services, App::Application&) { EXPECT_EQ(services.GetDefaultPageSize().unit, 1); }},
      {"page size", Under(Keys::DefaultPageSizes), Keys::DefaultPageSize, false, Nothing},
      {"page fitting", Under(Keys::PageFittingKey), Keys::PageFitting, true, Nothing},
      {"view layout", Under(Keys::ViewLayout), Keys::LayoutValue, true, Nothing},
      {"quick access buttons", Under(Keys::QuickAccessControls), Keys::DefaultControls, true, Nothing},
      {"own ribbon tab", Keys::SettingsPath, Keys::CustomTab, false, Nothing},
      {"instance handler", Keys::SettingsPath, Keys::Handler, true, Nothing},
      {"install folder", Keys::SettingsPath, Keys::InstallFolder, false, Nothing},
      {"software drawing", Keys::SettingsPath, Keys::UseGpuAcceleratedGraphics, true, Nothing},
      {"smooth images", Keys::SettingsPath, Keys::GraphicsSettingsSmoothImages, true, Nothing},
      {"right to left", Keys::SettingsPath, Keys::RightToLeftReading, true, Nothing},
      {"automatic updates", Keys::SettingsPath, Keys::AllowAutomaticUpdates, true, Nothing},
      {"text file limit", Keys::SettingsPath, Keys::TextFileSizeLimit, true, Nothing},
      {"recent files", std::wstring(Keys::ProfilePath) + L"\\Recent File List", L"File1", false, Nothing},
      {"pane layout", std::wstring(Keys::ProfilePath) + L"\\DockingPaneLayouts", L"NormalLayout", false, Nothing},
  };
}

// Starts the program offscreen, checks that it came up, runs `check` and ends it.
void StartAndCheck(const std::function<void(App::ProgramStartup&, App::Application&)>& check) {
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(services.Frame()->Window().IsVisible());
  EXPECT_TRUE(messages.texts.empty()) << "said: " << std::string(messages.texts[0].begin(), messages.texts[0].end());
  check(services, application);
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

TEST(StoredSettingsStartTest, AStartUpValueMissingOrOfAnotherTypeGivesItsDefault) {
  for (const StoredValue& stored : StartUpValues()) {
    for (const bool otherType : {false, true}) {
      SCOPED_TRACE(std::string(stored.name) + (otherType ? ": another type" : ": missing"));
      KeloTest::TempStoreHome home;
      Common::Settings::WriteShowAssociationDialog(false);
      const auto node = Node(stored.path);
      if (otherType && stored.isNumber) node->SetString(stored.value, L"\x1b not a number");
      if (otherType && !stored.isNumber) node->SetUInt(stored.value, 0xDEADBEEF);
      StartAndCheck(stored.usesDefault);
    }
  }
}

TEST(StoredSettingsStartTest, AStoreThatIsNoDatabaseGivesEveryDefault) {
  KeloTest::TempStoreHome home;
  // The user's own PDF handler is not this program.
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv config("XDG_CONFIG_HOME", (scratch / "config").string());
  std::ofstream(Platform::Registry::StoreFile(Platform::Registry::RootKey::CurrentUser), std::ios::binary)
      << std::string(3000, '\x5a');
  RecordingMessages messages;
  // Nothing can be written into such a store: the start asks whether to become the PDF handler,
  // as a first start does, and the user declines.
  std::vector<std::wstring> asked;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    asked.push_back(d.Title());
    EXPECT_NE(dynamic_cast<Dialogs::AssociationDialog*>(&d), nullptr) << "not the make-default prompt";
    d.Click(Dialogs::AssociationDialog::kNo);
  });
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  EXPECT_EQ(asked, std::vector<std::wstring>{L"Kelo PDF 5 - Default PDF Viewer"});
  FrameCoversMostOfTheScreen(services, application);
  EXPECT_EQ(services.GetDefaultPageSize().unit, 1);
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace stored_settings_start_test
