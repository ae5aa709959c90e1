// The OCR add-in as the update check sees it: installed while its English data is in the user's
// data folder, its version the first line of the package's "version" file there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "updatemanager/ocr_product.h"

namespace ocr_product_test {
namespace {

namespace fs = std::filesystem;
using UpdateManager::Version;

class OcrProductTest : public ::testing::Test {
 protected:
  void Install(const std::optional<std::string>& version) {
    fs::create_directories(Folder());
    std::ofstream(Folder() / "eng.traineddata", std::ios::binary) << "data";
    if (version) std::ofstream(Folder() / "version", std::ios::binary) << *version;
  }
  fs::path Folder() const { return scratch_ / "Données" / "kelo-pdf-5" / "ocr"; }

  KeloTest::ScratchFolder scratch_{"kelo-ocr-product-"};
  KeloTest::ScopedEnv data_{"XDG_DATA_HOME", (scratch_ / "Données").string()};
};

TEST_F(OcrProductTest, NotInstalledWithoutTheEnglishData) {
  EXPECT_EQ(UpdateManager::OcrProduct::InstalledFolder(), Folder());
  Version version;
  EXPECT_FALSE(UpdateManager::OcrProduct::IsEngineInstalled());
  EXPECT_FALSE(UpdateManager::OcrProduct::GetInstalledVersion(version));
  // A version file alone is no installation.
  fs::create_directories(Folder());
  std::ofstream(Folder() / "version") << "5.0.2.1040\n";
  EXPECT_FALSE(UpdateManager::OcrProduct::IsEngineInstalled());
  EXPECT_FALSE(UpdateManager::OcrProduct::GetInstalledVersion(version));
}

TEST_F(OcrProductTest, TheVersionIsTheFirstLineOfTheVersionFile) {
  struct Case {
    std::optional<std::string> file;
    std::optional<Version> version;
  } const cases[] = {
      {std::nullopt, std::nullopt},
      {"5.0.2.1040", Version{5, 0, 2, 1040}},
      {"5.1.0.12\r\nbuilt on a Windows machine\r\n", Version{5, 1, 0, 12}},
      {"  5.1 \n", Version{5, 1, 0, 0}},
      {"", std::nullopt},
      {"\n5.0.0.1\n", std::nullopt},
      {"five", std::nullopt},
      {"5.0.0.0.1", std::nullopt},
      {std::string(100, '5'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.value_or("(no version file)"));
    fs::remove_all(Folder());
    Install(c.file);
    EXPECT_TRUE(UpdateManager::OcrProduct::IsEngineInstalled());
    Version version;
    ASSERT_EQ(UpdateManager::OcrProduct::GetInstalledVersion(version), c.version.has_value());
    if (c.version) {
      EXPECT_EQ(version, *c.version);
    }
  }
}

}  // namespace
}  // namespace ocr_product_test
