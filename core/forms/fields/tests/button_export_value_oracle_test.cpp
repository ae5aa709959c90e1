// Check boxes and radio buttons with export values in Opt: the field's value is the Opt text of
// the widget that is on, while V and AS keep the appearance state's name, as qpdf reads the saved
// file; pdftk reads the same export values. Pages loaded or not, the widgets are found by their place in Kids.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace button_export_value_oracle_test {
namespace {

using KeloTest::Json;

// A radio group whose widgets' states are 0 and 1 and whose Opt names them Red and Blue, and a
// check box merged with its widget, state 0, exported as "I agree".
std::string Fixture() {
  return FormTest::FormFile(
      "/Fields [5 0 R 6 0 R]", "7 0 R 8 0 R 6 0 R",
      {{5, "<< /T (colour) /FT /Btn /Ff 49152 /V /Off /Opt [(Red) (Blue)] /Kids [7 0 R 8 0 R] >>"},
       {6, FormTest::CheckWidget("0", "/T (agree) /FT /Btn /V /Off /AS /Off /Opt [(I agree)]")},
       {7, FormTest::CheckWidget("0", "/Parent 5 0 R /AS /Off")},
       {8, FormTest::CheckWidget("1", "/Parent 5 0 R /AS /Off")},
       {99, FormTest::kAppearance}});
}

TEST(ButtonExportValueOracleTest, OptTextsAreTheValuesAndStateNamesStayInTheFile) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  struct Case {
    const char* name;
    bool pagesLoaded;
    const wchar_t* colour;  // what is given to the fields
    const wchar_t* agree;
    const char* colourState;  // V after the save
    const char* agreeState;
    const wchar_t* colourValue;  // the value read back
    const wchar_t* agreeValue;
  };
  const Case cases[] = {
      {"export values, pages loaded", true, L"Blue", L"I agree", "/1", "/0", L"Blue", L"I agree"},
      {"export values, no page loaded", false, L"Blue", L"I agree", "/1", "/0", L"Blue", L"I agree"},
      // Form data from a tool that writes state names.
      {"state names", true, L"0", L"0", "/0", "/0", L"Red", L"I agree"},
      {"neither", false, L"Green", L"Off", "/Green", "/Off", L"Green", L"Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    const auto saved = folder / "out.pdf";
    {
      auto document = FormTest::OpenBytes(folder / "in.pdf", Fixture());
      ASSERT_TRUE(document);
      if (c.pagesLoaded) FormTest::LoadAllAnnotations(*document);
      AcroForm& form = FormTest::FormOf(*document);
      auto colour = std::dynamic_pointer_cast<ButtonFormField>(form.FindField(L"colour"));
      auto agree = std::dynamic_pointer_cast<ButtonFormField>(form.FindField(L"agree"));
      ASSERT_TRUE(colour && agree);
      EXPECT_EQ(colour->GetValue(), L"Off");
      colour->SetValue(c.colour, nullptr);
      agree->SetValue(c.agree, nullptr);
      EXPECT_EQ(colour->GetValue(), c.colourValue);
      EXPECT_EQ(agree->GetValue(), c.agreeValue);
      ASSERT_TRUE(AnnotationTest::Save(*document, saved));
    }
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));

    const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", saved.string()});
    ASSERT_TRUE(report.QpdfSucceeded()) << report;
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> states;
    const Json parsed = Json::parse(report.output);
    for (const auto& entry : parsed["acroform"]["fields"]) {
      const std::string name = entry["fullname"].get<std::string>();
      values[name] = entry["value"].is_string() ? entry["value"].get<std::string>() : "(none)";
      states[name].push_back(entry["annotation"].value("appearancestate", ""));
    }
    EXPECT_EQ(values["colour"], c.colourState);
    EXPECT_EQ(values["agree"], c.agreeState);
    const bool blue = std::string(c.colourState) == "/1";
    const bool red = std::string(c.colourState) == "/0";
    EXPECT_EQ(states["colour"], (std::vector<std::string>{red ? "/0" : "/Off", blue ? "/1" : "/Off"}));
    EXPECT_EQ(states["agree"], std::vector<std::string>{c.agreeState});

    const auto pdftk = KeloTest::RunTool("pdftk", {saved.string(), "dump_data_fields_utf8"});
    ASSERT_TRUE(pdftk.Succeeded()) << pdftk;
    std::map<std::string, std::string> shown;
    std::istringstream lines(pdftk.output);
    std::string line, name;
    while (std::getline(lines, line)) {
      if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
      if (line.rfind("FieldValue: ", 0) == 0) shown[name] = line.substr(12);
    }
    // pdftk gives the export value too.
    EXPECT_EQ(shown["colour"], Common::WideToUtf8(c.colourValue)) << pdftk.output;
    EXPECT_EQ(shown["agree"], Common::WideToUtf8(c.agreeValue)) << pdftk.output;

    // Read again from the file: the Opt text of the widget that is on.
    auto reopened = FormTest::Open(saved);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(FormTest::FormOf(*reopened).FindField(L"colour")->GetValue(), c.colourValue);
    EXPECT_EQ(FormTest::FormOf(*reopened).FindField(L"agree")->GetValue(), c.agreeValue);
  }
}

}  // namespace
}  // namespace button_export_value_oracle_test
}  // namespace Core
