#include "common/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/localization/translator_dll_module.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/win_ex.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace localization_manager_test {
namespace {

using Common::LocalizationManager;
using Platform::Registry::RootKey;

std::shared_ptr<Common::Settings::ISettingsRoot> SettingsKey() {
  return Common::Settings::CreateNode(RootKey::CurrentUser, Common::Settings::Keys::SettingsPath);
}

// The stored "Language" value; nothing when there is none.
std::optional<std::uint32_t> SavedLanguage() {
  try {
    return SettingsKey()->GetUInt(Common::Settings::Keys::Language);
  } catch (const Common::WinEx&) {
    return std::nullopt;
  }
}

class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(manager_.Initialize(RootKey::CurrentUser, KELO_FAKE_TRANSLATOR_DIR)); }

  KeloTest::TempStoreHome home_;
  LocalizationManager manager_;
};

TEST(LocalizationManagerLoadTest, ModuleThatCannotBeUsedLeavesManagerUninitialised) {
  KeloTest::ScratchFolder empty;
  struct Case {
    const char* name;
    std::filesystem::path folder;
    std::string error;
  };
  const Case cases[] = {
      {"missing module", empty.Path(), (empty.Path() / "libTranslator.so").string() + " - not loaded!"},
      {"relative folder", std::filesystem::relative(KELO_FAKE_TRANSLATOR_DIR),
       std::filesystem::relative(KELO_FAKE_TRANSLATOR_DIR).string() + "/libTranslator.so - not loaded!"},
      {"no GetTranslator", KELO_FAKE_TRANSLATOR_NO_EXPORT_DIR,
       std::string(KELO_FAKE_TRANSLATOR_NO_EXPORT_DIR) + "/libTranslator.so - no GetTranslator"},
  };
  for (const Case& c : cases) {
    LocalizationManager manager;
    EXPECT_FALSE(manager.Initialize(RootKey::CurrentUser, c.folder)) << c.name;
    EXPECT_FALSE(manager.IsInitialized()) << c.name;
    EXPECT_EQ(manager.InitializeError(), c.error) << c.name;
    // Nothing connects and nothing is looked up before initialisation.
    bool called = false;
    EXPECT_FALSE(manager.ConnectLanguageChanged([&] { called = true; }).connected()) << c.name;
    manager.NotifyLanguageChanged();
    EXPECT_FALSE(called) << c.name;
    EXPECT_EQ(manager.GetString(L"IDS_PLAIN"), L"") << c.name;
  }
}

TEST(LocalizationManagerLoadTest, ModuleLoaderRaisesItsNotLoadedText) {
  KeloTest::ScratchFolder empty;
  try {
    Translator::TranslatorDllModule module(empty.Path());
    ADD_FAILURE() << "nothing raised";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), (empty.Path() / "libTranslator.so").string() + " - not loaded!");
  }
}

TEST(LocalizationManagerLoadTest, StartUpWithoutModuleReportsBadInitialisation) {
  // No module lies beside the test program, so the process-wide manager cannot start.
  std::wstring shownText, shownCaption;
  int shown = 0;
  EXPECT_FALSE(Common::StartLocalization(RootKey::CurrentUser, [&](std::wstring_view text, std::wstring_view caption) {
    shownText = text;
    shownCaption = caption;
    ++shown;
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownText, L"PDF localization system bad initialized.");
  EXPECT_EQ(shownCaption, L"Kelo PDF 5");
}

TEST_F(LocalizationManagerTest, NothingSavedMeansEnglishAndSwitchingToEnglishDoesNothing) {
  EXPECT_EQ(manager_.GetCurrentLanguage(), 0);
  EXPECT_EQ(manager_.GetCurrentLanguageName(), L"English");
  int calls = 0;
  auto connection = manager_.ConnectLanguageChanged([&] { ++calls; });
  manager_.SetLanguageChangedCallback([&] { ++calls; });
  manager_.SetLanguage(0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(SavedLanguage());
}

TEST_F(LocalizationManagerTest, SavedValueOfAnotherTypeReadsAsEnglish) {
  SettingsKey()->SetString(Common::Settings::Keys::Language, L"2");
  EXPECT_EQ(manager_.GetCurrentLanguage(), 0);
  EXPECT_EQ(manager_.GetCurrentLanguageName(), L"English");
}

TEST_F(LocalizationManagerTest, SwitchingSavesNotifiesEachListenerOnceThenTheCallback) {
  std::vector<std::string> calls;
  auto first = manager_.ConnectLanguageChanged([&] { calls.push_back("first"); });
  auto second = manager_.ConnectLanguageChanged([&] { calls.push_back("second"); });
  manager_.SetLanguageChangedCallback([&] { calls.push_back("callback"); });

  manager_.SetLanguage(2);
  EXPECT_EQ(SavedLanguage(), 2u);
  EXPECT_EQ(manager_.GetCurrentLanguage(), 2);
  EXPECT_EQ(manager_.GetCurrentLanguageName(), L"German");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "callback"}));
  EXPECT_EQ(manager_.GetString(L"IDS_PLAIN"), L"de:Plain text");

  // The same language again, and a language without a table, change nothing.
  calls.clear();
  manager_.SetLanguage(2);
  manager_.SetLanguage(8);
  manager_.SetLanguage(-1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(SavedLanguage(), 2u);
  EXPECT_EQ(manager_.GetString(L"IDS_PLAIN"), L"de:Plain text");

  // A repeated notification reaches everyone without a change.
  second.disconnect();
  manager_.NotifyLanguageChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "callback"}));
}

TEST_F(LocalizationManagerTest, SavedLanguageAppliesToTheTranslator) {
  SettingsKey()->SetUInt(Common::Settings::Keys::Language, 1);
  EXPECT_EQ(manager_.GetString(L"IDS_PLAIN"), L"Plain text");
  manager_.ApplySavedLanguage();
  EXPECT_EQ(manager_.GetString(L"IDS_PLAIN"), L"fr:Plain text");
  EXPECT_EQ(manager_.GetLanguageCode(5), L"ja");
  EXPECT_EQ(manager_.GetLanguageCode(8), L"zh");
}

// With no language stored, the first start takes the desktop's: LC_ALL before LC_MESSAGES before
// LANG, English for a language without tables; the choice is stored, and a stored one wins.
TEST_F(LocalizationManagerTest, TheFirstStartTakesTheLanguageOfTheLocale) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    std::optional<std::uint32_t> stored;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"", "", "de_DE.UTF-8", std::nullopt, 2},
      {"", "", "ru_RU.UTF-8", std::nullopt, 6},
      {"", "", "pt_BR", std::nullopt, 7},
      {"", "ja_JP.UTF-8", "de_DE.UTF-8", std::nullopt, 5},
      {"fr_FR.UTF-8@euro", "ja_JP.UTF-8", "de_DE.UTF-8", std::nullopt, 1},
      {"", "", "C.UTF-8", std::nullopt, 0},
      {"", "", "nl_NL.UTF-8", std::nullopt, 0},
      {"", "", "", std::nullopt, 0},
      {"", "", "de_DE.UTF-8", 3u, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all) + "|" + c.messages + "|" + c.lang);
    KeloTest::TempStoreHome home;
    if (c.stored) SettingsKey()->SetUInt(Common::Settings::Keys::Language, *c.stored);
    const KeloTest::ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    manager_.ApplySavedLanguage();
    EXPECT_EQ(SavedLanguage(), c.expected);
    EXPECT_EQ(manager_.GetCurrentLanguage(), static_cast<int>(c.expected));
  }
}

TEST_F(LocalizationManagerTest, PromptAndShortTextSplitOnTheFirstLineBreak) {
  struct Case {
    const wchar_t* key;
    const wchar_t* whole;
    const wchar_t* prompt;
    const wchar_t* shortText;
  };
  const Case cases[] = {
      {L"IDS_PROMPT", L"Prompt part\nShort part\nmore", L"Prompt part", L"Short part\nmore"},
      {L"IDS_PLAIN", L"Plain text", L"Plain text", L"Plain text"},
      {L"IDS_TRAILING", L"Prompt only\n", L"Prompt only", L""},
      {L"IDS_MISSING", L"", L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager_.GetString(c.key), c.whole);
    EXPECT_EQ(manager_.LoadString(c.key), c.shortText);
  }
  EXPECT_EQ(manager_.GetStringById(7), L"Seven prompt\nSeven");
  EXPECT_EQ(manager_.LoadPromptById(7), L"Seven prompt");
  EXPECT_EQ(manager_.LoadStringById(7), L"Seven");
}

TEST(LocalizationManagerFormatTest, ExtraArgumentsAreNoError) {
  EXPECT_EQ((LocalizationManager::MakeFormat(L"Page %1%") % 3 % L"unused").str(), L"Page 3");
  EXPECT_THROW((LocalizationManager::MakeFormat(L"%1% of %2%") % 3).str(), boost::io::too_few_args);
}

TEST(ToUpperForLanguageTest, UpperCasesWithTheDefaultLocaleWhenTheLanguageHasNone) {
  for (int language : {-1, 0, 2, 9}) {
    std::wstring text = L"Home tab 1";
    Common::ToUpperForLanguage(text, language);
    EXPECT_EQ(text, L"HOME TAB 1") << language;
  }
}

}  // namespace
}  // namespace localization_manager_test
