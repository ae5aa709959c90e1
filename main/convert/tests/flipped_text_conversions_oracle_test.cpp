// Text shown through a flipped text matrix in a font whose own matrix turns it back upright (as
// bitmap fonts are written by PostScript converters): the page reads upright, and the HTML and
// Word outputs hold it as text where the page shows it. Chromium's DOM (or html.parser), pandoc
// and python-docx each read every word pdftotext reads, no picture stands for the text, and every
// positioned shape of the Word file starts inside the page.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/engine/engine_services.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/word/layout/word_converter.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace flipped_text_conversions_oracle_test {
namespace {

namespace fs = std::filesystem;

TEST(FlippedTextConversionsOracleTest, FlippedLinesStayTextWhereThePageShowsThem) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pandoc");
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "Café";
  fs::create_directories(out);
  const fs::path pdf = out / "flipped.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/convert/tests/make_flipped_text_page.py").string(), pdf.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;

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
      {"docx", out / "flipped.docx",
       [](Core::Document& document, ConverterFixtures::ScriptedPort& port, const fs::path& file) {
         ::Converter::WordConverter::Converter converter(document, {0}, Platform::FromPath(file), false, false, nullptr,
                                                         port);
         converter.Run();
       }},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.kind);
    // The engine's own services: Type 3 glyphs are read as the program reads them.
    KeloTest::OpenDocument document(Core::EngineServices());
    ASSERT_TRUE(document.Load(pdf));
    ConverterFixtures::ScriptedPort port;
    output.convert(document, port, output.output);
    ASSERT_TRUE(fs::exists(output.output));
    const Platform::ProgramResult read = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/tests/check_figure_outputs.py").string(), output.kind,
                             output.output.string(), pdf.string(), "--text-only"});
    EXPECT_EQ(read.exitStatus, 0) << read.output << read.errors;
  }
}

}  // namespace
}  // namespace flipped_text_conversions_oracle_test
