// A new form filled from the assistant's answers, saved and read back by qpdf, pdftk, pdftotext
// and pikepdf: the company and conference text, the two buttons with their scripts, the logo, the
// date, the order they are drawn in, and nothing left to undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "main/document/forms/fill_new_form.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace fill_new_form_oracle_test {
namespace {

using Documents::FormTemplateAnswers;
using KeloTest::Json;

struct NewForm : KeloTest::OpenDocument {
  NewForm() : KeloTest::OpenDocument(Core::EngineServices()) {}
};

// Serves both to open a form and, passed to FillNewForm, to find the button templates, so both
// kinds come from the same folder.
std::filesystem::path TemplatePath(const std::string& name) {
  return KeloTest::SourcePath("main/document/resources/Templates/" + name + ".template");
}

// Uses the same format and local time as the code under test, but is worked out separately from
// it.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16] = {};
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

// The fields that hold a value, by name.
std::map<std::string, std::string> PdftkValues(const std::filesystem::path& pdf) {
  const auto dumped = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  // A non-fatal check, since the fatal ones of gtest can only be used in functions that return
  // nothing.
  EXPECT_TRUE(dumped.Succeeded()) << dumped;
  std::map<std::string, std::string> values;
  std::istringstream lines(dumped.output);
  std::string name;
  for (std::string line; std::getline(lines, line);) {
    // pdftk puts this line between fields. Clearing the name keeps a value from being credited to
    // the field before it.
    if (line == "---") name.clear();
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    // The two prefixes are 11 and 12 characters long. A line no longer than its prefix is an empty
    // value, so such a field stays out of the map.
    if (!name.empty() && line.rfind("FieldValue: ", 0) == 0 && line.size() > 12) values[name] = line.substr(12);
  }
  return values;
}

// The first page's links: their Rect and the script of their action.
struct Link {
  std::vector<double> rect;
  std::string type, script;
};
// Goes through all objects of the file instead of the page's annotation list, so the result
// follows the object keys and not the places on the page. Callers that care about position have to
// sort.
std::vector<Link> Links(const std::filesystem::path& pdf) {
  const Json objects = KeloTest::QpdfObjectsReport(pdf);
  // Follows one reference: a string such as "12 0 R" is looked up as "obj:12 0 R" and replaced by
  // that object's value. Anything else is returned as it is, so an action written inline works
  // too.
  const auto resolved = [&](const Json& value) {
    return value.is_string() && objects.contains("obj:" + value.get<std::string>())
               ? objects["obj:" + value.get<std::string>()]["value"]
               : value;
  };
  std::vector<Link> links;
  for (const auto& [key, object] : objects.items()) {
    // Streams have no "value" in qpdf's report; they become null here and are skipped by the next
    // test.
    const Json& value = object.contains("value") ? object["value"] : Json();
    if (!value.is_object() || value.value("/Subtype", "") != "/Link") continue;
    Link link;
    for (const auto& number : value["/Rect"]) link.rect.push_back(number.get<double>());
    const Json action = resolved(value["/A"]);
    link.type = action.value("/S", "");
    link.script = action.value("/JS", "");
    links.push_back(link);
  }
  return links;
}

// The XObjects the first page's content draws, in order, each as its subtype and the x of the
// matrix it is drawn with, read by pikepdf.
std::vector<std::string> DrawnObjects(const std::filesystem::path& pdf) {
  // The script remembers the latest cm matrix and prints its x when a Do follows: "1 0 0 1 360 740
  // cm" before a form gives "/Form 360". Matrices are not multiplied together, so only the nearest
  // one counts. Text or a rectangle right after a matrix merely clears it; without one pending it
  // prints "content".
  const char* script = R"(
import sys, pikepdf
pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
matrix = None
for operands, operator in pikepdf.parse_content_stream(page):
    op = str(operator)
    if op == "cm":
        matrix = [float(x) for x in operands]
    elif op == "Do":
        xobject = page.Resources.XObject[str(operands[0])]
        print("%s %d" % (str(xobject.Subtype), round(matrix[4]) if matrix else 0))
        matrix = None
    elif op in ("Tj", "TJ", "re") and matrix is not None:
        matrix = None
    elif op in ("Tj", "TJ", "re"):
        print("content")
)";
  // With -c, the argument after the script text arrives as sys.argv[1].
  const Platform::ProgramResult run = Platform::RunProgram("/usr/bin/python3", {"-c", script, pdf.string()});
  EXPECT_EQ(run.exitStatus, 0) << run.errors << "\n(python3-pikepdf reads the content)";
  std::vector<std::string> drawn;
  std::istringstream lines(run.output);
  // Equal neighbours are kept once, so a long run of "content" lines takes a single place and the
  // indexes of the drawn objects stay predictable.
  for (std::string line; std::getline(lines, line);)
    if (drawn.empty() || drawn.back() != line) drawn.push_back(line);
  return drawn;
}

TEST(FillNewFormTest, CompanyLinesLeaveOutWhatIsEmpty) {
  struct Case {
    const char* name;
    FormTemplateAnswers answers;
    std::vector<std::wstring> lines;
  };
  // Starts from default answers and lets each case set just the fields it is about, so the others
  // are known to be empty.
  const auto answers = [](auto fill) {
    FormTemplateAnswers a;
    fill(a);
    return a;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"an address and a state without a city",
       answers([](FormTemplateAnswers& a) {
         a.address = L"1 Main St";
         a.state = L"OR";
       }),
       {L"1 Main St, OR"}},
      {"a zip without a country", answers([](FormTemplateAnswers& a) { a.zip = L"97201"; }), {L"97201"}},
      {"a country without a zip", answers([](FormTemplateAnswers& a) { a.country = L"Portugal"; }), {L"Portugal"}},
      {"a fax without a phone", answers([](FormTemplateAnswers& a) { a.fax = L"555"; }), {L"555"}},
      {"everything",
       answers([](FormTemplateAnswers& a) {
         a.companyName = L"Café Ltd";
         a.address = L"1 Main St";
         a.city = L"Porto";
         a.state = L"Norte";
         a.country = L"Portugal";
         a.zip = L"4000";
         a.phone = L"1";
         a.fax = L"2";
         a.website = L"example.org";
       }),
       {L"Café Ltd", L"1 Main St, Porto, Norte", L"Portugal, 4000", L"1, 2", L"example.org"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Documents::CompanyLines(c.answers), c.lines) << c.name;
}

TEST(FillNewFormTest, TheEmailAddressIsAScriptString) {
  EXPECT_EQ(Documents::EmailScript(L"forms@example.org"), L"this.mailDoc(true, 'forms@example.org');");
  // This address has a quote, a backslash and a sequence that would close the call. After
  // escaping, all of it stays inside the string, and the script's own ending still follows.
  EXPECT_EQ(Documents::EmailScript(L"o'neil\\x');alert(1);//"),
            L"this.mailDoc(true, 'o\\'neil\\\\x\\');alert(1);//');");
}

// Does the work in its constructor, where gtest's fatal checks cannot be used, so each test must
// check loaded first. The folder is declared before the path built from it, because members are
// initialized in that order.
struct Filled {
  KeloTest::ScratchFolder folder;
  std::filesystem::path saved = folder / "filled.pdf";
  NewForm document;
  bool loaded = false;
  // Differs from the -1 of an empty history, so a fill that never ran cannot pass for one with
  // nothing to undo.
  int undoable = -2;

  explicit Filled(const FormTemplateAnswers& answers, const std::string& form = "CheckRequest") {
    loaded = document.Load(TemplatePath(form));
    if (!loaded) return;
    Documents::FillNewForm(document, answers, &TemplatePath);
    // Read before saving, so it shows what the fill itself left behind.
    undoable = document.GetActionHistory().GetLast();
    Core::SaveContext context;
    EXPECT_EQ(document.Save(saved, false, context), 0u);
  }
};

TEST(FillNewFormOracleTest, EmptyAnswersFillOnlyTheDate) {
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  FormTemplateAnswers answers;
  // Both buttons are on by default, so they have to be switched off for the link check below to
  // find none.
  answers.addEmailButton = false;
  answers.addPrintButton = false;
  Filled s(answers);
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.undoable, -1) << "nothing to undo";
  const auto values = PdftkValues(s.saved);
  EXPECT_EQ(values.at("date"), Today());
  // With the date accounted for above, a size of one shows that the fill put no value in another
  // field.
  EXPECT_EQ(values.size(), 1u) << "no other field holds a value";
  EXPECT_TRUE(Links(s.saved).empty());
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", s.saved.string()});
  const Json report = Json::parse(listed.output, nullptr, false);
  bool found = false;
  for (const auto& field : report["acroform"]["fields"])
    if (field.value("fullname", "") == "date") {
      found = true;
      // In version 2 of its JSON, qpdf marks text strings with "u:", which tells them from names
      // such as "/Off".
      EXPECT_EQ(field.value("value", ""), "u:" + Today());
    }
  EXPECT_TRUE(found);
}

TEST(FillNewFormOracleTest, ButtonsLogoAndTextAreWrittenInTheirPlaces) {
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdftotext");
  // A 20 x 20 black square as the logo, drawn by pdftoppm.
  const KeloTest::ScratchFolder images;
  // At 72 dots per inch one point is one pixel, so the page of 20 by 20 points becomes an image of
  // 20 by 20 pixels.
  KeloTest::PdfBuilder square;
  square.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  square.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  square.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] /Contents 4 0 R >>");
  square.AddStream(4, "", "0 g 0 0 20 20 re f");
  square.AddXrefSection("/Size 5 /Root 1 0 R");
  KeloTest::WriteFile(images / "square.pdf", square.Bytes());
  // With -singlefile no page number is added to the name, so the picture is written as logo.png,
  // the name used below.
  const auto drawn = KeloTest::RunTool(
      "pdftoppm", {"-singlefile", "-png", "-r", "72", (images / "square.pdf").string(), (images / "logo").string()});
  ASSERT_TRUE(drawn.Succeeded()) << drawn;

  FormTemplateAnswers answers;
  answers.companyName = L"Café Ltd";
  answers.address = L"1 Main St";
  // The city is left empty on purpose: the text must then read "1 Main St, Norte", with a single
  // separator.
  answers.state = L"Norte";
  answers.conferenceName = L"Forms 2027";
  answers.returnEmail = L"o'neil@example.org";
  answers.logoPath = Platform::FromPath(images / "logo.png");
  Filled s(answers, "ConferenceRegistration");
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.undoable, -1) << "nothing to undo";
  EXPECT_EQ(PdftkValues(s.saved).at("date"), Today());

  std::vector<Link> links = Links(s.saved);
  ASSERT_EQ(links.size(), 2u);
  // Sorted by right edge, which puts the e-mail button (460) before the print button (570)
  // whatever their object numbers.
  std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.rect[2] < b.rect[2]; });
  for (const Link& link : links) {
    ASSERT_EQ(link.rect.size(), 4u);
    EXPECT_EQ(link.type, "/JavaScript");
    EXPECT_NEAR(link.rect[1], 740, 0.01);
    EXPECT_NEAR(link.rect[3] - link.rect[1], 22, 0.01) << "the button template's height";
  }
  EXPECT_NEAR(links[0].rect[2], 460, 0.01);
  EXPECT_NEAR(links[1].rect[2], 570, 0.01);
  EXPECT_EQ(links[0].script, "u:this.mailDoc(true, 'o\\'neil@example.org');");
  EXPECT_EQ(links[1].script, "u:this.print(true);");

  // The logo first, then the print button, then the e-mail button, then the template's content.
  const std::vector<std::string> order = DrawnObjects(s.saved);
  // Each picture was inserted at the front, so the drawing order is the reverse of the order of
  // the steps. The x values are the left edges: 43 for the logo, then 570 - 100 = 470 and 460 -
  // 100 = 360 for the buttons.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], "/Image 43");
  EXPECT_EQ(order[1], "/Form 470");
  EXPECT_EQ(order[2], "/Form 360");

  // The last argument sends the text to standard output instead of a file.
  const auto text = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", s.saved.string(), "-"});
  EXPECT_NE(text.output.find("Café Ltd"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("1 Main St, Norte"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Forms 2027"), std::string::npos) << text.output;
}

// The buttons keep their default of on, so the e-mail button is the first step to ask for a
// template. The lookup answers with an empty path, and the exception must come out of FillNewForm
// instead of the button being silently left out.
TEST(FillNewFormOracleTest, AMissingButtonTemplateStopsAtThatStep) {
  FormTemplateAnswers answers;
  answers.companyName = L"Kept";
  NewForm document;
  ASSERT_TRUE(document.Load(TemplatePath("Invoice")));
  EXPECT_THROW(Documents::FillNewForm(document, answers, [](const std::string&) { return std::filesystem::path(); }),
               std::runtime_error);
}

}  // namespace
}  // namespace fill_new_form_oracle_test
