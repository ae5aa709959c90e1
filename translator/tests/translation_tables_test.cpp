// The translation tables as committed: every key the program looks up, by name or by number, is in
// the English table, every other table holds exactly the English keys with the same line breaks, and
// each is well-formed XML.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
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

struct SourceFile {
  fs::path path;
  std::string text;
};

// Every source of the program under `top` (not its tests, fuzz targets or benchmarks).
std::vector<SourceFile> ProgramSources(const fs::path& top) {
  std::vector<SourceFile> sources;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    if (it->is_directory() &&
        (name == "tests" || name.starts_with("build") || name.starts_with(".") || name == "fuzz" || name == "bench")) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = path.extension().string();
    if (extension != ".cpp" && extension != ".h" && extension != ".c") continue;
    sources.push_back({path, KeloTest::ReadFile(path)});
  }
  return sources;
}

// The texts of a stored table by key, in their stored (escaped) form.
std::map<std::string, std::string> TextsOf(const std::string& language) {
  const std::string text = KeloTest::ReadFile(TablePath(language));
  static const std::regex entry("<string source=\"([^\"]*)\" target=\"([^\"]*)\"/>");
  std::map<std::string, std::string> texts;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
    texts[(*it)[1].str()] = (*it)[2].str();
  }
  return texts;
}

// String literals that name user-interface texts, in every source of the program.
std::set<std::string> KeysUsedInCode() {
  static const std::regex key("\"((?:IDS|IDC|IDD|IDF|IDI|ID)_[A-Z0-9_]+)\"");
  std::set<std::string> keys;
  for (const SourceFile& source : ProgramSources(KELO_SOURCE_DIR)) {
    for (auto match = std::sregex_iterator(source.text.begin(), source.text.end(), key);
         match != std::sregex_iterator(); ++match) {
      keys.insert((*match)[1].str());
    }
  }
  return keys;
}

using Constants = std::map<std::string, std::set<std::string>>;

// The named integer constants of one source ("constexpr int kName = 123, kOther = 4;").
Constants ConstantsOf(const std::string& text) {
  static const std::regex declaration(R"(constexpr\s+int\s+([^;]*);)");
  static const std::regex definition(R"((\w+)\s*=\s*(\d+)\b)");
  Constants constants;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1].str();
    for (auto one = std::sregex_iterator(list.begin(), list.end(), definition); one != std::sregex_iterator(); ++one) {
      constants[(*one)[1].str()].insert((*one)[2].str());
    }
  }
  return constants;
}

// Decimal text ids that the program looks up by number, each with a source that uses it, in the
// sources of main/ and common/:
// - the argument of a look-up by number, written as a number or as a named integer constant (the
//   source's own, else any source's). Look-ups are the localisation manager's calls by number,
//   DialogTextById, and every lambda of an int that returns one of them, under the name it is
//   stored as (the frame hands them to the panes and the status bar as text callbacks);
// - the ids that reach those callbacks through tables: the title column of the pane table and the
//   caption and items of the status bar's menus.
std::map<std::string, fs::path> NumericKeysUsedInCode() {
  std::vector<SourceFile> sources = ProgramSources(fs::path(KELO_SOURCE_DIR) / "main");
  for (SourceFile& source : ProgramSources(fs::path(KELO_SOURCE_DIR) / "common")) sources.push_back(std::move(source));
  std::vector<Constants> local;
  Constants global;
  for (const SourceFile& source : sources) {
    local.push_back(ConstantsOf(source.text));
    for (const auto& [name, values] : local.back()) global[name].insert(values.begin(), values.end());
  }

  std::set<std::string> lookups = {"GetStringById", "LoadStringById", "LoadPromptById", "DialogTextById"};
  static const std::regex lambda(R"((\w+)\s*=\s*\[[^\]]*\]\s*\(int\s+\w+\)[^{;]*\{([^}]*)\})");
  for (bool grew = true; grew;) {
    grew = false;
    for (const SourceFile& source : sources) {
      for (auto it = std::sregex_iterator(source.text.begin(), source.text.end(), lambda); it != std::sregex_iterator();
           ++it) {
        const std::string name = (*it)[1].str();
        const std::string body = (*it)[2].str();
        if (lookups.count(name)) continue;
        for (const std::string& lookup : lookups) {
          if (std::regex_search(body, std::regex(R"(\b)" + lookup + R"(\()"))) {
            lookups.insert(name);
            grew = true;
            break;
          }
        }
      }
    }
  }
  std::string names;
  for (const std::string& lookup : lookups) names += (names.empty() ? "" : "|") + lookup;
  const std::regex call(R"(\b(?:)" + names + R"()\(\s*(?:\w+::)*(\w+)\s*[,)])");
  static const std::regex paneTitle(R"(\{\s*k\w+\s*,\s*(\d+)\s*,\s*Side::)");
  static const std::regex menu(R"(AddMenu\(\s*\w+\s*,\s*(\d+)\s*,\s*\{([\d,\s]*)\}\s*\))");
  static const std::regex menuCaption(R"(SetCaptionLabel\(\s*(\d+))");
  static const std::regex number(R"(\d+)");

  std::map<std::string, fs::path> keys;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string& text = sources[i].text;
    const auto add = [&](const std::string& key) { keys.emplace(key, sources[i].path); };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      const std::string argument = (*it)[1].str();
      if (std::isdigit(static_cast<unsigned char>(argument[0]))) {
        add(argument);
        continue;
      }
      const Constants& scope = local[i].count(argument) ? local[i] : global;
      if (const auto found = scope.find(argument); found != scope.end()) {
        for (const std::string& value : found->second) add(value);
      }
    }
    for (const std::regex* pattern : {&paneTitle, &menuCaption}) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it) {
        add((*it)[1].str());
      }
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), menu); it != std::sregex_iterator(); ++it) {
      add((*it)[1].str());
      const std::string items = (*it)[2].str();
      for (auto item = std::sregex_iterator(items.begin(), items.end(), number); item != std::sregex_iterator();
           ++item) {
        add(item->str());
      }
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

TEST(TranslationTablesTest, EveryNumberTheCodeLooksUpIsInTheEnglishTable) {
  const std::vector<std::string> english = KeysOf("en");
  const std::set<std::string> table(english.begin(), english.end());
  const std::map<std::string, fs::path> used = NumericKeysUsedInCode();
  // One id of each way a number reaches a look-up: a literal, a constant of the same source, a
  // constant of a header, a text callback, the pane table, a menu caption and a menu item.
  for (const char* known : {"303", "57601", "2410", "57636", "60410", "8901", "2229", "2216", "2320"}) {
    EXPECT_TRUE(used.count(known)) << known << " was not found in the code";
  }
  for (const auto& [key, source] : used) {
    EXPECT_TRUE(table.count(key)) << key << " (used in " << source.lexically_relative(KELO_SOURCE_DIR).string()
                                  << ") is missing in en.xml";
  }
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

// Callers split a command text at its line break into a prompt and a short label, so a translation
// without the break would show its whole description as the label.
TEST(TranslationTablesTest, EveryTranslationHasTheLineBreaksOfTheEnglishText) {
  const auto breaks = [](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) ++count;
    return count;
  };
  const std::map<std::string, std::string> english = TextsOf("en");
  for (const char* language : Languages) {
    for (const auto& [key, text] : TextsOf(language)) {
      // A key missing in English is the other test's failure.
      const auto found = english.find(key);
      if (found == english.end()) continue;
      EXPECT_EQ(breaks(text), breaks(found->second)) << language << " " << key;
    }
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
  EXPECT_EQ(manager.LoadStringById(8901), L"Seitenminiaturen");
  EXPECT_EQ(manager.LoadStringById(2410), L"Berechtigungen sichern");
  EXPECT_EQ(manager.GetString(L"IDS_NOT_A_KEY"), L"");
  EXPECT_EQ(manager.GetLanguageCode(2), L"de");
}

}  // namespace
}  // namespace translation_tables_test
