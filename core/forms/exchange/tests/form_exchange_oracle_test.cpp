// Form data crossing over to pdftk and back: our FDF fills the blank form with pdftk's fill_form,
// and pdftk's generate_fdf of a filled form imports into ours, as pdftk's field dump and qpdf's
// form report read the saved files.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "common/text_conversion.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/tests/exchange_documents.h"
#include "testing/oracle_suite.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace form_exchange_oracle_test {
namespace {

using KeloTest::Json;
using Values = std::map<std::string, std::string>;

// pdftk's dump: the value of every field that shows one.
Values PdftkValues(const std::filesystem::path& pdf) {
  const auto dump = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  EXPECT_TRUE(dump.Succeeded()) << dump;
  Values shown;
  std::istringstream lines(dump.output);
  std::string line, name;
  while (std::getline(lines, line)) {
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    if (line.rfind("FieldValue: ", 0) == 0) shown[name] = line.substr(12);
  }
  return shown;
}

// qpdf's form report: each terminal field's value as qpdf writes it ("u:text", "/Name").
Values QpdfValues(const std::filesystem::path& pdf) {
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  Values values;
  if (!report.QpdfSucceeded()) return values;
  const Json json = Json::parse(report.output);
  for (const auto& entry : json["acroform"]["fields"]) {
    values[entry["fullname"].get<std::string>()] = entry["value"].is_string() ? entry["value"].get<std::string>() : "";
  }
  return values;
}

std::string Utf8(const std::wstring& text) { return Common::WideToUtf8(text); }

// The form file `blank` written as folder/blank.pdf and opened with its annotations, and the FDF
// text written as folder/values.fdf and imported into it; `taken` counts the fields it filled.
struct ImportedForm {
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::filesystem::path fdfPath;
  std::size_t taken = 0;
};

ImportedForm ImportInto(const std::filesystem::path& folder, const std::string& blank, const std::string& fdfText) {
  ImportedForm result;
  result.fdfPath = folder / "values.fdf";
  KeloTest::WriteFile(result.fdfPath, fdfText);
  result.document = FormTest::OpenBytes(folder / "blank.pdf", blank);
  if (!result.document) return result;
  FormTest::LoadAllAnnotations(*result.document);
  if (const auto fdf = FdfDocument::Open(result.fdfPath))
    result.taken = FormTest::FormOf(*result.document).ImportFDF(*fdf);
  return result;
}

TEST(FormExchangeOracleTest, OurFdfFillsTheBlankFormWithPdftk) {
  KELO_REQUIRE_TOOL("pdftk");
  ExchangeTest::FormFixture fixture;
  ASSERT_TRUE(fixture.document);
  ExchangeTest::RecordedMessages messages;
  const auto fdf = fixture.Form().ExportFDF({ExchangeTest::ByName(L"req")}, false, messages);
  ASSERT_TRUE(fdf);
  ASSERT_EQ(fdf->Save(fixture.folder / "ours.fdf"), Platform::Error::Success);

  // The blank form: every field back to its (absent) default.
  fixture.Form().ResetFields({}, false);
  const auto blank = fixture.folder / "blank.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*fixture.document, blank));
  const Values before = PdftkValues(blank);
  EXPECT_NE(before.count("a") ? before.at("a") : "", "x");

  const auto filled = fixture.folder / "filled.pdf";
  const auto fill = KeloTest::RunTool(
      "pdftk", {blank.string(), "fill_form", (fixture.folder / "ours.fdf").string(), "output", filled.string()});
  ASSERT_TRUE(fill.Succeeded()) << fill;
  const Values shown = PdftkValues(filled);
  const Values expected = {
      {"a", "x"},
      {"b", "Yes"},
      {"p.q", "1"},
      {"p.r", "2"},
      {"four", "shown"},
      {Utf8(L"Имя"), Utf8(L"é\U0001F600")},
      {"x&y= z", "a&b=c d"},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_TRUE(shown.count(name)) << name;
    if (shown.count(name)) {
      EXPECT_EQ(shown.at(name), value) << name;
    }
  }
  EXPECT_FALSE(shown.count("hidden.k")) << "flag 8 is not exported";
}

TEST(FormExchangeOracleTest, PdftkFdfImportsIntoOurForm) {
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  ExchangeTest::FormFixture source;
  ASSERT_TRUE(source.document);
  source.Form().FindField(L"a")->SetValue(L"from pdftk", nullptr);
  source.Form().FindField(L"b")->SetValue(L"Off", nullptr);
  source.Form().FindField(L"p.r")->SetValue(L"ж r", nullptr);
  source.Form().FindField(L"Имя")->SetValue(L"(ü)", nullptr);
  const auto changed = source.folder / "changed.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*source.document, changed));
  const auto generated = source.folder / "pdftk.fdf";
  const auto run = KeloTest::RunTool("pdftk", {changed.string(), "generate_fdf", "output", generated.string()});
  ASSERT_TRUE(run.Succeeded()) << run;

  ExchangeTest::FormFixture target;
  ASSERT_TRUE(target.document);
  const auto fdf = FdfDocument::Open(generated);
  ASSERT_TRUE(fdf);
  EXPECT_GE(target.Form().ImportFDF(*fdf), 6u);
  const auto imported = target.folder / "imported.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*target.document, imported));
  const Values values = QpdfValues(imported);
  const Values expected = {
      {"a", "u:from pdftk"}, {"b", "/Off"}, {"p.q", "u:1"}, {"p.r", "u:" + Utf8(L"ж r")}, {Utf8(L"Имя"), "u:(ü)"},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_TRUE(values.count(name)) << name;
    if (values.count(name)) {
      EXPECT_EQ(values.at(name), value) << name;
    }
  }
}

TEST(FormExchangeOracleTest, SampleFormsTakeBackTheirOwnPdftkFdf) {
  KELO_REQUIRE_TOOL("pdftk");
  KeloTest::ScratchFolder folder;
  for (const char* name : {"form-checkbox.pdf", "form-text-js-qdf.pdf"}) {
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    const auto generated = folder / (std::string(name) + ".fdf");
    const auto run = KeloTest::RunTool("pdftk", {sample.string(), "generate_fdf", "output", generated.string()});
    ASSERT_TRUE(run.Succeeded()) << run;
    const auto fdf = FdfDocument::Open(generated);
    ASSERT_TRUE(fdf) << name;
    auto document = FormTest::Open(sample);
    ASSERT_TRUE(document) << name;
    FormTest::LoadAllAnnotations(*document);
    for (const std::wstring& field : fdf->GetFieldNames())
      EXPECT_TRUE(FormTest::FormOf(*document).FindField(field)) << name << ": " << Utf8(field);
    EXPECT_EQ(FormTest::FormOf(*document).ImportFDF(*fdf), fdf->GetFields().size()) << name;
  }
}

// Partial names holding dots: a top-level "Name.First", kids "0.0" and "1.0" of "row", and a
// top-level "x.y" beside a field "x" with a kid "y". getField's lookup finds each, and pdftk's
// FDF of the filled form fills all of them into a blank copy.
TEST(FormExchangeOracleTest, DottedPartialNamesAreFoundAndFilled) {
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  const auto form = [](const std::string& first, const std::string& zero, const std::string& one) {
    return FormTest::FormFile("/Fields [5 0 R 6 0 R 9 0 R 10 0 R] /DA (/Helv 0 Tf 0 g)",
                              "5 0 R 7 0 R 8 0 R 9 0 R 11 0 R",
                              {{5, FormTest::Widget("/FT /Tx /T (Name.First) /V (" + first + ")")},
                               {6, "<< /FT /Tx /T (row) /Kids [7 0 R 8 0 R] >>"},
                               {7, FormTest::Widget("/Parent 6 0 R /T (0.0) /V (" + zero + ")")},
                               {8, FormTest::Widget("/Parent 6 0 R /T (1.0) /V (" + one + ")")},
                               {9, FormTest::Widget("/FT /Tx /T (x.y) /V (whole)")},
                               {10, "<< /FT /Tx /T (x) /Kids [11 0 R] >>"},
                               {11, FormTest::Widget("/Parent 10 0 R /T (y) /V (split)")}});
  };
  KeloTest::ScratchFolder folder;
  auto filledForm = FormTest::OpenBytes(folder / "filled.pdf", form("Ada", "zero", "one"));
  ASSERT_TRUE(filledForm);
  FormTest::LoadAllAnnotations(*filledForm);
  const struct {
    const wchar_t* name;
    const wchar_t* value;  // null: no field
  } lookups[] = {
      {L"Name.First", L"Ada"}, {L"row.0.0", L"zero"}, {L"row.1.0", L"one"},  {L"x.y", L"whole"},
      {L"row.0", nullptr},     {L"Name", nullptr},    {L"row.2.0", nullptr}, {L"row.0.0.", nullptr},
  };
  for (const auto& lookup : lookups) {
    const auto field = FormTest::FormOf(*filledForm).FindField(lookup.name);
    if (!lookup.value) {
      EXPECT_FALSE(field) << Utf8(lookup.name);
      continue;
    }
    ASSERT_TRUE(field) << Utf8(lookup.name);
    EXPECT_EQ(field->GetValue(), lookup.value) << Utf8(lookup.name);
  }

  const auto generated = folder / "pdftk.fdf";
  const auto run =
      KeloTest::RunTool("pdftk", {(folder / "filled.pdf").string(), "generate_fdf", "output", generated.string()});
  ASSERT_TRUE(run.Succeeded()) << run;
  const auto fdf = FdfDocument::Open(generated);
  ASSERT_TRUE(fdf);
  auto blank = FormTest::OpenBytes(folder / "blank.pdf", form("", "", ""));
  ASSERT_TRUE(blank);
  FormTest::LoadAllAnnotations(*blank);
  EXPECT_EQ(FormTest::FormOf(*blank).ImportFDF(*fdf), fdf->GetFields().size());
  const auto imported = folder / "imported.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*blank, imported));
  const Values values = QpdfValues(imported);
  for (const auto& [name, value] : Values{{"Name.First", "u:Ada"}, {"row.0.0", "u:zero"}, {"row.1.0", "u:one"}}) {
    EXPECT_TRUE(values.count(name)) << name;
    if (values.count(name)) {
      EXPECT_EQ(values.at(name), value) << name;
    }
  }
}

// MaxLen bounds the stored value: our FDF import stores what pdftk's fill_form stores from the same
// FDF, as qpdf reads both files, and the submitted query carries no more.
TEST(FormExchangeOracleTest, MaxLenBoundsTheStoredValueAsPdftkDoes) {
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  const std::string blank =
      FormTest::FormFile("/Fields [5 0 R 6 0 R 7 0 R 8 0 R] /DA (/Helv 0 Tf 0 g)", "5 0 R 6 0 R 7 0 R 8 0 R",
                         {{5, FormTest::Widget("/FT /Tx /T (max4) /MaxLen 4 /V ()")},
                          {6, FormTest::Widget("/FT /Tx /T (exact) /MaxLen 4 /V ()")},
                          {7, FormTest::Widget("/FT /Tx /T (short) /MaxLen 4 /V ()")},
                          {8, FormTest::Widget("/FT /Tx /T (free) /V ()")}});
  const std::string fdfText =
      "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [<< /T (max4) /V (abcdefgh) >> << /T (exact) /V (abcd) >>"
      " << /T (short) /V (ab) >> << /T (free) /V (abcdefgh) >>] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  KeloTest::ScratchFolder folder;
  ImportedForm imports = ImportInto(folder.Path(), blank, fdfText);
  ASSERT_TRUE(imports.document);
  const auto& fdfPath = imports.fdfPath;
  auto& ours = imports.document;
  AcroForm& form = FormTest::FormOf(*ours);
  EXPECT_EQ(imports.taken, 4u);
  ExchangeTest::RecordedMessages messages;
  const auto query = form.BuildSubmitQuery({}, false, messages);
  ASSERT_TRUE(query);
  EXPECT_EQ(*query, "max4=abcd&exact=abcd&short=ab&free=abcdefgh");
  const auto imported = folder / "ours.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*ours, imported));
  const auto theirs = folder / "pdftk.pdf";
  const auto fill = KeloTest::RunTool(
      "pdftk", {(folder / "blank.pdf").string(), "fill_form", fdfPath.string(), "output", theirs.string()});
  ASSERT_TRUE(fill.Succeeded()) << fill;
  const Values expected = QpdfValues(theirs);
  const Values values = QpdfValues(imported);
  for (const char* name : {"max4", "exact", "short", "free"}) {
    ASSERT_TRUE(expected.count(name)) << name;
    EXPECT_EQ(values.count(name) ? values.at(name) : "(none)", expected.at(name)) << name;
  }
  EXPECT_EQ(values.at("max4"), "u:abcd");

  // A character beyond the Basic Multilingual Plane counts once.
  const std::wstring clefs = L"\U0001D11E\U0001D11E\U0001D11E\U0001D11E\U0001D11E";
  EXPECT_EQ(form.FindField(L"max4")->BoundedValue(clefs), clefs.substr(0, 4));
}

// A list or combo box that may not be edited takes only its options from an FDF and from a script
// (pdftk stores any text); one that may be edited takes any text.
TEST(FormExchangeOracleTest, AChoiceThatMayNotBeEditedTakesOnlyItsOptions) {
  KELO_REQUIRE_TOOL("qpdf");
  const std::string options = "/Opt [[(e1) (One)] (two)] ";
  const std::string blank = FormTest::FormFile(
      "/Fields [5 0 R 6 0 R 7 0 R 8 0 R 9 0 R] /DA (/Helv 0 Tf 0 g)", "5 0 R 6 0 R 7 0 R 8 0 R 9 0 R",
      {{5, FormTest::Widget("/FT /Ch /T (list) " + options + "/V (two)")},
       {6, FormTest::Widget("/FT /Ch /T (combo) /Ff 131072 " + options + "/V (two)")},
       {7, FormTest::Widget("/FT /Ch /T (editable) /Ff 393216 " + options + "/V (two)")},
       {8, FormTest::Widget("/FT /Ch /T (bydisplay) " + options + "/V (two)")},
       {9, FormTest::Widget("/FT /Ch /T (byexport) " + options + "/V (two)")}});
  const std::string fdfText =
      "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [<< /T (list) /V (zzz) >> << /T (combo) /V (zzz) >>"
      " << /T (editable) /V (zzz) >> << /T (bydisplay) /V (One) >> << /T (byexport) /V (e1) >>] >> >>\nendobj\n"
      "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
  KeloTest::ScratchFolder folder;
  ImportedForm imports = ImportInto(folder.Path(), blank, fdfText);
  ASSERT_TRUE(imports.document);
  auto& ours = imports.document;
  AcroForm& form = FormTest::FormOf(*ours);
  EXPECT_EQ(imports.taken, 5u);
  const auto imported = folder / "ours.pdf";
  ASSERT_TRUE(AnnotationTest::Save(*ours, imported));
  const Values values = QpdfValues(imported);
  const Values expected = {
      {"list", "u:two"}, {"combo", "u:two"}, {"editable", "u:zzz"}, {"bydisplay", "u:e1"}, {"byexport", "u:e1"}};
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(values.count(name) ? values.at(name) : "(none)", value) << name;
  }
  // An empty text clears the choice.
  EXPECT_EQ(form.FindField(L"list")->BoundedValue(L""), L"");
}

}  // namespace
}  // namespace form_exchange_oracle_test
}  // namespace Core
