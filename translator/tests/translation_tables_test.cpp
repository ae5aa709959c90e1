// The translation tables as committed: every key the program looks up, by name or by number, is in
// the English table, every other table holds exactly the English keys with the same line breaks, and
// each is well-formed XML.

#include <gtest/gtest.h>

#include <algorithm>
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

bool IsNumber(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The index just past the bracket that closes the one at `open` ('(' or '{'); npos when it stays open.
std::size_t PastClosing(const std::string& text, std::size_t open) {
  const char opening = text[open];
  const char closing = opening == '(' ? ')' : '}';
  int depth = 0;
  for (std::size_t at = open; at < text.size(); ++at) {
    // Comments and literals: their brackets do not count.
    if (text.compare(at, 2, "//") == 0) {
      at = text.find('\n', at);
      if (at == std::string::npos) break;
      continue;
    }
    if (text.compare(at, 2, "/*") == 0) {
      at = text.find("*/", at + 2);
      if (at == std::string::npos) break;
      ++at;
      continue;
    }
    if (text[at] == '"' || text[at] == '\'') {
      // A literal: its brackets do not count.
      const char quote = text[at];
      for (++at; at < text.size() && text[at] != quote; ++at)
        if (text[at] == '\\') ++at;
      continue;
    }
    if (text[at] == opening) ++depth;
    if (text[at] == closing && --depth == 0) return at + 1;
  }
  return std::string::npos;
}

// The comma-separated parts of a bracketed list, trimmed, with the brackets inside each kept whole.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  const auto flush = [&] {
    const auto first = part.find_first_not_of(" \t\r\n");
    const auto last = part.find_last_not_of(" \t\r\n");
    parts.push_back(first == std::string::npos ? std::string() : part.substr(first, last - first + 1));
    part.clear();
  };
  for (std::size_t at = 0; at < list.size(); ++at) {
    const char c = list[at];
    if (c == '"') {
      const std::size_t end = list.find('"', at + 1);
      part += list.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
      if (end == std::string::npos) break;
      at = end;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') --depth;
    if (c == ',' && depth == 0) {
      flush();
      continue;
    }
    part += c;
  }
  flush();
  return parts;
}

// The named integer constants of one source: "constexpr int kName = 123, kOther = 4;" and the
// numbered entries of its enumerations.
Constants ConstantsOf(const std::string& text) {
  static const std::regex declaration(R"(constexpr\s+int\s+([^;]*);)");
  static const std::regex enumeration(R"(\benum\s+(?:class\s+)?\w*\s*(?::\s*[\w:]+\s*)?\{([^}]*)\})");
  // A value is a number or a command id's name, which the look-up resolves through the ids' header.
  static const std::regex definition(R"((\w+)\s*=\s*(\d+|CommandId::\w+)\b)");
  Constants constants;
  for (const std::regex* pattern : {&declaration, &enumeration}) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it) {
      const std::string list = (*it)[1].str();
      for (auto one = std::sregex_iterator(list.begin(), list.end(), definition); one != std::sregex_iterator();
           ++one) {
        constants[(*one)[1].str()].insert((*one)[2].str());
      }
    }
  }
  return constants;
}

// Look-ups by number: each name with the positions of its arguments that carry a text id.
using Lookups = std::map<std::string, std::set<std::size_t>>;

struct Call {
  std::string name;
  std::vector<std::string> arguments;
};

// Every call of a look-up in `text`, with its arguments.
std::vector<Call> CallsOf(const std::string& text, const Lookups& lookups) {
  static const std::regex callee(R"(\b(\w+)\s*\()");
  std::vector<Call> calls;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), callee); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    if (!lookups.count(name)) continue;
    const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
    const std::size_t end = PastClosing(text, open);
    if (end == std::string::npos) continue;
    calls.push_back({name, SplitList(text.substr(open + 1, end - open - 2))});
  }
  return calls;
}

// The argument a call passes: a number or a name (its qualification dropped, except that of the
// command ids' names, which only their header defines); empty for anything else.
std::string PlainArgument(const std::string& argument) {
  static const std::regex plain(R"((?:\w+::)*?((?:CommandId::)?\w+))");
  std::smatch match;
  return std::regex_match(argument, match, plain) ? match[1].str() : std::string();
}

// The functions of one source that hand an int parameter on to a look-up, added to `lookups`
// with that parameter's position; true when one was added.
bool AddForwardingFunctions(const std::string& text, Lookups& lookups) {
  static const std::regex head(R"(\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?\{)");
  static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return"};
  bool grew = false;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    if (keywords.count(name)) continue;
    const std::vector<std::string> parameters = SplitList((*it)[2].str());
    std::map<std::string, std::size_t> intParameters;
    static const std::regex intParameter(R"((?:const\s+)?int\s+(\w+)(?:\s*=.*)?)");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      std::smatch match;
      if (std::regex_match(parameters[i], match, intParameter)) intParameters[match[1].str()] = i;
    }
    if (intParameters.empty()) continue;
    const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
    const std::size_t end = PastClosing(text, open);
    if (end == std::string::npos) continue;
    for (const Call& call : CallsOf(text.substr(open, end - open), lookups)) {
      for (const std::size_t position : lookups.at(call.name)) {
        if (position >= call.arguments.size()) continue;
        const auto found = intParameters.find(PlainArgument(call.arguments[position]));
        if (found != intParameters.end() && lookups[name].insert(found->second).second) grew = true;
      }
    }
  }
  return grew;
}

// Decimal text ids that the program looks up by number, each with a source that uses it, in the
// sources of main/ and common/:
// - the argument of a look-up by number, written as a number, as a named integer constant or
//   enumerator (the source's own, its header's, else any source's), or, inside a loop over a list of them, as
//   the loop's variable. Look-ups are the localisation manager's calls by number, DialogTextById, every lambda of
//   an int that returns one of them, under the name it is stored as (the frame hands them to the
//   panes and the status bar as text callbacks), and within a source every function that hands an
//   int parameter on to a look-up (the context menus' item builders), at that parameter's place;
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
  // A source's own header: the constants of its class.
  std::map<fs::path, std::size_t> byPath;
  for (std::size_t i = 0; i < sources.size(); ++i) byPath[sources[i].path] = i;
  // The command ids are named in their declaration, one row each, and a name of it is written
  // qualified.
  static const std::string commandIdPrefix = "CommandId::";
  Constants commandIds;
  {
    const std::string declaration = KeloTest::ReadFile(fs::path(KELO_SOURCE_DIR) / "main" / "command" / "commands.def");
    static const std::regex row(
        R"(\bKELO_(?:COMMAND|COMMAND_GROUP|COMMAND_GROUP_ID|RIBBON_CONTROL)\(\s*(\w+)\s*,\s*(\d+))");
    for (auto it = std::sregex_iterator(declaration.begin(), declaration.end(), row); it != std::sregex_iterator();
         ++it)
      commandIds[(*it)[1].str()].insert((*it)[2].str());
  }
  const auto resolve = [&](std::size_t i, const std::string& name) -> std::set<std::string> {
    if (IsNumber(name)) return {name};
    if (name.rfind(commandIdPrefix, 0) == 0) {
      const auto found = commandIds.find(name.substr(commandIdPrefix.size()));
      return found == commandIds.end() ? std::set<std::string>{} : found->second;
    }
    const Constants* scope = &global;
    const auto header = byPath.find(fs::path(sources[i].path).replace_extension(".h"));
    if (local[i].count(name))
      scope = &local[i];
    else if (header != byPath.end() && local[header->second].count(name))
      scope = &local[header->second];
    const auto found = scope->find(name);
    if (found == scope->end()) return {};
    std::set<std::string> values;
    for (const std::string& value : found->second) {
      if (value.rfind(commandIdPrefix, 0) != 0) {
        values.insert(value);
        continue;
      }
      const auto id = commandIds.find(value.substr(commandIdPrefix.size()));
      if (id != commandIds.end()) values.insert(id->second.begin(), id->second.end());
    }
    return values;
  };
  Lookups lookups = {{"GetStringById", {0}}, {"LoadStringById", {0}}, {"LoadPromptById", {0}}, {"DialogTextById", {0}}};
  static const std::regex lambda(R"((\w+)\s*=\s*\[[^\]]*\]\s*\(int\s+\w+\)[^{;]*\{([^}]*)\})");
  for (bool grew = true; grew;) {
    grew = false;
    for (const SourceFile& source : sources) {
      for (auto it = std::sregex_iterator(source.text.begin(), source.text.end(), lambda); it != std::sregex_iterator();
           ++it) {
        const std::string name = (*it)[1].str();
        const std::string body = (*it)[2].str();
        if (lookups.count(name)) continue;
        if (!CallsOf(body, lookups).empty()) {
          lookups[name] = {0};
          grew = true;
        }
      }
    }
  }
  static const std::regex paneTitle(R"(\{\s*k\w+\s*,\s*(\d+|CommandId::\w+)\s*,\s*Side::)");
  static const std::regex menu(R"(AddMenu\(\s*[\w:]+\s*,\s*(\d+|CommandId::\w+)\s*,\s*\{([\w:,\s]*)\}\s*\))");
  static const std::regex menuCaption(R"(SetCaptionLabel\(\s*(\d+|CommandId::\w+))");
  static const std::regex number(R"(\d+|CommandId::\w+)");

  std::map<std::string, fs::path> keys;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string& text = sources[i].text;
    const auto add = [&](const std::string& key) { keys.emplace(key, sources[i].path); };
    Lookups own = lookups;
    while (AddForwardingFunctions(text, own)) {}
    const auto addCalls = [&](const std::string& part, const std::string& variable,
                              const std::set<std::string>& values) {
      for (const Call& call : CallsOf(part, own)) {
        for (const std::size_t position : own.at(call.name)) {
          if (position >= call.arguments.size()) continue;
          const std::string argument = PlainArgument(call.arguments[position]);
          for (const std::string& value : argument == variable ? values : resolve(i, argument)) add(value);
        }
      }
    };
    addCalls(text, {}, {});
    // Inside a loop over a list of constants its variable stands for each of them.
    static const std::regex loop(R"(for\s*\(\s*(?:const\s+)?int\s+(\w+)\s*:\s*\{([^}]*)\}\s*\))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), loop); it != std::sregex_iterator(); ++it) {
      std::set<std::string> values;
      for (const std::string& item : SplitList((*it)[2].str())) {
        const std::set<std::string> resolved = resolve(i, PlainArgument(item));
        values.insert(resolved.begin(), resolved.end());
      }
      std::size_t begin = static_cast<std::size_t>(it->position(0) + it->length(0));
      begin = text.find_first_not_of(" \t\r\n", begin);
      if (begin == std::string::npos) continue;
      const std::size_t end = text[begin] == '{' ? PastClosing(text, begin) : text.find(';', begin);
      if (end == std::string::npos) continue;
      addCalls(text.substr(begin, end - begin), (*it)[1].str(), values);
    }
    const auto addResolved = [&](const std::string& id) {
      for (const std::string& value : resolve(i, id)) add(value);
    };
    for (const std::regex* pattern : {&paneTitle, &menuCaption}) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it) {
        addResolved((*it)[1].str());
      }
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), menu); it != std::sregex_iterator(); ++it) {
      addResolved((*it)[1].str());
      const std::string items = (*it)[2].str();
      for (auto item = std::sregex_iterator(items.begin(), items.end(), number); item != std::sregex_iterator();
           ++item) {
        addResolved(item->str());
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

// A number without a text shows as a blank menu row or caption, in any language.
TEST(TranslationTablesTest, EveryNumberTheCodeLooksUpHasATextInEveryTable) {
  const std::map<std::string, fs::path> used = NumericKeysUsedInCode();
  // One id of each way a number reaches a look-up: a literal, a constant of the same source, a
  // constant of a header, a text callback, the pane table, a menu caption and a menu item of the
  // status bar, and of the context menus an item, a keyed item, a caption taken from another
  // command, a colour submenu's selector and an item of a loop over page commands.
  for (const char* known : {"303", "57601", "2410", "57636", "60410", "8901", "2229", "2216", "2320", "2582", "2635",
                            "57637", "2338", "2612", "2741"}) {
    EXPECT_TRUE(used.count(known)) << known << " was not found in the code";
  }
  // The menu's paste item is captioned as Paste: its own number is not looked up.
  EXPECT_FALSE(used.count("2450"));
  for (const char* language : Languages) {
    const std::map<std::string, std::string> texts = TextsOf(language);
    for (const auto& [key, source] : used) {
      const auto found = texts.find(key);
      EXPECT_TRUE(found != texts.end() && !found->second.empty())
          << key << " (used in " << source.lexically_relative(KELO_SOURCE_DIR).string() << ") has no text in "
          << language << ".xml";
    }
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
