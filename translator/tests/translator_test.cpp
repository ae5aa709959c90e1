#include "translator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/intrusive.h"

extern "C" Translator::ITranslator* GetTranslator();

namespace translator_test {
namespace {

using namespace Translator;

const std::string Bom = "\xEF\xBB\xBF";

// English, French and German fixture tables; German lacks a key and French has an empty text.
const std::map<std::wstring, std::string>& Tables() {
  static const std::map<std::wstring, std::string> tables = {
      {L"en", Bom + "<root><string source=\"IDS_A\" target=\"Apple\"/><string source=\"IDS_B\" target=\"Bread\"/>"
                    "<string source=\"IDS_EMPTY\" target=\"\"/><string source=\"0\" target=\"zero\"/>"
                    "<string source=\"4294967295\" target=\"largest\"/></root>"},
      {L"fr", Bom + "<root><string source=\"IDS_A\" target=\"Pomme\"/><string source=\"IDS_B\" target=\"\"/></root>"},
      {L"de", Bom + "<root><string source=\"IDS_A\" target=\"Apfel\"/></root>"},
      {L"it", Bom + "<root>broken"},
  };
  return tables;
}

boost::intrusive_ptr<ITranslator> MakeTranslator() {
  return new Common::DerivedIntrusive<Translator::Translator>([](std::wstring_view name) {
    const auto found = Tables().find(std::wstring(name));
    if (found == Tables().end()) return std::span<const std::uint8_t>();
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(found->second.data()),
                                         found->second.size());
  });
}

TEST(TranslatorTest, LooksUpInTheActiveLanguageThenEnglish) {
  auto translator = MakeTranslator();
  EXPECT_EQ(translator->Translate(L"IDS_A"), L"Apple");
  ASSERT_TRUE(translator->SetLanguage(German));
  struct Case {
    LanguageEnum language;
    const wchar_t* key;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {German, L"IDS_A", L"Apfel"},  {German, L"IDS_B", L"Bread"},  // missing in German
      {German, L"IDS_MISSING", L""}, {French, L"IDS_A", L"Pomme"}, {French, L"IDS_B", L"Bread"},  // empty in French
      {French, L"IDS_EMPTY", L""},  // empty in English too
      {English, L"IDS_A", L"Apple"},
  };
  for (const Case& c : cases) {
    translator->SetLanguage(c.language);
    EXPECT_EQ(translator->Translate(std::wstring(c.key)), c.expected) << c.language << " " << c.key;
  }
}

TEST(TranslatorTest, SettingTheLanguageAnswersWhetherAnythingChanged) {
  auto translator = MakeTranslator();
  struct Case {
    LanguageEnum language;
    bool answer;
    const wchar_t* textOfA;  // shows which table is active afterwards
  };
  const Case steps[] = {
      {English, true, L"Apple"},  // English always answers true
      {French, true, L"Pomme"},
      {French, false, L"Pomme"},
      {Chinese, false, L"Pomme"},
      {static_cast<LanguageEnum>(9), false, L"Pomme"},
      {static_cast<LanguageEnum>(-1), false, L"Pomme"},
      {Italian, true, L"Apple"},  // its table does not load: English, and still true
      {Spanish, true, L"Apple"},  // no table at all in the fixture
      {English, true, L"Apple"},
  };
  for (const Case& step : steps) {
    EXPECT_EQ(translator->SetLanguage(step.language), step.answer) << step.language;
    EXPECT_EQ(translator->Translate(L"IDS_A"), step.textOfA) << step.language;
  }
}

TEST(TranslatorTest, NumbersAreLookedUpByTheirDecimalText) {
  auto translator = MakeTranslator();
  EXPECT_EQ(translator->Translate(0u), L"zero");
  EXPECT_EQ(translator->Translate(4294967295u), L"largest");
  EXPECT_EQ(translator->Translate(1u), L"");
}

TEST(TranslatorTest, LanguageCodesShareOneString) {
  auto translator = MakeTranslator();
  const wchar_t* const codes[] = {L"en", L"fr", L"de", L"es", L"it", L"ja", L"ru", L"pt", L"zh"};
  for (int language = First; language <= Last; ++language) {
    EXPECT_EQ(translator->GetLanguageCode(static_cast<LanguageEnum>(language)), codes[language]);
  }
  EXPECT_EQ(translator->GetLanguageCodeUnchecked(static_cast<LanguageEnum>(-1)), L"en");
  EXPECT_EQ(translator->GetLanguageCodeUnchecked(static_cast<LanguageEnum>(9)), L"en");
  // Out of range from a faulty caller does not end the process either.
  EXPECT_EQ(translator->GetLanguageCode(static_cast<LanguageEnum>(42)), L"en");
  const std::wstring& first = translator->GetLanguageCode(German);
  translator->GetLanguageCode(Russian);
  EXPECT_EQ(first, L"ru");
}

TEST(TranslatorTest, ExportGivesIndependentEnglishTranslators) {
  boost::intrusive_ptr<ITranslator> first(GetTranslator(), false);
  boost::intrusive_ptr<ITranslator> second(GetTranslator(), false);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Translate(L"IDS_CONTINUE"), L"Continue");
  EXPECT_TRUE(first->SetLanguage(German));
  EXPECT_EQ(first->Translate(L"IDS_CONTINUE"), L"Weiter");
  EXPECT_EQ(first->Translate(2759u), L"Zoll");
  EXPECT_EQ(second->Translate(L"IDS_CONTINUE"), L"Continue");
}

}  // namespace
}  // namespace translator_test
