// The form samples' field trees as qpdf's form report and pdftk's field dump read them: every
// terminal field's full name, type, flags, value and widget count, before and after a save that
// rewrites every field; each page's widgets are the very objects their fields hold.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/tests/form_documents.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace acro_form_samples_oracle_test {
namespace {

// The common form in which both readings are compared: CollectOurs fills it from the fields in
// memory, Qpdfs from qpdf's report. Equality covers all four members, so a lost or doubled widget
// fails the comparison even when type, flags and value agree.
struct Row {
  std::string type;
  std::uint32_t flags = 0;
  std::string value;  // qpdf's form: "/Name" or "u:text"; empty for none
  int widgets = 0;

  bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints the rows of a failed
// comparison with it.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.type << " " << row.flags << " '" << row.value << "' " << row.widgets << "}";
}

using Rows = std::map<std::string, Row>;

const char* TypeName(std::int32_t kind) {
  switch (kind) {
    case FormField::kButton: return "/Btn";
    case FormField::kText: return "/Tx";
    case FormField::kChoice: return "/Ch";
    case FormField::kSignature: return "/Sig";
    default: return "";
  }
}

// Walks down to the fields without kids; a field with kids returns before it makes a row, so a
// name that only groups others is not listed. Rows are keyed by full name, so of two terminal
// fields with one name the later replaces the earlier.
void CollectOurs(const FormField& field, Rows& rows) {
  const auto kids = field.GetKids();
  for (const auto& kid : kids) CollectOurs(*kid, rows);
  if (!kids.empty()) return;
  Row row{TypeName(field.GetKind()), field.GetFlags(), {}, static_cast<int>(field.GetWidgets().size())};
  // A button is compared by its state name, since its value can be an export text from Opt while
  // qpdf reports the name in V.
  if (const auto* button = dynamic_cast<const ButtonFormField*>(&field)) {
    if (!button->GetStateName().empty()) row.value = "/" + button->GetStateName();
  } else if (!field.GetValue().empty()) {
    row.value = "u:" + Common::WideToUtf8(field.GetValue());
  }
  rows[Common::WideToUtf8(field.GetFullName())] = row;
}

Rows Ours(Core::Document& document) {
  Rows rows;
  for (const auto& field : FormTest::FormOf(document).GetFields()) CollectOurs(*field, rows);
  return rows;
}

// qpdf lists one entry per widget, with the type, flags and value its field has or inherits.
Rows Qpdfs(const std::filesystem::path& pdf) {
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(report.QpdfSucceeded()) << report;
  Rows rows;
  if (!report.QpdfSucceeded()) return rows;
  const auto json = KeloTest::Json::parse(report.output);
  for (const auto& field : json["acroform"]["fields"]) {
    // The first widget of a field creates the row and the later ones find it again, so a radio
    // group with three widgets gives three entries but one row with widgets at 3.
    Row& row = rows[field["fullname"].get<std::string>()];
    row.type = field["fieldtype"].get<std::string>();
    row.flags = field["fieldflags"].get<std::uint32_t>();
    const auto& value = field["value"];
    // An empty text counts as no value, as in CollectOurs; a value that is no string leaves the
    // row's value empty too.
    if (value.is_string() && value.get<std::string>() != "u:") row.value = value.get<std::string>();
    ++row.widgets;
  }
  return rows;
}

// pdftk's field dump: name -> (flags, value).
std::map<std::string, std::pair<std::uint32_t, std::string>> Pdftks(const std::filesystem::path& pdf) {
  const auto dump = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  EXPECT_TRUE(dump.Succeeded()) << dump;
  std::map<std::string, std::pair<std::uint32_t, std::string>> fields;
  std::istringstream lines(dump.output);
  std::string line, name;
  while (std::getline(lines, line)) {
    // The name holds for the flag and value lines that follow, until the next name line. The
    // prefix has to stand at the start of the line and includes the colon and space, 11
    // characters. Of a value that spans several lines only the first is kept.
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    if (line.rfind("FieldFlags: ", 0) == 0)
      fields[name].first = static_cast<std::uint32_t>(std::stoul(line.substr(12)));
    if (line.rfind("FieldValue: ", 0) == 0) fields[name].second = line.substr(12);
  }
  return fields;
}

void ExpectSameAsTools(Core::Document& document, const std::filesystem::path& pdf) {
  const Rows ours = Ours(document);
  EXPECT_EQ(ours, Qpdfs(pdf)) << pdf;
  const auto pdftk = Pdftks(pdf);
  // Equal counts, together with the lookup of each of our names below, mean that both sides have
  // the same set of names.
  ASSERT_EQ(pdftk.size(), ours.size()) << pdf;
  for (const auto& [name, row] : ours) {
    ASSERT_TRUE(pdftk.count(name)) << name;
    EXPECT_EQ(pdftk.at(name).first, row.flags) << name;
    // pdftk shows a name's bytes and a string's text alike.
    const std::string value = row.value.empty() ? "" : row.value.substr(row.value[0] == '/' ? 1 : 2);
    // By now "/Yes" has become "Yes" and "u:Ada" has become "Ada", the bare text of pdftk's dump.
    EXPECT_EQ(pdftk.at(name).second, value) << name;
  }
}

// Every widget a page holds is bound to a field that holds the same object.
void ExpectPagesShareWidgets(Core::Document& document) {
  for (int index = 0; index < document.GetPageCount(); ++index) {
    for (const auto& annotation : AnnotationTest::ManagerOf(document, index).GetWidgets()) {
      auto widget = std::dynamic_pointer_cast<WidgetAnnotation>(annotation);
      ASSERT_TRUE(widget);
      auto field = std::dynamic_pointer_cast<FormField>(widget->GetField());
      ASSERT_TRUE(field) << "page " << index << " has a widget without a field";
      ASSERT_TRUE(widget->GetReference());
      // Shared pointers compare by address, so a second widget object read from the same
      // dictionary would fail here.
      EXPECT_EQ(field->FindWidget(widget->GetReference()->GetNumber()), widget);
    }
  }
}

void MarkAll(FormField& field) {
  field.SetModified(true);
  for (const auto& kid : field.GetKids()) MarkAll(*kid);
}

class AcroFormSamplesOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AcroFormSamplesOracleTest, FieldsMatchQpdfAndPdftkBeforeAndAfterSave) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftk");
  const auto sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  Rows before;
  {
    auto document = FormTest::Open(sample);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    ASSERT_FALSE(FormTest::FormOf(*document).GetFields().empty());
    ExpectSameAsTools(*document, sample);
    ExpectPagesShareWidgets(*document);
    // Kept beyond this block to be compared with the reopened file. The tools alone would not
    // notice a value the save changed, because they and our reader would then agree on the changed
    // file.
    before = Ours(*document);
    // Every field is written again from memory.
    for (const auto& field : FormTest::FormOf(*document).GetFields()) MarkAll(*field);
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  auto reopened = FormTest::Open(saved);
  ASSERT_TRUE(reopened);
  FormTest::LoadAllAnnotations(*reopened);
  ExpectSameAsTools(*reopened, saved);
  ExpectPagesShareWidgets(*reopened);
  EXPECT_EQ(Ours(*reopened), before);
}

INSTANTIATE_TEST_SUITE_P(Samples, AcroFormSamplesOracleTest,
                         ::testing::Values("form-text-js-incremental.pdf", "form-text-js-qdf.pdf",
                                           "form-checkbox.pdf"));

}  // namespace
}  // namespace acro_form_samples_oracle_test
}  // namespace Core
