// The translation tables as committed: every key the program looks up is in the English table,
// every other table holds exactly the English keys, and each is well-formed XML.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "language_presenter.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace translation_tables_test {
namespace {

namespace fs = std::filesystem;

const char* const Languages[] = {"en", "fr", "de", "es", "it", "ja", "ru", "pt"};

fs::path TablePath(const std::string& language) { return fs::path(KELO_TRANSLATOR_TABLES_DIR) / (language + ".xml"); }

// The keys of a stored table in order, read with a pattern of its own rather than the module's parser.
std::vector<std::string> KeysOf(const std::string& language) {
  const std::string text = KeloTest::ReadFile(TablePath(language));
  static const std::regex entry("<string source=\"([^\"]*)\" target=\"[^\"]*\"/>");
  std::vector<std::string> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
    keys.push_back((*it)[1].str());
  }
  return keys;
}

// String literals that name user-interface texts, in every source of the program (not its tests,
// fuzz targets or benchmarks).
std::set<std::string> KeysUsedInCode() {
  static const std::regex key("\"((?:IDS|IDC|IDD|IDF|IDI|ID)_[A-Z0-9_]+)\"");
  std::set<std::string> keys;
  const fs::path root = KELO_SOURCE_DIR;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    if (it->is_directory() &&
        (name == "tests" || name.starts_with("build") || name.starts_with(".") || name == "fuzz" || name == "bench")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = path.extension().string();
    if (extension != ".cpp" && extension != ".h" && extension != ".c") continue;
    const std::string text = KeloTest::ReadFile(path);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), key); match != std::sregex_iterator(); ++match) {
      keys.insert((*match)[1].str());
    }
  }
  return keys;
}

TEST(TranslationTablesTest, EveryKeyTheCodeUsesIsInTheEnglishTable) {
  const std::vector<std::string> english = KeysOf("en");
  const std::set<std::string> table(english.begin(), english.end());
  const std::set<std::string> used = KeysUsedInCode();
  EXPECT_FALSE(used.empty());
  for (const std::string& key : used) EXPECT_TRUE(table.count(key)) << key << " is missing in en.xml";
}

TEST(TranslationTablesTest, EveryTableHoldsExactlyTheEnglishKeys) {
  const std::vector<std::string> english = KeysOf("en");
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(std::set<std::string>(english.begin(), english.end()).size(), english.size()) << "a key repeats in en.xml";
  for (const char* language : Languages) {
    const std::string stored = KeloTest::ReadFile(TablePath(language));
    EXPECT_TRUE(stored.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")) << language;
    EXPECT_EQ(KeysOf(language), english) << language;
    if (std::string(language) != "en") {
      EXPECT_NE(stored.find("the project's own translation"), std::string::npos) << language;
    }
    // The module reads every entry: no repeated key cut the table short.
    const Translator::Detail::LanguagePresenter table(
        std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
    EXPECT_EQ(table.Size(), english.size()) << language;
  }
}

TEST(TranslationTablesOracleTest, XmllintAcceptsEveryTable) {
  KELO_REQUIRE_TOOL("xmllint");
  for (const char* language : Languages) {
    const KeloTest::ToolResult result = KeloTest::RunTool("xmllint", {"--noout", TablePath(language).string()});
    EXPECT_TRUE(result.Succeeded()) << language << ": " << result;
  }
}

TEST(LocalizationModuleTest, ManagerLoadsTheModuleAndFallsBackToEnglish) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager manager;
  ASSERT_TRUE(manager.Initialize(Platform::Registry::RootKey::CurrentUser, KELO_TRANSLATOR_MODULE_DIR))
      << manager.InitializeError();
  EXPECT_EQ(manager.GetString(L"IDS_CONTINUE"), L"Continue");
  manager.SetLanguage(2);
  EXPECT_EQ(manager.GetCurrentLanguage(), 2);
  EXPECT_EQ(manager.GetString(L"IDS_CONTINUE"), L"Weiter");
  EXPECT_EQ(manager.GetStringById(2759), L"Zoll");
  EXPECT_EQ(manager.LoadString(L"ID_FILE_SAVE_AS"), L"Speichern unter");
  EXPECT_EQ(manager.GetString(L"IDS_NOT_A_KEY"), L"");
  EXPECT_EQ(manager.GetLanguageCode(2), L"de");
}

}  // namespace
}  // namespace translation_tables_test
