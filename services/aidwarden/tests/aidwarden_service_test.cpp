// The helper service as its client meets it: started by a private session bus on the first call
// to its name, with the user's settings and data folders in scratch folders.

#include <gtest/gtest.h>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/conversion/xml_archive.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/win_ex.h"
#include "platform/bus.h"
#include "platform/session.h"
#include "services/aidwarden/previewer_switcher.h"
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
      : bus_({{Aidwarden::kBusName, std::filesystem::path(KELO_AIDWARDEN)}}),
        client_(Platform::Bus::ConnectSession()) {}

  void Switch(bool on) {
    Common::Aidwarden::PreviewerSwitcherContext request;
    request.mozillaPreviewer = request.internetExplorerPreviewer = request.outlookPreviewer = on;
    client_->Call(Aidwarden::kBusName, Aidwarden::kObjectPath, Aidwarden::kInterface, "Switch",
                  {Common::ToXmlArchive(request)}, kCallBound);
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
  Switch(false);
  EXPECT_FALSE(std::filesystem::exists(Entry()));
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(false), State(name)) << name;

  Switch(true);
  ASSERT_TRUE(std::filesystem::exists(Entry()));
  EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(Entry().parent_path()), {}));
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(true), State(name)) << name;
}

TEST_F(AidwardenServiceTest, ARequestForAnotherSessionFailsAndChangesNothing) {
  Common::Aidwarden::PreviewerSwitcherContext request;
  request.sessionId = Platform::CurrentSessionId() + 1;
  try {
    client_->Call(Aidwarden::kBusName, Aidwarden::kObjectPath, Aidwarden::kInterface, "Switch",
                  {Common::ToXmlArchive(request)}, kCallBound);
    ADD_FAILURE() << "the call succeeded";
  } catch (const Platform::BusError& error) {
    EXPECT_EQ(Aidwarden::kFailed, error.Name()) << error.what();
  }
  EXPECT_EQ(std::nullopt, State(L"Outlook"));
}

}  // namespace
}  // namespace aidwarden_service_test
