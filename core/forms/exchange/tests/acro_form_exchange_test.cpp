// The form's data going out as FDF and as a submission query, and coming in from FDF: which fields
// take part, how names and values are encoded, and what an empty required field does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/tests/exchange_documents.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/text_form_field.h"

namespace Core {
namespace acro_form_exchange_test {
namespace {

using ExchangeTest::ByName;
using Value = FdfDocument::Value;

const std::vector<FieldReference> kWithoutRequired = {ByName(L"req")};

TEST(AcroFormExchangeTest, ExportTakesEveryValueFieldButNoExportAndSignatures) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  ExchangeTest::RecordedMessages messages;
  const auto fdf = fixture.Form().ExportFDF(kWithoutRequired, false, messages);
  ASSERT_TRUE(fdf);
  EXPECT_TRUE(messages.emptyRequired.empty());
  const std::vector<std::wstring> names = {L"a", L"b", L"p.q", L"p.r", L"four", L"Имя", L"x&y= z"};
  EXPECT_EQ(fdf->GetFieldNames(), names);
  EXPECT_EQ(fdf->GetValue(L"a"), Value::Text(L"x"));
  EXPECT_EQ(fdf->GetValue(L"b"), Value::Name(L"Yes"));
  EXPECT_EQ(fdf->GetValue(L"Имя"), Value::Text(L"é\U0001F600"));
  EXPECT_EQ(fdf->GetValue(L"x&y= z"), Value::Text(L"a&b=c d"));
}

TEST(AcroFormExchangeTest, SelectionsAndEmptyRequiredFields) {
  struct Case {
    const char* what;
    std::vector<FieldReference> fields;
    bool include;
    std::optional<std::string> query;
    std::vector<std::wstring> told;
  };
  const Case cases[] = {
      {"included by name, a parent with its kids", {ByName(L"p"), ByName(L"a")}, true, "a=x&p.q=1&p.r=2", {}},
      {"a kid alone", {ByName(L"p.r")}, true, "p.r=2", {}},
      {"flag 8 keeps a named field out all the same", {ByName(L"hidden"), ByName(L"hidden.k")}, true, "", {}},
      {"names and values percent-encoded as UTF-8",
       {ByName(L"x&y= z"), ByName(L"Имя")},
       true,
       "%D0%98%D0%BC%D1%8F=%C3%A9%F0%9F%98%80&x%26y%3D%20z=a%26b%3Dc%20d",
       {}},
      {"a required signature field does not stop it", {ByName(L"sig"), ByName(L"four")}, true, "four=shown", {}},
      {"excluded: every other field",
       {ByName(L"req"), ByName(L"p"), ByName(L"Имя"), ByName(L"x&y= z")},
       false,
       "a=x&b=Yes&four=shown",
       {}},
      {"an empty required field stops it and is named", {ByName(L"a"), ByName(L"req")}, true, std::nullopt, {L"req"}},
      {"no list, not including: every field, so the required one too", {}, false, std::nullopt, {L"req"}},
      {"no list, including: nothing", {}, true, "", {}},
  };
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  for (const Case& c : cases) {
    ExchangeTest::RecordedMessages queried, exported;
    EXPECT_EQ(fixture.Form().BuildSubmitQuery(c.fields, c.include, queried), c.query) << c.what;
    EXPECT_EQ(queried.emptyRequired, c.told) << c.what;
    const auto fdf = fixture.Form().ExportFDF(c.fields, c.include, exported);
    EXPECT_EQ(fdf != nullptr, c.query.has_value()) << c.what;
    EXPECT_EQ(exported.emptyRequired, c.told) << c.what;
  }
}

TEST(AcroFormExchangeTest, ImportSetsFieldsByFullNameAndPassesOverUnknownNames) {
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  const auto fdf = FdfDocument::Parse(
      "%FDF-1.2\n1 0 obj << /FDF << /Fields [<< /T (p) /Kids [<< /T (q) /V (new q) >>] >> "
      "<< /T (b) /V /Off >> << /T <FEFF0418043C044F> /V <FEFF0436> >> << /T (nobody) /V (lost) >> "
      "<< /T (p.nobody) /V (lost) >> << /T (sig) /V (forged) >> << /T (p) /V (parent) >>] >> >> endobj\n"
      "trailer << /Root 1 0 R >>");
  ASSERT_TRUE(fdf);
  AcroForm& form = fixture.Form();
  EXPECT_EQ(form.ImportFDF(*fdf), 3u);
  EXPECT_EQ(form.FindField(L"p.q")->GetValue(), L"new q");
  EXPECT_EQ(form.FindField(L"p.r")->GetValue(), L"2");
  EXPECT_EQ(form.FindField(L"b")->GetValue(), L"Off");
  EXPECT_EQ(form.FindField(L"Имя")->GetValue(), L"ж");
  EXPECT_FALSE(form.FindField(L"nobody"));
  EXPECT_TRUE(form.FindField(L"p.q")->IsModified());
  EXPECT_FALSE(form.FindField(L"a")->IsModified());
}

TEST(AcroFormExchangeTest, ExportedFileImportsIntoAFreshCopyOfTheForm) {
  ExchangeTest::FormFixture source, target;
  ASSERT_TRUE(source.document && target.document);
  auto text = std::dynamic_pointer_cast<TextFormField>(source.Form().FindField(L"a"));
  ASSERT_TRUE(text);
  text->SetValue(L"line one\r\nline (two) \\ é", nullptr);
  std::dynamic_pointer_cast<ButtonFormField>(source.Form().FindField(L"b"))->SetValue(L"Off", nullptr);
  ExchangeTest::RecordedMessages messages;
  const auto fdf = source.Form().ExportFDF(kWithoutRequired, false, messages);
  ASSERT_TRUE(fdf);
  const auto read = FdfDocument::Parse(fdf->Serialize());
  ASSERT_TRUE(read);
  EXPECT_EQ(target.Form().ImportFDF(*read), fdf->GetFields().size());
  EXPECT_EQ(target.Form().FindField(L"a")->GetValue(), L"line one\r\nline (two) \\ é");
  EXPECT_EQ(target.Form().FindField(L"b")->GetValue(), L"Off");
}

}  // namespace
}  // namespace acro_form_exchange_test
}  // namespace Core
