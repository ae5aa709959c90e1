// "Upgrade" of the OCR add-in's offer against the test's own file server: the package of the
// service's link is installed once its signature checks with the test's key, and the add-in then
// reports its new version; a package signed by another key installs nothing; Cancel fetches nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "common/zip.h"
#include "main/commands/program/update_checker.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "main/ocr/tests/package_signing.h"
#include "platform/registry.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"
#include "updatemanager/ocr_product.h"

namespace ocr_upgrade_test {
namespace {

namespace fs = std::filesystem;
using UpdateManager::Version;

using OcrTest::PackageServer;
using Key = OcrTest::PackageKey;

// The add-in's offer as the service made it: its link.
class OfferedUpgrade : public UpdateChecker::AbbyyOcrPluginUpdater {
 public:
  explicit OfferedUpgrade(const std::string& link) { m_Url = Common::Utf8ToWide(link); }
};

class OcrUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no file server: /usr/bin/python3 is missing or did not start";
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    texts.SetLanguage(0);
    OCR::ABBYOCRImpl::Shutdown();
    auto log = engine_;
    OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
    OCR::SetOCRPackageKey(trusted_.publicKey);
    // An older add-in is installed.
    fs::create_directories(Installed());
    std::ofstream(Installed() / "eng.traineddata", std::ios::binary) << "old data";
    std::ofstream(Installed() / "version", std::ios::binary) << "5.0.0.1\n";
  }
  void TearDown() override {
    OCR::ABBYOCRImpl::Shutdown();
    OCR::ABBYOCRImpl::SetEngineFactory({});
    OCR::SetOCRPackageKey({});
  }

  // The new add-in, version 5.1.0.12, as `name` in the served folder, signed with `key`.
  void Publish(const std::string& name, Key& key) {
    const fs::path path = folder_ / "served" / name;
    fs::create_directories(path.parent_path());
    Common::ZIP zip(Platform::FromPath(path));
    zip.AddData(L"eng.traineddata", kNewData.data(), kNewData.size());
    const std::string version = "5.1.0.12\n";
    zip.AddData(L"version", version.data(), version.size());
    zip.Close();
    key.Sign(path);
  }

  // The offer answered with `button`; the `following` windows after it (the progress window, a
  // failure's box) are noted, boxes closed, and the progress window ends by itself.
  bool Answer(OfferedUpgrade& offer, int button, int following = 0) {
    responder_.Dialog([this, button](Platform::Ui::Dialog& d) {
      const auto* box = dynamic_cast<const Message::Dialog*>(&d);
      shown_.push_back(box ? box->Text() : L"not a message box: " + d.Title());
      d.Click(button);
    });
    for (int i = 0; i < following; ++i) {
      responder_.Dialog([this](Platform::Ui::Dialog& d) {
        const auto* box = dynamic_cast<const Message::Dialog*>(&d);
        shown_.push_back(box ? box->Text() : L"window: " + d.Title());
        if (box) d.Click(Message::Id::Ok);
      });
    }
    return offer.OfferUpdate();
  }

  static Version InstalledVersion() {
    Version version;
    EXPECT_TRUE(UpdateManager::OcrProduct::GetInstalledVersion(version));
    return version;
  }

  fs::path Installed() const { return folder_ / "data" / "kelo-pdf-5" / "ocr"; }

  const std::string kNewData = std::string(4000, 'n');
  KeloTest::ScratchFolder folder_{"kelo-ocr-upgrade-"};
  bool temporaryMade_ = fs::create_directories(folder_ / "tmp");
  KeloTest::ScopedEnv temporary_{"TMPDIR", (folder_ / "tmp").string()};
  KeloTest::ScopedEnv userData_{"XDG_DATA_HOME", (folder_ / "data").string()};
  KeloTest::ScopedEnv served_{"KELO_PACKAGE_FOLDER", (folder_ / "served").string()};
  KeloTest::TempStoreHome settings_;
  PackageServer server_;
  KeloTest::ScriptedResponder responder_;
  std::shared_ptr<OcrTest::FakeEngineLog> engine_ = std::make_shared<OcrTest::FakeEngineLog>();
  Key trusted_;
  std::vector<std::wstring> shown_;
};

TEST_F(OcrUpgradeTest, UpgradeInstallsTheSignedPackageAndTheAddInReportsItsVersion) {
  EXPECT_EQ(InstalledVersion(), (Version{5, 0, 0, 1}));
  Publish("Café-addin.zip", trusted_);
  OfferedUpgrade offer(server_.Url("/Café-addin.zip"));
  EXPECT_TRUE(Answer(offer, Message::Id::Yes, 1));
  EXPECT_EQ(shown_, (std::vector<std::wstring>{
                        Common::LocalizationManager::Instance().GetStringById(70),
                        L"window: Kelo PDF 5 - OCR Plugin",
                    }));
  // The package and its signature.
  EXPECT_EQ(server_.Requests(), 2u);
  EXPECT_TRUE(UpdateManager::OcrProduct::IsEngineInstalled());
  EXPECT_EQ(InstalledVersion(), (Version{5, 1, 0, 12}));
  EXPECT_EQ(KeloTest::ReadFile(Installed() / "eng.traineddata"), kNewData);
  // The next check asks the service about the new version.
  Version current;
  EXPECT_TRUE(UpdateManager::AbbyyOcrPluginCurrentProductVersionPolicy().GetCurrentVersion(current));
  EXPECT_EQ(current, (Version{5, 1, 0, 12}));
}

TEST_F(OcrUpgradeTest, APackageSignedByAnotherKeyInstallsNothing) {
  Key stranger;
  Publish("ocr-addin", stranger);
  OfferedUpgrade offer(server_.Url("/ocr-addin"));
  // The choice was made: the offer counts as taken, whatever the download did.
  EXPECT_TRUE(Answer(offer, Message::Id::Yes, 2));
  ASSERT_EQ(shown_.size(), 3u);
  EXPECT_EQ(shown_[2], L"The OCR plugin cannot be installed. Please restart Kelo PDF 5 and try again.");
  EXPECT_EQ(InstalledVersion(), (Version{5, 0, 0, 1}));
  EXPECT_EQ(KeloTest::ReadFile(Installed() / "eng.traineddata"), "old data");
}

TEST_F(OcrUpgradeTest, CancelAndALinkThatIsNoWebAddressFetchNothing) {
  Publish("ocr-addin", trusted_);
  OfferedUpgrade offer(server_.Url("/ocr-addin"));
  EXPECT_FALSE(Answer(offer, Message::Id::No));
  OfferedUpgrade local("file://" + (folder_ / "served" / "ocr-addin").string());
  EXPECT_TRUE(Answer(local, Message::Id::Yes));
  EXPECT_EQ(server_.Requests(), 0u);
  EXPECT_EQ(InstalledVersion(), (Version{5, 0, 0, 1}));
}

}  // namespace
}  // namespace ocr_upgrade_test
