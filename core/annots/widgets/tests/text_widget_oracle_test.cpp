// Text-field widgets of a reportlab form filled through the fields and saved: the file checks,
// the values and appearance states read back with qpdf, and the text that pdftotext and mutool
// find in the rebuilt appearances lies inside each widget (less its inset), a comb field's six
// digits in six equal cells and a password as asterisks only.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/widgets/tests/widget_documents.h"
#include "core/annots/widgets/tests/widget_fixture.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/system_font_table.h"
#include "core/forms/fields/text_form_field.h"
#include "platform/child_process.h"
#include "testing/oracle_suite.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/qpdf_report.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_widget_oracle_test {
namespace {

using KeloTest::Json;

using Box = WidgetTest::WidgetBox;
// The widgets' rectangles as the fixture script places them.
const std::map<std::string, Box> kBoxes = {
    {"text", {40, 760, 240, 784}},
    {"multi", {40, 680, 160, 720}},
    {"comb", {40, 580, 220, 610}},
    {"secret", {40, 520, 240, 544}},
};

// A false result leaves the reason in `why`, and the callers turn it into a skip, so a machine
// without the script's needs doesn't report a failure.
bool MakeFixture(const std::filesystem::path& pdf, std::string& why) {
  return WidgetTest::MakeFixture("make_widget_fixture.py", "python3 with reportlab", pdf, why);
}

// Eighty characters for a widget 120 wide and 40 high. The word "box" occurs only at the very end,
// so finding it in the drawn text would mean that the tail was shown as well.
const std::wstring kLong = L"the quick brown fox jumps over the lazy dog and keeps running far beyond its box";

TEST(TextWidgetOracleTest, FilledFieldsShowTheirValuesInsideTheirWidgets) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  {
    // The block limits the document's life: it is gone before the outside tools open the saved
    // file, so what they read comes from the disk alone.
    auto document = WidgetTest::Open(fixture);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    AcroForm& form = FormTest::FormOf(*document);
    const std::map<std::wstring, std::wstring> values = {
        {L"text", L"\u00e9t\u00e9"}, {L"multi", kLong}, {L"comb", L"123456"}, {L"secret", L"secret"}};
    for (const auto& [name, value] : values) {
      auto field = std::dynamic_pointer_cast<TextFormField>(form.FindField(name));
      ASSERT_TRUE(field) << Common::WideToUtf8(name);
      // Exactly one widget is required before front() is called, which is undefined on an empty
      // container.
      ASSERT_EQ(field->GetWidgets().size(), 1u);
      auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field->GetWidgets().front());
      ASSERT_TRUE(widget) << "a text field's widget draws its text";
      // Only the field is touched. The two checks after this show that the new value reached the
      // widget by itself and marked it as modified, with no call on the widget in between.
      field->SetValue(value, nullptr);
      EXPECT_EQ(widget->GetText(), value);
      EXPECT_TRUE(widget->IsModified());
    }
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  // Version 2 of qpdf's JSON writes a text string with the prefix "u:", so the value 123456 reads
  // back as "u:123456".
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", saved.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  std::map<std::string, std::string> values;
  const Json acroform = Json::parse(report.output);
  // A field's value may be something other than a string, such as null, and get<std::string>()
  // would throw on it. Such values are recorded as "(none)", which can't be mistaken for a string
  // of the file because it has no "u:" prefix.
  for (const auto& entry : acroform["acroform"]["fields"]) {
    values[entry["fullname"].get<std::string>()] =
        entry["value"].is_string() ? entry["value"].get<std::string>() : "(none)";
  }
  EXPECT_EQ(values["text"], "u:\u00e9t\u00e9");
  EXPECT_EQ(values["comb"], "u:123456");
  // The password isn't stored as a string value in the saved field, although its appearance still
  // shows one asterisk for each of its six letters, as checked below.
  EXPECT_EQ(values["secret"], "(none)");

  auto shown = WidgetTest::TextByWidget(saved, kBoxes);
  // Text outside all four boxes is collected under the empty key. The check uses contains()
  // because operator[] would itself create the key.
  EXPECT_FALSE(shown.contains("")) << "\"" << shown[""] << "\" lies outside every widget";
  EXPECT_EQ(shown["text"], "\u00e9t\u00e9");
  EXPECT_EQ(shown["secret"], "******");
  // pdftotext may put blanks between digits that stand apart, so digits and blanks are both
  // accepted here. Where the digits stand is measured by the next test.
  EXPECT_EQ(shown["comb"].find_first_not_of("123456 "), std::string::npos) << shown["comb"];
  // The long text shows its first lines and no more.
  EXPECT_EQ(shown["multi"].rfind("the quick", 0), 0u) << shown["multi"];
  // "box" is the last word of the long value, so its absence shows that the text was cut off at
  // the end and not merely wrapped into more lines.
  EXPECT_EQ(shown["multi"].find("box"), std::string::npos) << shown["multi"];
}

// The positions come from mutool's structured text, which gives a quad for each character. The
// test compares the horizontal centre of each digit with the centre computed for its cell.
TEST(TextWidgetOracleTest, CombDigitsSitInSixEqualCells) {
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "filled.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  {
    auto document = WidgetTest::Open(fixture);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    FormTest::FormOf(*document).FindField(L"comb")->SetValue(L"123456", nullptr);
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  const auto run = KeloTest::RunTool("mutool", {"draw", "-F", "stext", "-o", "-", saved.string()});
  ASSERT_TRUE(run.Succeeded()) << run;
  // Each character's quad: its centre falls in the middle of its cell, a sixth of the box less
  // its inset of 2 (border 1 and padding 1) on each side.
  const std::regex glyph(R"re(<char quad="([\d.]+) [\d.]+ ([\d.]+) [\d.]+ [^"]*" [^>]*c="(\d)")re");
  std::vector<double> centres;
  // Captures 1 and 2 are the x coordinates of the quad's first two corners, its left and right
  // ends, so half their sum is the centre. The matches keep the order of mutool's output, which
  // makes entry i the digit expected in cell i.
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), glyph); it != std::sregex_iterator(); ++it)
    centres.push_back((std::stod((*it)[1]) + std::stod((*it)[2])) / 2);
  // The loop below indexes six entries, so the count must stop the test when it differs.
  ASSERT_EQ(centres.size(), 6u) << run.output;
  // The comb box runs from 40 to 220, which is 180 wide. Without the inset 176 remain, or about
  // 29.33 for each cell.
  const double cell = (180.0 - 4.0) / 6.0;
  // Cells start at 40 + 2 = 42. The first centre is expected at 42 + 14.67 = 56.67 and the last at
  // 42 + 5.5 * 29.33 = 203.33, each within one unit.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(centres[i], 42 + cell * (i + 0.5), 1.0) << i;
}

// A font the form's resources lack: DR gets it, the widget's DA and appearance use it, and the
// saved file lists it embedded.
TEST(TextWidgetOracleTest, AFontTheFormLacksIsAddedToItsResources) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdffonts");
  KeloTest::ScratchFolder folder;
  const auto fixture = folder / "fixture.pdf";
  const auto saved = folder / "font.pdf";
  if (std::string why; !MakeFixture(fixture, why)) GTEST_SKIP() << why;
  // Declared outside the block because the saved file is searched for this resource name after the
  // document is gone.
  std::string name;
  {
    auto document = WidgetTest::Open(fixture);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    AcroForm& form = FormTest::FormOf(*document);
    // This one draws before DR changes: its copy of DR must be made again.
    auto multi = form.FindField(L"multi");
    multi->SetValue(L"before", nullptr);
    FontLookup lookup(*document->GetRepository(), &InstalledFonts().GetFonts());
    const std::shared_ptr<FontResource> font = lookup.GetSystemFont({"Liberation Sans", 1}, 0);
    if (!font) GTEST_SKIP() << "no installed Liberation Sans";
    auto field = form.FindField(L"text");
    ASSERT_TRUE(field);
    auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field->GetWidgets().front());
    ASSERT_TRUE(widget);
    // Read after the first widget has drawn and just before SetFont, so that the difference counts
    // nothing but the addition of this font.
    const std::uint64_t version = form.GetDefaultResourcesVersion();
    widget->SetFont(font);
    name = widget->GetFontName();
    // The version counts changes to DR. It must rise by one for a new font and stay put when a
    // font is added again, as the next checks show.
    EXPECT_EQ(form.GetDefaultResourcesVersion(), version + 1);
    // The same font again: the name it has, DR unchanged.
    EXPECT_EQ(form.AddDefaultFont(font), name);
    EXPECT_EQ(form.GetDefaultResourcesVersion(), version + 1);
    // Another widget gets the same name: DR holds the font once.
    auto other = std::dynamic_pointer_cast<TextWidgetAnnotation>(multi->GetWidgets().front());
    // This widget gets no new value after SetFont. Its appearance must therefore take up the font
    // without a later SetValue, which the loop below checks for both widgets.
    other->SetFont(font);
    EXPECT_EQ(other->GetFontName(), name);
    field->SetValue(L"Kelo \u00e9t\u00e9", nullptr);
    for (const auto& drawn : {widget, other}) {
      const auto phrases = WidgetTest::PhrasesOf(drawn->GetAppearanceDictionary().GetNormal());
      ASSERT_FALSE(phrases.empty());
      // Comparing shared pointers compares identity: the phrase has to use this very font object,
      // not an equal one loaded a second time.
      EXPECT_EQ(phrases.front()->GetTextState().font.GetFont(), font);
    }
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const KeloTest::QpdfReport report(saved);
  ASSERT_TRUE(report.Ok());
  // Resolve is applied at each level because a PDF value may be written in place or as a reference
  // to another object.
  const KeloTest::Json& acroform = report.Resolve(report.Catalog()["/AcroForm"]);
  const KeloTest::Json& fonts = report.Resolve(report.Resolve(acroform["/DR"])["/Font"]);
  // Names in qpdf's JSON keep their leading slash, while GetFontName() returns the name without
  // it.
  ASSERT_TRUE(fonts.contains("/" + name)) << fonts;
  EXPECT_TRUE(fonts.contains("/Helv")) << "the fonts DR had stay: " << fonts;
  // The entry must be a reference string here, not a dictionary written in place. That string
  // identifies the font object and is what the appearance's entries are compared with.
  const std::string added = fonts["/" + name].get<std::string>();
  // The appearance lists the same font object (under a name of its own resources).
  bool listed = false;
  for (const auto& annotation : report.Resolve(report.Resolve(report.Catalog()["/Pages"])["/Kids"][0])["/Annots"]) {
    const KeloTest::Json& widget = report.Resolve(annotation);
    // An annotation without /T yields the empty default and is passed over like one with another
    // name.
    if (widget.value("/T", "") != "u:text") continue;
    const KeloTest::Json& appearance = report.Resolve(report.Resolve(widget["/AP"])["/N"]);
    const KeloTest::Json& resources = report.Resolve(appearance["/Resources"]);
    // The values are compared and the keys ignored, since the appearance may list the same object
    // under a different name than DR does.
    for (const auto& [key, font] : report.Resolve(resources["/Font"]).items()) listed = listed || font == added;
  }
  EXPECT_TRUE(listed) << "the text widget's appearance lists " << added;
  EXPECT_EQ(WidgetTest::TextByWidget(saved, kBoxes)["text"], "Kelo \u00e9t\u00e9");
  const auto fontsRun = KeloTest::RunTool("pdffonts", {saved.string()});
  ASSERT_TRUE(fontsRun.Succeeded()) << fontsRun;
  // pdffonts marks a subset by six capitals and a plus sign before the name, as in
  // ABCDEF+LiberationSans. The two adjacent "yes" columns must follow on the same line.
  EXPECT_TRUE(std::regex_search(fontsRun.output, std::regex(R"([A-Z]{6}\+LiberationSans\S*\s.*\byes\s+yes\b)")))
      << fontsRun.output;
}

// A DA font that is a subset of its file's glyphs is replaced by the installed face of its family
// and style; a whole font, and a subset of a family not installed, are drawn as they are.
TEST(TextWidgetOracleTest, ASubsetDefaultAppearanceFontDrawsInTheInstalledFamily) {
  // The family name is checked as well as the pointer, so the name expected at the end of the test
  // is known to belong to an installed face.
  const SystemFontInfo* installed = InstalledFonts().Find("LiberationSans", 1);
  if (!installed || installed->FamilyName != "Liberation Sans") GTEST_SKIP() << "no installed Liberation Sans";
  // `replaced` tells whether the drawn font must be the installed face instead of the one in the
  // file.
  struct Case {
    const char* baseFont;
    bool replaced;
  };
  // The first two cases differ only in the six-letter tag before the plus sign, so the tag alone
  // decides between replacing the font and keeping it. The third has the tag but no installed
  // family to turn to.
  const Case cases[] = {{"ABCDEF+LiberationSans", true}, {"LiberationSans", false}, {"ABCDEF+NoSuchFamilyXyz", false}};
  std::string widths;
  // One width for each code from 32 to 126, 95 in all, to agree with the /FirstChar and /LastChar
  // of the font below.
  for (int code = 32; code <= 126; ++code) widths += "556 ";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.baseFont);
    KeloTest::ScratchFolder folder;
    const std::string descriptor = std::string("<< /Type /FontDescriptor /FontName /") + test.baseFont +
                                   " /Flags 32 /FontBBox [-200 -300 1200 1000] /ItalicAngle 0 /Ascent 905"
                                   " /Descent -212 /CapHeight 700 /StemV 80 >>";
    // The widget has no /DA of its own in the text given here, and the form's /DA names /Sub with
    // size 0, which in PDF asks for an automatic font size.
    const std::string bytes =
        FormTest::FormFile("/Fields [5 0 R] /DA (/Sub 0 Tf 0 g) /DR << /Font << /Sub 6 0 R >> >>", "5 0 R",
                           {{5, FormTest::Widget("/FT /Tx /T (a) /V (Hello)")},
                            {6, std::string("<< /Type /Font /Subtype /TrueType /BaseFont /") + test.baseFont +
                                    " /FirstChar 32 /LastChar 126 /Widths [" + widths +
                                    "] /Encoding /WinAnsiEncoding"
                                    " /FontDescriptor 7 0 R >>"},
                            {7, descriptor}});
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", bytes);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    auto widget =
        std::dynamic_pointer_cast<TextWidgetAnnotation>(FormTest::FormOf(*document).FindField(L"a")->GetFirstWidget());
    ASSERT_TRUE(widget);
    // The value is already in the file and no field is set, so the appearance has to be rebuilt
    // explicitly before its phrases are read.
    widget->UpdateAppearance();
    const auto phrases = WidgetTest::PhrasesOf(widget->GetAppearanceDictionary().GetNormal());
    ASSERT_FALSE(phrases.empty());
    const std::shared_ptr<FontResource> font = phrases.front()->GetTextState().font.GetFont();
    ASSERT_TRUE(font);
    // Only the third case expects a subset: it isn't replaced and its name has a plus sign. The
    // first is replaced by a whole installed face, and the second was whole from the start.
    EXPECT_EQ(font->IsSubset(), !test.replaced && std::string(test.baseFont).find('+') != std::string::npos);
    if (test.replaced) {
      EXPECT_EQ(font->GetFamily().name, "Liberation Sans");
    }
  }
}

// Characters outside a Helv field's WinAnsi encoding: each drawn in an installed face that has it,
// embedded as a subset, read back by pdftotext and mutool; filled, or already held by the file as
// UTF-16 and drawn anew.
TEST(TextWidgetOracleTest, CharactersTheDefaultFontLacksAreDrawnInAnInstalledFace) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdffonts");
  KELO_REQUIRE_TOOL("mutool");
  // `filled` picks the way in: through SetValue, or as a string already present in the file that
  // UpdateAppearance then draws.
  struct Case {
    const wchar_t* value;
    bool filled;
  };
  // The first value mixes letters that WinAnsi has with Cyrillic ones and two Han characters, so a
  // single value may need more than one font.
  const Case cases[] = {{L"\u041f\u0440\u0438\u0432\u0435\u0442, Zo\u00eb \u65e5\u672c", true},
                        {L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", true},
                        {L"\u03b2 sin(\u03b8) + \u03b1", true},
                        {L"\u03b2 sin(\u03b8) + \u03b1", false},
                        {L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", false}};
  // Line and page breaks depend on the tool, and pdftotext ends a page with a form feed, so both
  // sides are compared without blanks. Removing single bytes can't damage UTF-8, whose longer
  // sequences never contain ASCII bytes.
  const auto compact = [](std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
  };
  for (const Case& test : cases) {
    const std::string value = Common::WideToUtf8(test.value);
    SCOPED_TRACE(value + (test.filled ? " filled" : " stored"));
    KeloTest::ScratchFolder folder;
    std::string stored = "()";
    // The stored form is a hexadecimal string that opens with the byte order mark FEFF. U+03B2
    // followed by a space becomes <FEFF03B20020>.
    if (!test.filled) {
      stored = "<FEFF";
      char hex[8];
      for (const wchar_t c : std::wstring(test.value)) {
        // One unit of four digits per character is right only within the basic plane, where all
        // the values above lie. A character beyond it would need a surrogate pair.
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
        stored += hex;
      }
      stored += ">";
    }
    const std::string bytes = FormTest::FormFile(
        "/Fields [5 0 R] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
        {{5, "<< /Type /Annot /Subtype /Widget /Rect [5 80 195 110] /P 3 0 R /FT /Tx /T (a) /V " + stored + " >>"},
         {6, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}});
    const auto saved = folder / "out.pdf";
    {
      auto document = WidgetTest::OpenBytes(folder / "in.pdf", bytes);
      ASSERT_TRUE(document);
      FormTest::LoadAllAnnotations(*document);
      auto field = FormTest::FormOf(*document).FindField(L"a");
      ASSERT_TRUE(field);
      auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field->GetFirstWidget());
      ASSERT_TRUE(widget);
      if (test.filled) {
        field->SetValue(test.value, nullptr);
      } else {
        widget->UpdateAppearance();
      }
      const auto phrases = WidgetTest::PhrasesOf(widget->GetAppearanceDictionary().GetNormal());
      std::wstring drawn;
      // A change of font can split the value over several phrases, so the pieces are joined in
      // order before they are compared with the whole.
      for (const CPhrase* phrase : phrases) {
        drawn += phrase->GetText();
        for (const auto& c : phrase->GetChars()) EXPECT_NE(c.code, std::string(1, '\0')) << "a code the font lacks";
      }
      EXPECT_EQ(drawn, test.value);
      ASSERT_TRUE(AnnotationTest::Save(*document, saved));
    }
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto text = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
    ASSERT_TRUE(text.Succeeded()) << text;
    // Reading the text back shows that the codes of the subset font can be mapped to Unicode
    // again, not just that glyphs were drawn.
    EXPECT_EQ(compact(text.output), compact(value));
    const auto mutool = KeloTest::RunTool("mutool", {"draw", "-F", "txt", "-o", "-", saved.string()});
    ASSERT_TRUE(mutool.Succeeded()) << mutool;
    EXPECT_EQ(compact(mutool.output), compact(value));
    const auto fonts = KeloTest::RunTool("pdffonts", {saved.string()});
    ASSERT_TRUE(fonts.Succeeded()) << fonts;
    // The three "yes" columns of pdffonts stand for embedded, subset and having a ToUnicode map.
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"([A-Z]{6}\+\S+\s+CID TrueType.*\byes\s+yes\s+yes\b)")))
        << fonts.output;
  }
}

// Many fields filled with text the form's font lacks share one embedded fallback font: pdffonts
// lists one subset, qpdf checks the file, pdftotext reads every field and pdftoppm draws ink in
// each widget.
TEST(TextWidgetOracleTest, ManyFieldsShareOneFallbackFont) {
  for (const char* tool : {"qpdf", "pdftotext", "pdffonts", "pdftoppm"}) KELO_REQUIRE_TOOL(tool);
  constexpr int kFields = 12;
  // Objects 5 to 16 are the twelve widgets, and the font follows as 4 + 12 + 1 = 17. A change of
  // kFields moves the font's number with it.
  std::map<int, std::string> objects = {
      {4 + kFields + 1, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}};
  std::string fields, annots;
  for (int i = 0; i < kFields; ++i) {
    const int number = 5 + i;
    // The widgets are 13 high and start 15 apart, which leaves gaps of 2. The last one spans 173
    // to 186 and still fits on the page of 200.
    const int bottom = 8 + 15 * i;
    objects[number] = "<< /Type /Annot /Subtype /Widget /Rect [5 " + std::to_string(bottom) + " 195 " +
                      std::to_string(bottom + 13) + "] /P 3 0 R /FT /Tx /T (f" + std::to_string(i) + ") >>";
    // The same list of references serves as the form's /Fields and the page's annotations, since
    // each object is both field and widget.
    annots += std::to_string(number) + " 0 R ";
  }
  const std::string font = std::to_string(4 + kFields + 1);
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "out.pdf";
  {
    auto document = WidgetTest::OpenBytes(
        folder / "in.pdf",
        FormTest::FormFile("/Fields [" + annots + "] /DA (/Helv 9 Tf 0 g) /DR << /Font << /Helv " + font + " 0 R >> >>",
                           annots, objects));
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    for (int i = 0; i < kFields; ++i) {
      auto field = FormTest::FormOf(*document).FindField(L"f" + std::to_wstring(i));
      ASSERT_TRUE(field);
      // Each field shares the six Cyrillic letters and ends in its own number, so the fallback
      // font is asked for again by every field.
      field->SetValue(L"\u041f\u0440\u0438\u0432\u0435\u0442 " + std::to_wstring(i), nullptr);
    }
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto fonts = KeloTest::RunTool("pdffonts", {saved.string()});
  ASSERT_TRUE(fonts.Succeeded()) << fonts;
  const std::regex embedded(R"([A-Z]{6}\+\S+\s+CID TrueType.*\byes\s+yes\s+yes\b)");
  // The distance between the iterators is the number of matching lines. One embedded font per
  // field would give twelve.
  EXPECT_EQ(
      std::distance(std::sregex_iterator(fonts.output.begin(), fonts.output.end(), embedded), std::sregex_iterator()),
      1)
      << fonts.output;
  const auto text = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  for (int i = 0; i < kFields; ++i)
    EXPECT_NE(text.output.find("\u041f\u0440\u0438\u0432\u0435\u0442 " + std::to_string(i)), std::string::npos)
        << text.output;
  const auto page = folder / "page";
  // At 72 dots per inch one pixel is one PDF unit, so the widget coordinates serve as pixel
  // coordinates. With -singlefile the output is named page.png, without a page number.
  const auto drawn = KeloTest::RunTool("pdftoppm", {"-png", "-r", "72", "-singlefile", saved.string(), page.string()});
  ASSERT_TRUE(drawn.Succeeded()) << drawn;
  const KeloTest::PageImage image = KeloTest::LoadPageImage(page.string() + ".png");
  // The pixel index below is computed with a row length of 200, so any other width must stop the
  // test.
  ASSERT_EQ(image.width, 200);
  for (int i = 0; i < kFields; ++i) {
    int ink = 0;
    // Image rows count from the top and PDF coordinates from the bottom. Field 0, from 8 to 21, is
    // found in rows 179 to 191.
    for (int y = 200 - (8 + 15 * i + 13); y < 200 - (8 + 15 * i); ++y)
      for (int x = 5; x < 120; ++x) ink += (image.pixels[static_cast<std::size_t>(y * 200 + x)] & 0xFF) < 128;
    EXPECT_GT(ink, 20) << "field " << i;
  }
}

// A character no installed face has is left out of the appearance, the rest drawn.
TEST(TextWidgetOracleTest, ACharacterNoFaceHasIsLeftOut) {
  const char32_t missing = 0x10FFFD;
  // The test needs a character that no installed face covers, so it is skipped where one does.
  if (InstalledFonts().FindFaceCovering(missing, "Helvetica")) GTEST_SKIP() << "an installed face has U+10FFFD";
  KeloTest::ScratchFolder folder;
  const std::string bytes =
      FormTest::FormFile("/Fields [5 0 R] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R",
                         {{5, "<< /Type /Annot /Subtype /Widget /Rect [5 80 195 110] /P 3 0 R /FT /Tx /T (a) /V () >>"},
                          {6, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}});
  auto document = WidgetTest::OpenBytes(folder / "in.pdf", bytes);
  ASSERT_TRUE(document);
  FormTest::LoadAllAnnotations(*document);
  auto field = FormTest::FormOf(*document).FindField(L"a");
  ASSERT_TRUE(field);
  std::wstring value = L"ab";
  // The code point goes in as a single element, which relies on a wchar_t of 32 bits, as on Linux.
  value += static_cast<wchar_t>(missing);
  value += L"cd";
  field->SetValue(value, nullptr);
  auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field->GetFirstWidget());
  ASSERT_TRUE(widget);
  std::wstring drawn;
  for (const CPhrase* phrase : WidgetTest::PhrasesOf(widget->GetAppearanceDictionary().GetNormal())) {
    drawn += phrase->GetText();
    for (const auto& c : phrase->GetChars()) EXPECT_NE(c.code, std::string(1, '\0'));
  }
  EXPECT_EQ(drawn, L"abcd");
  // Only the drawing loses the character: the field and its appearance differ on purpose, and the
  // value must not be rebuilt from what was drawn.
  EXPECT_EQ(field->GetValue(), value) << "the value keeps the character";
}

}  // namespace
}  // namespace text_widget_oracle_test
}  // namespace Core
