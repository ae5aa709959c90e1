// The helper service as its client meets it: started by a private session bus on the first call
// to its name, with the user's settings and data folders in scratch folders.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <thread>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/buses/aidwarden_bus.h"
#include "common/conversion/xml_archive.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/win_ex.h"
#include "platform/bus.h"
#include "platform/child_process.h"
#include "platform/session.h"
#include "services/aidwarden/previewer_switcher.h"
#include "testing/introspected_methods.h"
#include "testing/private_bus.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace aidwarden_service_test {
namespace {

using namespace std::chrono_literals;

// Long enough for the bus to start the service on a loaded machine.
constexpr auto kCallBound = 30s;

class AidwardenServiceTest : public ::testing::Test {
 protected:
  AidwardenServiceTest()
      : bus_({{Common::AidwardenBus::kService.busName, std::filesystem::path(KELO_AIDWARDEN)}}),
        client_(Platform::Bus::ConnectSession()) {}

  void Switch(bool on) {
    Common::Aidwarden::PreviewerSwitcherContext request;
    request.mozillaPreviewer = request.internetExplorerPreviewer = request.outlookPreviewer = on;
    client_->Call(Common::AidwardenBus::kService, Common::AidwardenBus::kSwitch, {Common::ToXmlArchive(request)},
                  kCallBound);
  }

  std::optional<bool> State(const wchar_t* name) {
    try {
      return Common::Settings::CreateNode(Common::Settings::RootKey::CurrentUser, Common::Settings::Keys::SettingsPath)
          ->GetPreviewersSettings()
          ->GetBool(name);
    } catch (const Common::WinEx&) {
      return std::nullopt;
    }
  }

  std::filesystem::path Entry() const { return data_.Path() / "thumbnailers" / "kelo-pdf-5.thumbnailer"; }

  // The service and this test share one settings store and one data folder; the bus hands the
  // variables on to it.
  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder data_{"kelo_data_"};
  KeloTest::ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.Path().string()};
  KeloTest::ScopedEnv systemdEnv_{"INVOCATION_ID", "kelo-aidwarden-test"};
  KeloTest::PrivateBus bus_;
  std::unique_ptr<Platform::Bus> client_;
};

TEST_F(AidwardenServiceTest, AllOffRemovesTheThumbnailerEntryAndAllOnBringsItBack) {
  // Another program's entry is not the service's to touch.
  const auto foreign = data_.Path() / "thumbnailers" / "other.thumbnailer";
  std::filesystem::create_directories(foreign.parent_path());
  std::ofstream(foreign) << "[Thumbnailer Entry]\n";
  Switch(false);
  EXPECT_FALSE(std::filesystem::exists(Entry()));
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(false), State(name)) << name;

  Switch(true);
  ASSERT_TRUE(std::filesystem::exists(Entry()));
  EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(Entry().parent_path()), {}));
  EXPECT_TRUE(std::filesystem::exists(foreign));
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(true), State(name)) << name;
}

// An independent client (gdbus) sees the method with its argument.
TEST_F(AidwardenServiceTest, IntrospectionShowsTheMethod) {
  const auto methods =
      KeloTest::IntrospectedMethods(Common::AidwardenBus::kService.busName, Common::AidwardenBus::kService.objectPath);
  if (!methods) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  EXPECT_NE(std::string::npos, methods->find("Switch(in s arg_0);")) << *methods;
}

// The service's object shows the method that the workspace program calls, with the declared
// argument, and no others.
TEST_F(AidwardenServiceTest, IntrospectionShowsTheDeclaredInterface) {
  const auto listed = KeloTest::IntrospectedInterface(Common::AidwardenBus::kService);
  if (!listed) GTEST_SKIP() << "gdbus (GLib) is not installed on this machine";
  EXPECT_EQ(KeloTest::DeclaredMethods(Common::AidwardenBus::kMethods), *listed);
}

TEST_F(AidwardenServiceTest, ARequestForAnotherSessionFailsAndChangesNothing) {
  Common::Aidwarden::PreviewerSwitcherContext request;
  request.sessionId = Platform::CurrentSessionId() + 1;
  try {
    client_->Call(Common::AidwardenBus::kService, Common::AidwardenBus::kSwitch, {Common::ToXmlArchive(request)},
                  kCallBound);
    ADD_FAILURE() << "the call succeeded";
  } catch (const Platform::BusError& error) {
    EXPECT_EQ(Common::AidwardenBus::kFailed, error.Name()) << error.what();
  }
  EXPECT_EQ(std::nullopt, State(L"Outlook"));
}

// Started by the bus itself (no systemd), the service gives its name up about 1 s after its last
// call.
TEST(AidwardenIdleTest, StartedByTheBusItselfItEndsAfterItsLastCall) {
  KeloTest::TempStoreHome home;
  KeloTest::ScopedEnv noSystemd{"INVOCATION_ID", ""};
  KeloTest::PrivateBus bus({{Common::AidwardenBus::kService.busName, std::filesystem::path(KELO_AIDWARDEN)}});
  auto watcher = Platform::Bus::ConnectSession();
  bool released = false;
  watcher->Match("org.freedesktop.DBus", "NameOwnerChanged", [&](const Platform::BusValues& arguments) {
    if (arguments.size() == 3 &&
        arguments[0] == Platform::BusValue(std::string(Common::AidwardenBus::kService.busName)) &&
        arguments[2] == Platform::BusValue(std::string())) {
      released = true;
      watcher->Stop();
    }
  });
  auto client = Platform::Bus::ConnectSession();
  Common::Aidwarden::PreviewerSwitcherContext request;
  request.mozillaPreviewer = true;
  client->Call(Common::AidwardenBus::kService, Common::AidwardenBus::kSwitch, {Common::ToXmlArchive(request)},
               kCallBound);
  // A bounded wait: the watchdog ends the loop when the name is never given up.
  std::promise<void> done;
  std::thread watchdog([&, over = done.get_future()] {
    if (over.wait_for(kCallBound) == std::future_status::timeout) watcher->Stop();
  });
  watcher->Run();
  done.set_value();
  watchdog.join();
  EXPECT_TRUE(released) << "the service kept its name";
}

TEST(AidwardenProgramTest, ItsHelpNamesTheProduct) {
  const auto help = Platform::RunProgram(KELO_AIDWARDEN, {"--help"});
  EXPECT_EQ(0, help.exitStatus);
  EXPECT_EQ("The helper service of Kelo PDF 5\n", help.output.substr(0, help.output.find('\n') + 1));
}

}  // namespace
}  // namespace aidwarden_service_test
