// The OCR add-in's download and installation under the "OCR Plugin" progress window, against the
// test's own file server, with packages signed by the test's keys: the link from the settings, a
// missing package, a package whose signature does not check (nothing unpacked, installed on the
// next call without downloading again), Stop while it installs, and the engine finding the data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/text_conversion.h"
#include "common/zip.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "main/ocr/tests/package_signing.h"
#include "platform/ocr_engine.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace ocr_plugin_download_test {
namespace {

namespace fs = std::filesystem;
using ObserverGUI::Controls::ProgressDialog;
using Texts = std::vector<std::wstring>;

const std::wstring kCannotInstall = L"The OCR plugin cannot be installed. Please restart Kelo PDF 5 and try again.";

using OcrTest::PackageServer;
using Key = OcrTest::PackageKey;

class OcrPluginDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Running()) GTEST_SKIP() << "no file server: /usr/bin/python3 is missing or did not start";
    OCR::ABBYOCRImpl::Shutdown();
    auto log = engine_;
    OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
    OCR::SetOCRPackageKey(trusted_.publicKey);
    // The system's English data when there is some, so that the real engine can open it.
    const fs::path system = Platform::SystemTesseractData() / "eng.traineddata";
    realData_ = fs::is_regular_file(system);
    data_ = realData_ ? KeloTest::ReadFile(system) : std::string(5000, 'd');
  }
  void TearDown() override {
    OCR::ABBYOCRImpl::Shutdown();
    OCR::ABBYOCRImpl::SetEngineFactory({});
    OCR::SetOCRPackageKey({});
  }

  // A package of the English data named `name` in the served folder, signed with `key`; `padding`
  // bytes of noise beside it make its installation take a while.
  void Publish(const std::string& name, Key& key, std::size_t padding = 0) {
    const fs::path path = folder_ / "served" / name;
    fs::create_directories(path.parent_path());
    Common::ZIP zip(Platform::FromPath(path));
    zip.AddData(L"eng.traineddata", data_.data(), data_.size());
    if (padding) {
      std::string noise(padding, '\0');
      std::uint32_t state = 12345;
      for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
      }
      zip.AddData(L"noise.bin", noise.data(), noise.size());
    }
    zip.Close();
    key.Sign(path);
  }

  fs::path Installed() const { return folder_ / "data" / "kelo-pdf-5" / "ocr"; }
  // The folders the downloads made in the temporary folder: named by a UUID.
  std::size_t DownloadFolders() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder_ / "tmp")) {
      const std::string name = entry.path().filename().string();
      count += entry.is_directory() && name.size() == 36 && name[8] == '-' && name[23] == '-' ? 1 : 0;
    }
    return count;
  }

  // A progress window left to end by itself, noted by its title.
  std::function<void(Platform::Ui::Dialog&)> Progress() {
    return [this](Platform::Ui::Dialog& d) { shown_.push_back(L"progress: " + d.Title()); };
  }
  std::function<void(Platform::Ui::Dialog&)> Box() {
    return [this](Platform::Ui::Dialog& d) {
      const auto* box = dynamic_cast<const Message::Dialog*>(&d);
      shown_.push_back(box ? box->Text() : L"not a message box: " + d.Title());
      d.Click(Message::Id::Ok);
    };
  }

  KeloTest::ScratchFolder folder_{"kelo-ocr-addin-"};
  // The temporary folder exists before anything is made in it.
  bool temporaryMade_ = fs::create_directories(folder_ / "tmp");
  KeloTest::ScopedEnv temporary_{"TMPDIR", (folder_ / "tmp").string()};
  KeloTest::ScopedEnv userData_{"XDG_DATA_HOME", (folder_ / "data").string()};
  KeloTest::ScopedEnv served_{"KELO_PACKAGE_FOLDER", (folder_ / "served").string()};
  KeloTest::TempStoreHome settings_;
  PackageServer server_;
  KeloTest::ScriptedResponder responder_;
  std::shared_ptr<OcrTest::FakeEngineLog> engine_ = std::make_shared<OcrTest::FakeEngineLog>();
  Key trusted_;
  std::string data_;
  bool realData_ = false;
  Texts shown_;
};

TEST_F(OcrPluginDownloadTest, TheLinkComesFromTheSettingsOrIsTheBuiltInOne) {
  EXPECT_EQ(OCR::GetOCRDownloadLink(), OCR::kDefaultOCRDownloadLink);
  EXPECT_EQ(std::string(OCR::kDefaultOCRDownloadLink).rfind("https://", 0), 0u);
  const auto links = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->GetLinks();
  const struct {
    std::wstring value;
    std::string link;
  } cases[] = {
      {L"", OCR::kDefaultOCRDownloadLink},
      {L"http://127.0.0.1:8080/addins/ocr.zip", "http://127.0.0.1:8080/addins/ocr.zip"},
      {L"https://h\u00f6st.test/\u00e9t\u00e9/ocr.zip", "https://h%C3%B6st.test/%C3%A9t%C3%A9/ocr.zip"},
      {L"https://example.test/\u65e5\u672c/ocr.zip", "https://example.test/%E6%97%A5%E6%9C%AC/ocr.zip"},
  };
  for (const auto& c : cases) {
    links->SetString(L"OCR_DOWNLOAD_LINK", c.value);
    EXPECT_EQ(OCR::GetOCRDownloadLink(), c.link);
  }
}

TEST_F(OcrPluginDownloadTest, AMissingPackageShowsTheLinkAndIsForgotten) {
  const std::string link = server_.Url("/missing-addin");
  const std::wstring failed = L"The \u00AB" + Common::Utf8ToWide(link) +
                              L"\u00BB file has failed to download.\nPlease check your:\n- Internet connection;\n- "
                              L"Check if the URL address is valid;\n- Firewall settings.";
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    shown_.clear();
    responder_.Dialog(Progress()).Dialog(Box());
    OCR::DownloadAndInstallOCRPlugin(link);
    EXPECT_EQ(shown_, (Texts{L"progress: Kelo PDF 5 - OCR Plugin", failed}));
    // Dropped: the next call asks the server again.
    EXPECT_EQ(server_.Requests(), static_cast<std::size_t>(attempt));
  }
  EXPECT_EQ(DownloadFolders(), 0u);
  EXPECT_FALSE(fs::exists(Installed()));
}

TEST_F(OcrPluginDownloadTest, ABadSignatureInstallsNothingAndTheRetryInstallsWithoutDownloading) {
  Key other;
  Publish("ocr-addin", other);
  const std::string link = server_.Url("/ocr-addin");
  responder_.Dialog(Progress()).Dialog(Box());
  OCR::DownloadAndInstallOCRPlugin(link);
  EXPECT_EQ(shown_, (Texts{L"progress: Kelo PDF 5 - OCR Plugin", kCannotInstall}));
  EXPECT_EQ(server_.Requests(), 2u);  // the package and its signature
  EXPECT_FALSE(fs::exists(Installed()));
  EXPECT_FALSE(fs::exists(folder_ / "data" / "kelo-pdf-5" / "ocr.partial"));
  // The package stays for the retry.
  EXPECT_EQ(DownloadFolders(), 1u);

  // The same package, now from a trusted signer: installed from what was downloaded.
  OCR::SetOCRPackageKey(other.publicKey);
  shown_.clear();
  responder_.Dialog(Progress());
  OCR::DownloadAndInstallOCRPlugin(link);
  EXPECT_EQ(shown_, (Texts{L"progress: Kelo PDF 5 - OCR Plugin"}));
  EXPECT_EQ(server_.Requests(), 2u);
  EXPECT_EQ(KeloTest::ReadFile(Installed() / "eng.traineddata"), data_);
  // Installed: the package and its folder are gone.
  EXPECT_EQ(DownloadFolders(), 0u);
  EXPECT_EQ(OCR::ABBYOCRImpl::GetDataFolder(), Installed());

  if (!realData_ || !fs::exists(Platform::SystemTesseractLibrary())) {
    GTEST_SKIP() << "no Tesseract library or English data on this machine: the real engine is not asked";
  }
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory({});
  EXPECT_TRUE(OCR::ABBYOCRImpl::IsEngineInstalled());
  EXPECT_TRUE(OCR::ABBYOCRImpl::Instance().IsLanguageAvailable(L"eng"));
}

TEST_F(OcrPluginDownloadTest, StopWhileInstallingClosesTheWindowAndTheCallWaitsForTheInstallation) {
  Publish("big-addin", trusted_, 48u << 20);
  const std::string link = server_.Url("/big-addin");
  responder_.Dialog([this](Platform::Ui::Dialog& d) {
    // Both files are here once the signature has taken its place: the installation follows.
    const fs::path folder = folder_ / "tmp";
    EXPECT_TRUE(KeloTest::WaitUntil(
        [&] {
          for (const auto& entry : fs::directory_iterator(folder))
            if (fs::exists(entry.path() / "big-addin.sig")) return true;
          return false;
        },
        std::chrono::milliseconds(20000)));
    d.Click(ProgressDialog::StopId);
  });
  OCR::DownloadAndInstallOCRPlugin(link);
  EXPECT_EQ(KeloTest::ReadFile(Installed() / "eng.traineddata"), data_);
  EXPECT_EQ(fs::file_size(Installed() / "noise.bin"), 48u << 20);
  EXPECT_EQ(DownloadFolders(), 0u);
}

TEST_F(OcrPluginDownloadTest, WithoutTheEngineLibraryNothingIsDownloaded) {
  engine_->libraryMissing = true;
  Publish("ocr-addin", trusted_);
  responder_.Dialog(Box());
  OCR::DownloadAndInstallOCRPlugin(server_.Url("/ocr-addin"));
  EXPECT_EQ(shown_, (Texts{L"OCR Engine load error"}));
  EXPECT_EQ(server_.Requests(), 0u);
}

}  // namespace
}  // namespace ocr_plugin_download_test
