// The OCR language helpers over the real localisation module: the messages-language code of each
// interface language, and the recognition language falling back to the interface language's name.

#include <gtest/gtest.h>

#include "common/localization/localization_manager.h"
#include "main/ocr/dialogs/recognition_languages.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "platform/registry.h"
#include "testing/temp_store_home.h"

namespace recognition_languages_test {
namespace {

TEST(RecognitionLanguagesGuiTest, MessagesLanguageCodesAndTheFallbackName) {
  KeloTest::TempStoreHome settings;
  auto& texts = Common::LocalizationManager::Instance();
  ASSERT_TRUE(texts.Initialize(Platform::Registry::RootKey::CurrentUser)) << texts.InitializeError();
  // An engine without languages: whatever the recognition-language command holds, it has no name.
  auto log = std::make_shared<OcrTest::FakeEngineLog>();
  log->languages.clear();
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
  const struct {
    int language;
    int code;
    const wchar_t* name;
  } cases[] = {{0, 0, L"English"}, {1, 3, L"French"},   {2, 2, L"German"},  {3, 5, L"Spanish"},
               {4, 6, L"Italian"}, {5, 0, L"Japanese"}, {6, 0, L"Russian"}, {7, 0, L"Portuguese"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    texts.SetLanguage(c.language);
    EXPECT_EQ(OCR::GetOcrMessagesLanguage(), c.code);
    EXPECT_EQ(OCR::GetRecognitionLanguageName(), c.name);
  }
  texts.SetLanguage(0);
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory({});
}

}  // namespace
}  // namespace recognition_languages_test
