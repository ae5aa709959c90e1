// The previewer switch over the test's own settings store, an in-memory installer manifest and a
// recording registration.

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/buses/aidwarden_bus.h"
#include "common/conversion/xml_archive.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/win_ex.h"
#include "services/aidwarden/installed_manifest.h"
#include "services/aidwarden/outlook_previewer.h"
#include "services/aidwarden/previewer_switcher.h"
#include "testing/temp_store_home.h"

namespace previewer_switcher_test {
namespace {

using Aidwarden::PreviewerSwitcher;
using Platform::BusCaller;
using Platform::BusError;

constexpr std::uint32_t kSession = 7;

class RecordingRegistration final : public Aidwarden::PreviewRegistration {
 public:
  std::vector<std::string> calls;
  std::string failure;
  std::string Register(const std::filesystem::path& program) override {
    calls.push_back("register " + program.string());
    return failure;
  }
  std::string Unregister() override {
    calls.push_back("unregister");
    return failure;
  }
};

std::string Request(bool on, std::uint32_t session = kSession) {
  Common::Aidwarden::PreviewerSwitcherContext request;
  request.mozillaPreviewer = request.internetExplorerPreviewer = request.outlookPreviewer = on;
  request.sessionId = session;
  return Common::ToXmlArchive(request);
}

class PreviewerSwitcherTest : public ::testing::Test {
 protected:
  std::optional<bool> State(const wchar_t* name) {
    try {
      return settings_->GetPreviewersSettings()->GetBool(name);
    } catch (const Common::WinEx&) {
      return std::nullopt;
    }
  }

  void Switch(const std::string& text, std::uint32_t callerSession = kSession) {
    switcher_.Switch(BusCaller{static_cast<std::uint32_t>(::getuid()), 1, callerSession}, {text});
  }

  KeloTest::TempStoreHome home_;
  std::shared_ptr<Common::Settings::ISettingsRoot> settings_ =
      Common::Settings::CreateNode(Common::Settings::RootKey::CurrentUser, Common::Settings::Keys::SettingsPath);
  Aidwarden::InstalledManifest manifest_{{{Aidwarden::OutlookPreviewer::kComponentId, L"/opt/kelo/thumbnailer"}}};
  RecordingRegistration registration_;
  Aidwarden::PreviewerEnvironment environment_{settings_, manifest_, manifest_, registration_};
  int made_ = 0;
  PreviewerSwitcher switcher_{[this](std::uint32_t session) {
    ++made_;
    return Aidwarden::MakePreviewers(environment_, session);
  }};
};

TEST_F(PreviewerSwitcherTest, OnWithoutStateValuesRegistersNothingAndRecordsOn) {
  Switch(Request(true));
  EXPECT_TRUE(registration_.calls.empty());
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(true), State(name)) << name;
}

TEST_F(PreviewerSwitcherTest, OffUnregistersAndOnTwiceRegistersOnce) {
  Switch(Request(false));
  for (const auto* name : {L"Mozilla", L"IE", L"Outlook"}) EXPECT_EQ(std::optional(false), State(name)) << name;
  Switch(Request(true));
  Switch(Request(true));
  EXPECT_EQ((std::vector<std::string>{"unregister", "register /opt/kelo/thumbnailer"}), registration_.calls);
  EXPECT_EQ(std::optional(true), State(L"Outlook"));
}

TEST_F(PreviewerSwitcherTest, AFailedRegistrationLeavesTheStateAsItWas) {
  registration_.failure = "no folder";
  Switch(Request(false));
  EXPECT_EQ(std::optional(true), State(L"Outlook"));
  EXPECT_EQ(std::optional(false), State(L"Mozilla"));
}

TEST_F(PreviewerSwitcherTest, APreviewerThatIsNotInstalledIsLeftAlone) {
  Aidwarden::InstalledManifest none({}, false);
  Aidwarden::PreviewerEnvironment environment{settings_, none, none, registration_};
  settings_->GetPreviewersSettings()->SetBool(L"Outlook", true);
  Aidwarden::OutlookPreviewer outlook(environment, kSession);
  EXPECT_FALSE(outlook.TurnOff());
  EXPECT_TRUE(registration_.calls.empty());
  EXPECT_EQ(std::optional(true), State(L"Outlook"));
}

class RecordingPreviewer final : public Aidwarden::IPreviewerSwitch {
 public:
  RecordingPreviewer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  bool TurnOn() override { return Note("on"); }
  bool TurnOff() override { return Note("off"); }
  bool IsInstalled() override { return true; }
  bool Register() override { return true; }
  bool Unregister() override { return true; }
  bool GetState() override { return true; }

 private:
  bool Note(const char* what) {
    log_.push_back(name_ + " " + what);
    return true;
  }
  std::string name_;
  std::vector<std::string>& log_;
};

TEST(PreviewerSwitcherOrderTest, PreviewersAreSwitchedInKeyOrder) {
  std::vector<std::string> log;
  PreviewerSwitcher switcher([&](std::uint32_t) {
    // Made out of order: the keys give the order.
    return Aidwarden::Previewers{{Aidwarden::OutlookKey, std::make_shared<RecordingPreviewer>("Outlook", log)},
                                 {Aidwarden::FirefoxKey, std::make_shared<RecordingPreviewer>("Mozilla", log)},
                                 {Aidwarden::InternetExplorerKey, std::make_shared<RecordingPreviewer>("IE", log)}};
  });
  switcher.Switch(BusCaller{static_cast<std::uint32_t>(::getuid()), 1, kSession}, {Request(false)});
  EXPECT_EQ((std::vector<std::string>{"Mozilla off", "IE off", "Outlook off"}), log);
}

TEST_F(PreviewerSwitcherTest, RefusedRequestsTouchNoPreviewer) {
  const struct {
    const char* what;
    std::string text;
    std::uint32_t callerSession;
    std::uint32_t uid;
  } cases[] = {
      {"another session", Request(false, kSession + 1), kSession, static_cast<std::uint32_t>(::getuid())},
      {"unreadable text", "<not an archive", kSession, static_cast<std::uint32_t>(::getuid())},
      {"empty text", "", kSession, static_cast<std::uint32_t>(::getuid())},
      {"another user", Request(false), kSession, static_cast<std::uint32_t>(::getuid()) + 1},
  };
  for (const auto& c : cases) {
    try {
      switcher_.Switch(BusCaller{c.uid, 1, c.callerSession}, {c.text});
      ADD_FAILURE() << c.what << ": the call succeeded";
    } catch (const BusError& error) {
      EXPECT_EQ(Common::AidwardenBus::kFailed, error.Name()) << c.what;
    }
  }
  EXPECT_EQ(0, made_);
  EXPECT_TRUE(registration_.calls.empty());
  EXPECT_EQ(std::nullopt, State(L"Outlook"));
}

}  // namespace
}  // namespace previewer_switcher_test
