// A form written by reportlab (make_form_fixture.py), filled through the fields and saved: qpdf's
// form report and object dump and pdftk's field dump read the new values, options and widget
// states, and the password field keeps its value out of the file.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/choice_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "core/forms/fields/text_form_field.h"
#include "platform/child_process.h"
#include "testing/oracle_suite.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace form_fill_oracle_test {
namespace {

using KeloTest::Json;

// The fixture, written by reportlab; empty with the reason in `why` when it cannot be made.
bool MakeFixture(const std::filesystem::path& pdf, std::string& why) {
  KeloTest::ExpectOracleSuite("python3 with reportlab");
  // Not through the tool lookup: PATH may lead to another interpreter without reportlab.
  const std::string script = KeloTest::SourcePath("core/forms/fields/tests/make_form_fixture.py").string();
  const auto run = Platform::RunProgram("/usr/bin/python3", {script, pdf.string()});
  // A launch that works is not enough: an interpreter without reportlab starts normally and then
  // fails inside the script, so the exit status counts too and the script's error output goes into
  // the reason.
  if (run.error != Platform::Error::Success || run.exitStatus != 0) {
    why = "python3-reportlab cannot write the fixture: " + run.errors;
    return false;
  }
  return true;
}

// Runs qpdf for one JSON key and parses its output. A failed run is recorded as a nonfatal failure
// and gives a null Json, so output from a failed run is never parsed.
Json Report(const std::filesystem::path& pdf, const std::string& key) {
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=" + key, pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  return report.QpdfSucceeded() ? Json::parse(report.output) : Json();
}

TEST(FormFillOracleTest, FilledValuesOptionsAndStatesReachTheFile) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  // GTEST_SKIP returns from the function it stands in, so it has to be here in the test body; that
  // is why the helper hands back a bool and a reason.
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  {
    // The open document lives only in this block, so the checks after it rest on the saved file
    // and not on state in memory.
    auto document = FormTest::Open(fixture);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    AcroForm& form = FormTest::FormOf(*document);
    // An ASSERT cannot be used in a lambda that returns a value. A missing field is reported here
    // by name and passed on as null, which the casts below keep as null.
    const auto field = [&](const wchar_t* name) {
      auto found = form.FindField(name);
      EXPECT_TRUE(found) << Common::WideToUtf8(name);
      return found;
    };
    auto radio = std::dynamic_pointer_cast<ButtonFormField>(field(L"radio"));
    auto combo = std::dynamic_pointer_cast<ChoiceFormField>(field(L"combo"));
    auto list = std::dynamic_pointer_cast<ChoiceFormField>(field(L"list"));
    auto check = std::dynamic_pointer_cast<ButtonFormField>(field(L"check"));
    auto text = std::dynamic_pointer_cast<TextFormField>(field(L"text"));
    auto secret = std::dynamic_pointer_cast<TextFormField>(field(L"secret"));
    // Stops on a field that is missing or of another class, since both leave a null pointer,
    // before anything is dereferenced.
    ASSERT_TRUE(radio && combo && list && check && text && secret);
    ASSERT_EQ(radio->GetWidgets().size(), 3u);
    ASSERT_EQ(check->GetWidgets().size(), 1u);

    radio->SetValue(L"second", nullptr);
    // The combo is set by its export value "b"; its widget is then expected to show the paired
    // display text "Bee".
    combo->SetValue(L"b", nullptr);
    list->SetValue(L"z", nullptr);
    // The on state is named by the widget itself, so the name is read from there and widened; the
    // saved file is expected to hold it as /Yes.
    check->SetValue(Common::Utf8ToWide(check->GetWidgets().front()->GetOnStateName()), nullptr);
    // A character outside ASCII, so that the text encoding is tested on the way out as well.
    text->SetValue(L"\u00e9", nullptr);
    secret->SetValue(L"hunter2", nullptr);

    // The widgets follow in memory: states, the combo's display text, the list's item.
    std::vector<std::string> states;
    for (const auto& widget : radio->GetWidgets()) states.push_back(widget->GetAppearanceStateName());
    EXPECT_EQ(states, (std::vector<std::string>{"Off", "second", "Off"}));
    EXPECT_EQ(combo->GetWidgets().front()->GetEditText(), L"Bee");
    // Items count from 0, so "z" at 2 is the third one.
    EXPECT_EQ(list->GetWidgets().front()->GetSelectedItem(), 2);
    // The password is still held in memory, so its absence from the file further down comes from
    // the writing and not from a lost value.
    EXPECT_EQ(secret->GetValue(), L"hunter2");
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  const Json acroform = Report(saved, "acroform");
  std::map<std::string, std::string> values;
  std::map<std::string, std::vector<std::string>> states;
  std::map<std::string, std::string> objects;
  // There is one entry per widget, not per field: radio comes up three times, so its states pile
  // up in order while its value and object are simply overwritten.
  for (const auto& entry : acroform["acroform"]["fields"]) {
    const std::string name = entry["fullname"].get<std::string>();
    // A value that is not a string becomes "(none)", which keeps get from throwing and stays
    // distinct from an empty string.
    values[name] = entry["value"].is_string() ? entry["value"].get<std::string>() : "(none)";
    states[name].push_back(entry["annotation"].value("appearancestate", ""));
    // A widget with a parent has its field entries in that parent, so the three radio widgets lead
    // to one object; a field merged with its widget has no parent and stands for itself.
    objects[name] =
        entry["parent"].is_string() ? entry["parent"].get<std::string>() : entry["object"].get<std::string>();
  }
  // In qpdf's JSON version 2 a name keeps its slash and a text string starts with "u:", so
  // "/second" is a name and "u:b" a string.
  EXPECT_EQ(values["radio"], "/second");
  EXPECT_EQ(states["radio"], (std::vector<std::string>{"/Off", "/second", "/Off"}));
  EXPECT_EQ(values["combo"], "u:b");
  EXPECT_EQ(values["list"], "u:z");
  EXPECT_EQ(values["check"], "/Yes");
  EXPECT_EQ(states["check"], std::vector<std::string>{"/Yes"});
  EXPECT_EQ(values["text"], "u:\u00e9");
  EXPECT_EQ(values["secret"], "(none)");

  // The field objects: the option pair, a list value without the old selection, no password value.
  const Json dump = Report(saved, "qpdf")["qpdf"][1];
  const Json& combo = dump["obj:" + objects["combo"]]["value"];
  EXPECT_EQ(combo["/Opt"], Json::parse(R"(["u:a", ["u:b", "u:Bee"], "u:c"])"));
  const Json& list = dump["obj:" + objects["list"]]["value"];
  EXPECT_FALSE(list.contains("/I")) << list;
  const Json& secret = dump["obj:" + objects["secret"]]["value"];
  EXPECT_FALSE(secret.contains("/V")) << secret;
  // Checking the type shows that the lookup reached the text field; a wrong object could lack V as
  // well.
  EXPECT_EQ(secret["/FT"], "/Tx");

  const auto pdftk = KeloTest::RunTool("pdftk", {saved.string(), "dump_data_fields_utf8"});
  ASSERT_TRUE(pdftk.Succeeded()) << pdftk;
  std::map<std::string, std::string> shown;
  std::istringstream lines(pdftk.output);
  std::string line, name;
  // pdftk prints a field's name ahead of its value, so each value is filed under the last name
  // read. The offsets 11 and 12 are the lengths of the two prefixes.
  while (std::getline(lines, line)) {
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    if (line.rfind("FieldValue: ", 0) == 0) shown[name] = line.substr(12);
  }
  EXPECT_EQ(shown["radio"], "second");
  EXPECT_EQ(shown["combo"], "b");
  EXPECT_EQ(shown["list"], "z");
  EXPECT_EQ(shown["check"], "Yes");
  EXPECT_EQ(shown["text"], "\u00e9");
  // Looked up with count because operator[] would insert an empty entry and hide the difference
  // between no value and an empty one.
  EXPECT_FALSE(shown.count("secret"));
}

}  // namespace
}  // namespace form_fill_oracle_test
}  // namespace Core
