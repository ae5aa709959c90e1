// The Tesseract form of the engine: its library found missing and found present, and its
// language data.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/ocr_engine.h"
#include "testing/scratch_folder.h"

namespace tesseract_engine_test {
namespace {

// The real engine's library, renamed in a folder of the test's own, is not found; under its name
// with its English data it is installed, without the question opening it; it opens on Load. A file
// of that name that is no library counts as installed and is refused when it is loaded.
TEST(TesseractEngineTest, InstalledMeansTheLibraryAndTheLanguageDataAreThere) {
  const auto library = Platform::SystemTesseractLibrary();
  if (!std::filesystem::exists(library)) GTEST_SKIP() << "Tesseract's library is not installed: " << library;
  KeloTest::ScratchFolder folder;
  std::filesystem::copy_file(library, folder / "libtesseract.so.5.renamed");
  auto missing = Platform::CreateTesseractEngine(folder / "libtesseract.so.5", Platform::SystemTesseractData());
  EXPECT_FALSE(missing->IsInstalled("eng"));
  try {
    missing->Load();
    ADD_FAILURE() << "a missing library loaded";
  } catch (const Platform::OcrEngineError& error) {
    EXPECT_EQ(error.GetKind(), Platform::OcrEngineError::Kind::kLibraryMissing);
    EXPECT_STREQ(error.what(), "OCR Engine load error");
  }

  std::filesystem::rename(folder / "libtesseract.so.5.renamed", folder / "libtesseract.so.5");
  auto present = Platform::CreateTesseractEngine(folder / "libtesseract.so.5", Platform::SystemTesseractData());
  EXPECT_EQ(present->IsInstalled("eng"), std::filesystem::exists(Platform::SystemTesseractData() / "eng.traineddata"));
  EXPECT_FALSE(present->IsLoaded());
  present->Load();
  EXPECT_TRUE(present->IsLoaded());
  // Data of no language, a path instead of a code.
  EXPECT_FALSE(present->IsInstalled("xx"));
  EXPECT_FALSE(present->HasLanguage("../eng"));
  try {
    present->StartDocument("xx");
    ADD_FAILURE() << "a language without data was accepted";
  } catch (const Platform::OcrEngineError& error) {
    EXPECT_EQ(error.GetKind(), Platform::OcrEngineError::Kind::kLanguageMissing);
  }
  const auto languages = present->Languages();
  EXPECT_EQ(std::count(languages.begin(), languages.end(), "osd"), 0);

  const auto broken = folder / "Café" / "libtesseract.so.5";
  std::filesystem::create_directories(broken.parent_path());
  std::ofstream(broken) << "not a library";
  auto unloadable = Platform::CreateTesseractEngine(broken, Platform::SystemTesseractData());
  EXPECT_EQ(unloadable->IsInstalled("eng"),
            std::filesystem::exists(Platform::SystemTesseractData() / "eng.traineddata"));
  try {
    unloadable->Load();
    ADD_FAILURE() << "a file that is no library loaded";
  } catch (const Platform::OcrEngineError& error) {
    EXPECT_EQ(error.GetKind(), Platform::OcrEngineError::Kind::kLibraryMissing);
  }
  EXPECT_FALSE(unloadable->IsLoaded());
}

}  // namespace
}  // namespace tesseract_engine_test
