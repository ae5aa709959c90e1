// Text drawn through forms (placed, scaled, clipped, nested, with ligatures) through the HTML,
// Word and spreadsheet conversions: each output, read by a reader of its own (html.parser, the
// package's text runs decoded by their byte-order mark, openpyxl), holds every word pdftotext
// reads on the page, as often as pdftotext reads it. A figure drawn as a form of drawings and
// words (a light box, its labels and a nested form) keeps its words as text, once each, and its
// drawings as a picture that shows no text.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "main/convert/excel/excel_converter.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/tests/form_text_fixture.h"
#include "main/convert/word/layout/word_converter.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace form_text_conversions_oracle_test {
namespace {

namespace fs = std::filesystem;

std::map<std::string, int> Count(const std::string& text) {
  std::istringstream in(text);
  std::map<std::string, int> words;
  for (std::string word; in >> word;) ++words[word];
  return words;
}

// The words of `want` that `got` holds fewer times, with how many are missing.
std::string Missing(const std::map<std::string, int>& want, const std::map<std::string, int>& got) {
  std::string missing;
  for (const auto& [word, times] : want) {
    const auto found = got.find(word);
    const int have = found == got.end() ? 0 : found->second;
    if (have < times) missing += word + " x" + std::to_string(times - have) + " ";
  }
  return missing;
}

TEST(FormTextConversionsOracleTest, EveryOutputHoldsTheWordsPdftotextReadsInForms) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder folder;
  const fs::path pdf =
      ConverterFixtures::WriteFormTextPage(folder / "forms.pdf", ConverterFixtures::EveryFormTextCase());
  const KeloTest::ToolResult reference = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", pdf.string(), "-"});
  ASSERT_TRUE(reference.Succeeded()) << reference;
  const std::map<std::string, int> want = Count(reference.output);
  ASSERT_EQ(want.at("form"), 5) << "the fixture draws the form's line five times";

  const struct {
    const char* kind;
    fs::path output;
    std::function<void(Core::Document&, ConverterFixtures::ScriptedPort&, const fs::path&)> convert;
  } outputs[] = {
      {"html", folder / "site",
       [](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& out) {
         fs::create_directories(out);
         ::Converter::HtmlConverter::Converter converter(document, {0}, Platform::FromPath(out), false, nullptr, port);
         converter.Run();
       }},
      {"docx", folder / "forms.docx",
       [](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& out) {
         ::Converter::WordConverter::Converter converter(document, {0}, Platform::FromPath(out), false, false, nullptr,
                                                         port);
         converter.Run();
       }},
      {"xlsx", folder / "forms.xlsx",
       [&pdf](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& out) {
         ::Converter::ExcelConverter::Converter converter(document, {0}, Platform::FromPath(pdf),
                                                          Platform::FromPath(out), false, port);
         converter.Run();
       }},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.kind);
    auto document = ConverterFixtures::Open(pdf);
    ASSERT_TRUE(document);
    ConverterFixtures::ScriptedPort port;
    output.convert(*document, port, output.output);
    ASSERT_TRUE(fs::exists(output.output));
    const Platform::ProgramResult read = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/tests/read_output_words.py").string(), output.kind,
                             output.output.string()});
    ASSERT_EQ(read.exitStatus, 0) << read.errors << "\n(python3-openpyxl reads the workbook)";
    EXPECT_EQ(Missing(want, Count(read.output)), "");
  }
}

// The figure page converted to HTML (read by Chromium's DOM, else by html.parser) and to Word (read by pandoc and
// python-docx), into a folder named beyond ASCII.
TEST(FormTextConversionsOracleTest, FiguresKeepTheirWordsOnceAndTheirDrawingsAsPicturesWithoutText) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pandoc");
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "Документы";
  fs::create_directories(out);
  const fs::path pdf = out / "Café figure.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/tests/make_figure_form_page.py").string(), pdf.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";

  const struct {
    const char* kind;
    fs::path output;
    std::function<void(Core::Document&, ConverterFixtures::ScriptedPort&, const fs::path&)> convert;
  } outputs[] = {
      {"html", out / "site",
       [](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& site) {
         fs::create_directories(site);
         ::Converter::HtmlConverter::Converter converter(document, {0}, Platform::FromPath(site), false, nullptr, port);
         converter.Run();
       }},
      {"docx", out / "Café figure.docx",
       [](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& file) {
         ::Converter::WordConverter::Converter converter(document, {0}, Platform::FromPath(file), false, false, nullptr,
                                                         port);
         converter.Run();
       }},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.kind);
    if (std::string(output.kind) == "html" && !KeloTest::HaveTool("chromium"))
      std::cout << "chromium is not installed: the HTML pages are read by html.parser\n";
    auto document = ConverterFixtures::Open(pdf);
    ASSERT_TRUE(document);
    ConverterFixtures::ScriptedPort port;
    output.convert(*document, port, output.output);
    ASSERT_TRUE(fs::exists(output.output));
    const Platform::ProgramResult read = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/tests/check_figure_outputs.py").string(), output.kind,
                             output.output.string(), pdf.string()});
    EXPECT_EQ(read.exitStatus, 0) << read.output << read.errors;
  }
}

}  // namespace
}  // namespace form_text_conversions_oracle_test
