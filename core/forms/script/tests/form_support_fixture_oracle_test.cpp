// A form written with pikepdf whose fields call the form-support functions from their additional
// actions: entries committed through the event raiser show the values the fields ask for, the
// refused ones stay out, the average follows its fields, and qpdf reads the saved values back.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/text_conversion.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/tests/script_test_support.h"
#include "platform/child_process.h"
#include "testing/oracle_suite.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace JavaScript {
namespace form_support_fixture_oracle_test {
namespace {

// Fills in forms written by a python3 script and checks them twice: in memory through the event
// raiser, and after saving through qpdf's JSON. MakeFixture runs the given maker script and, when
// that fails, returns false with the reason, which the tests use to skip. Each test then opens the
// fixture, loads its annotations and builds a FormEventRaiser on an EngineDocumentScripts, both
// inside a block that ends before the document is saved. One test covers formatting, refusals and
// an average; the other covers the order of calculations, including one requested while another is
// running.
bool MakeFixture(const std::filesystem::path& pdf, std::string& why,
                 const char* maker = "core/forms/script/tests/make_form_support_fixture.py") {
  KeloTest::ExpectOracleSuite("python3 with pikepdf");
  const std::string script = KeloTest::SourcePath(maker).string();
  const auto run = Platform::RunProgram("/usr/bin/python3", {script, pdf.string()});
  // A program that could not be started and one that ended with a nonzero status are both
  // failures, and the fixture may not exist in either case.
  if (run.error != Platform::Error::Success || run.exitStatus != 0) {
    why = "python3 with pikepdf cannot write the fixture: " + run.errors;
    return false;
  }
  return true;
}

TEST(FormSupportFixtureOracleTest, CommittedEntriesShowAsTheFieldsAskAndSaveTheirValues) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;

  ScriptTest::EngineScope engine;
  ScriptTest::FakeAppHost app;
  ScriptTest::FakeHost host;
  host.document = FormTest::Open(fixture);
  ASSERT_TRUE(host.document);
  FormTest::LoadAllAnnotations(*host.document);
  Core::AcroForm& form = FormTest::FormOf(*host.document);
  {
    EngineDocumentScripts scripts(host);
    FormEventRaiser raiser(scripts, form);
    // Rows run in order on one form, and a field can appear twice. "neg" takes -3 first, so the
    // refused "3 apples" must leave (3.00) on show; "date" and "range" are refused while still
    // empty, so they show nothing until the next row. a, b and c come last and feed the average.
    const struct {
      const wchar_t* field;
      const wchar_t* typed;
      bool taken;
      const wchar_t* shown;
    } cases[] = {
        {L"num0", L"1234.5", true, L"1,234.50"},
        {L"num1", L"1234.5", true, L"1234.50"},
        {L"num2", L"1234,5", true, L"1.234,50"},
        {L"num3", L"1234.5", true, L"1234,50"},
        {L"neg", L"-3", true, L"(3.00)"},
        {L"neg", L"3 apples", false, L"(3.00)"},
        {L"pct", L"0.256", true, L"25.6%"},
        {L"date", L"3/4/21", false, L""},
        {L"date", L"3/4/2021", true, L"03/04/2021"},
        {L"short", L"3/4/49", true, L"3/4/49"},
        {L"time", L"13:05", true, L"1:05 pm"},
        {L"zip", L"12345", true, L"12345"},
        {L"zip4", L"12345-6789", true, L"12345-6789"},
        {L"phone", L"555.123.4567", true, L"(555) 123-4567"},
        {L"local", L"555 1234", true, L"555-1234"},
        {L"ssn", L"123 45 6789", true, L"123-45-6789"},
        {L"range", L"11", false, L""},
        {L"range", L"7", true, L"7"},
        {L"a", L"1", true, L"1"},
        {L"b", L"2", true, L"2"},
        {L"c", L"", true, L""},
    };
    for (const auto& c : cases) {
      const auto field = form.FindField(c.field);
      ASSERT_TRUE(field) << c.field;
      EXPECT_EQ(raiser.Commit(field, c.typed), c.taken) << c.field << " " << c.typed;
      // Checked after refusals too, where it must still show the value from before the entry.
      EXPECT_EQ(raiser.Display(field), c.shown) << c.field << " " << c.typed;
    }
    // No entry was made in "avg"; it follows from the commits of a, b and c. The empty c counts as
    // 0: (1 + 2 + 0) / 3 = 1.
    EXPECT_EQ(raiser.Display(form.FindField(L"avg")), L"1");
    // The field shows and stores two year digits; parsing with 'yy' puts 49 in the 2000s.
    EXPECT_EQ(scripts.RunScript(L"AFParseDateEx(getField('short').value, 'm/d/yy').getFullYear()").text, L"2049");
    // The three refusals at commit each said why.
    ASSERT_EQ(app.shown.size(), 3u);
    // Messages are in the order of the refusals: "3 apples", "3/4/21", then 11 for "range", so the
    // range message is at index 2.
    EXPECT_EQ(app.shown[2].message, L"Invalid value: must be greater than or equal to 0 and less than or equal to 10.");
  }
  ASSERT_TRUE(AnnotationTest::Save(*host.document, saved));

  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", saved.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  // A value emptied by the entry is saved as none.
  std::map<std::string, std::string> values;
  const KeloTest::Json parsed = KeloTest::Json::parse(report.output);
  // A field whose value is not a string in the JSON, such as null, is entered as empty text, so it
  // still appears in the map and can be compared.
  for (const auto& entry : parsed["acroform"]["fields"])
    values[entry["fullname"].get<std::string>()] = entry["value"].is_string() ? entry["value"].get<std::string>() : "";
  // Values are saved as entered, not as shown: "pct" keeps 0.256 although it displays 25.6%.
  // "num2" differs from its entry, because its decimal comma is stored as a point: 1234,5 becomes
  // 1234.5.
  const std::map<std::string, std::string> expected = {
      {"num0", "u:1234.5"},
      {"num1", "u:1234.5"},
      {"num2", "u:1234.5"},
      {"num3", "u:1234.5"},
      {"neg", "u:-3"},
      {"pct", "u:0.256"},
      {"date", "u:3/4/2021"},
      {"short", "u:3/4/49"},
      {"time", "u:13:05"},
      {"zip", "u:12345"},
      {"zip4", "u:12345-6789"},
      {"phone", "u:555.123.4567"},
      {"local", "u:555 1234"},
      {"ssn", "u:123 45 6789"},
      {"range", "u:7"},
      {"a", "u:1"},
      {"b", "u:2"},
      {"c", ""},
      {"avg", "u:1"},
  };
  // Comparing whole maps also catches a field that is missing or was not expected.
  EXPECT_EQ(values, expected);
}

TEST(FormSupportFixtureOracleTest, FieldsCalculateInTheFormsOrderAndACalculationAskedMeanwhileIsQueued) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "calculated.pdf";
  if (std::string why; !MakeFixture(fixture, why, "core/forms/script/tests/make_calculation_order_fixture.py"))
    GTEST_SKIP() << why;

  ScriptTest::EngineScope engine;
  ScriptTest::FakeAppHost app;
  ScriptTest::FakeHost host;
  host.document = FormTest::Open(fixture);
  ASSERT_TRUE(host.document);
  FormTest::LoadAllAnnotations(*host.document);
  Core::AcroForm& form = FormTest::FormOf(*host.document);
  {
    EngineDocumentScripts scripts(host);
    FormEventRaiser raiser(scripts, form);
    // B is listed before A: A sums the value B has just been given.
    ASSERT_TRUE(raiser.Commit(form.FindField(L"x"), L"5"));
    EXPECT_EQ(form.FindField(L"B")->GetValue(), L"5");
    EXPECT_EQ(form.FindField(L"A")->GetValue(), L"5");
    // N keeps its value through the calculation that changes B and A.
    EXPECT_EQ(form.FindField(L"N")->GetValue(), L"keep");
    // Each calculated field adds its letter to calcLog, so "BA" means that B ran before A and each
    // ran once.
    EXPECT_EQ(scripts.RunScript(L"calcLog").text, L"BA");

    // A calculation asked for while B's message box is up waits for the running one to end.
    scripts.RunScript(L"calcLog = ''; askOnce = true;");
    // Runs while the message box is up, which is in the middle of B's calculation, before A has
    // had its turn.
    app.whileShown = [&] { raiser.Calculate(); };
    ASSERT_TRUE(raiser.Commit(form.FindField(L"x"), L"7"));
    EXPECT_EQ(app.shown.size(), 1u);
    // Had the second calculation started inside the first, the letters would not form two whole
    // passes. "BABA" is the first pass carried through to A, then the queued one.
    EXPECT_EQ(scripts.RunScript(L"calcLog").text, L"BABA");
    EXPECT_EQ(form.FindField(L"A")->GetValue(), L"7");

    // A script's calculateNow runs the same order, and its event is its own again afterwards.
    app.whileShown = nullptr;
    // The results are read in the same script, so calculateNow has to finish before it returns.
    // The log is cleared before x is assigned, and a single "BA" shows that the assignment did not
    // calculate by itself.
    const ScriptResult asked = scripts.RunScript(
        L"calcLog = ''; getField('x').value = 9; var before = event; this.calculateNow(); "
        L"[getField('B').value, getField('A').value, calcLog, event === before].join()");
    EXPECT_EQ(asked.text, L"9,9,BA,true");
    // Set on the field directly, so B and A still hold 9 until the calculateNow below brings them
    // to 7; the saved values prove that it ran.
    form.FindField(L"x")->SetValue(L"7", nullptr);
    scripts.RunScript(L"calculateNow()");
  }
  ASSERT_TRUE(AnnotationTest::Save(*host.document, saved));

  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", saved.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  std::map<std::string, std::string> values;
  const KeloTest::Json parsed = KeloTest::Json::parse(report.output);
  for (const auto& entry : parsed["acroform"]["fields"])
    values[entry["fullname"].get<std::string>()] = entry["value"].is_string() ? entry["value"].get<std::string>() : "";
  const std::map<std::string, std::string> expected = {{"x", "u:7"}, {"B", "u:7"}, {"A", "u:7"}, {"N", "u:keep"}};
  EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace form_support_fixture_oracle_test
}  // namespace JavaScript
