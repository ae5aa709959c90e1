// Whole documents through the Word driver, read back by independent tools: a generated fixture (two
// columns of text, a picture, a turned page, a ruled table with merged cells) and real files.
// check_word_document.py tests the archive with unzip, opens it with python-docx (the fixture's
// table too) and compares pandoc's words with pdftotext's; LibreOffice then converts every output
// to PDF with the source's page count.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/engine/engine_services.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/word/layout/word_converter.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace word_document_oracle_test {
namespace {

namespace fs = std::filesystem;

// What the checker finds wrong, with its page lines; empty when nothing is.
std::string Check(const fs::path& docx, const fs::path& pdf, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {
      KeloTest::SourcePath("main/convert/word/layout/tests/check_word_document.py").string(), docx.string(),
      pdf.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Platform::ProgramResult checked = Platform::RunProgram("/usr/bin/python3", arguments);
  if (checked.exitStatus == 0) return "";
  return checked.output + checked.errors + "(check failed)";
}

class WordDocumentOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"unzip", "pdftotext", "pdfinfo", "pandoc"}) {
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
  }

  fs::path MakeFixture() {
    const fs::path pdf = folder_ / "fixture.pdf";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/convert/word/layout/tests/make_word_document_fixture.py").string(), pdf.string(),
         (folder_ / "fixture.json").string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and -pil write the fixture)";
    return pdf;
  }

  // Every page of `pdf` into `docx`; false when no result was saved.
  bool Convert(const fs::path& pdf, const fs::path& docx) {
    KeloTest::OpenDocument document(Core::EngineServices());
    if (!document.Load(pdf)) return false;
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    ::Converter::WordConverter::Converter converter(document, pages, Platform::FromPath(docx), false, false, nullptr,
                                                    port_);
    converter.Run();
    EXPECT_TRUE(port_.shown.empty()) << Common::WideToUtf8(port_.shown.empty() ? L"" : port_.shown[0]);
    return converter.IsResultReady();
  }

  KeloTest::ScratchFolder folder_;
  ConverterFixtures::ScriptedPort port_;
};

TEST_F(WordDocumentOracleTest, TheFixtureReadsBackWithThePagesWordsInOrder) {
  const fs::path pdf = MakeFixture();
  ASSERT_FALSE(HasFailure());
  const fs::path docx = folder_ / "fixture.docx";
  ASSERT_TRUE(Convert(pdf, docx));
  // Every page's words, in pdftotext's order; the table floats in a text box, which pandoc does not
  // read, and python-docx reads it as the generator's rows and cells, merged ones in every slot.
  EXPECT_EQ(Check(docx, pdf,
                  {"--max-page-diff", "0", "--floating-pages", "3", "--table", (folder_ / "fixture.json").string()}),
            "");
}

// Real files: words that float (text narrower than a column, turned text, tables) stand in text
// boxes, which pandoc does not read, and columns of a page read column by column where pdftotext
// reads some of them row by row; what pandoc reads is still pdftotext's words in their order.
class WordSampleOracleTest : public WordDocumentOracleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordSampleOracleTest, TheFileConvertsAndReadsBackWithItsWords) {
  const fs::path pdf = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(pdf);
  const fs::path docx = folder_ / "sample.docx";
  ASSERT_TRUE(Convert(pdf, docx));
  EXPECT_EQ(Check(docx, pdf, {"--max-extra", "6"}), "");
}

// Text objects whose lines are cut at gaps keep the gaps as tab stops: the numbered notes of
// truetype-quartz-v13.pdf, read back by python-docx, start their text where pdftotext has it.
TEST_F(WordDocumentOracleTest, TabStopsPutTheTextAfterATabWhereTheSourceHasIt) {
  const fs::path pdf = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(pdf);
  const fs::path docx = folder_ / "tabs.docx";
  ASSERT_TRUE(Convert(pdf, docx));
  EXPECT_EQ(Check(docx, pdf, {"--tab-stops", "10"}), "");
}

INSTANTIATE_TEST_SUITE_P(Samples, WordSampleOracleTest,
                         ::testing::Values("std14-helloworld-v17.pdf", "pdftex-outlines-labels.pdf",
                                           "word-cid-truetype-hybrid.pdf", "truetype-quartz-v13.pdf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(WordDocumentOracleTest, LibreOfficeOpensEveryOutputWithTheSourcesPageCount) {
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  std::vector<fs::path> sources = {MakeFixture()};
  ASSERT_FALSE(HasFailure());
  for (const char* name : {"std14-helloworld-v17.pdf", "pdftex-outlines-labels.pdf", "word-cid-truetype-hybrid.pdf",
                           "truetype-quartz-v13.pdf"}) {
    sources.push_back(KeloTest::SamplePath(name));
    KELO_REQUIRE_FILE(sources.back());
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(sources[i].string());
    const fs::path docx = folder_ / ("out" + std::to_string(i) + ".docx");
    ASSERT_TRUE(Convert(sources[i], docx));
    // Every page and, text boxes and tables included, every word; on the fixture, whose fonts have
    // metric twins installed, every word where the source has it (the columns level, the cells'
    // words inside their cells).
    std::vector<std::string> options = {"--libreoffice", (folder_ / "office").string(), "--office-coverage", "0.99"};
    if (i == 0) options.insert(options.end(), {"--office-positions", "5"});
    EXPECT_EQ(Check(docx, sources[i], options), "");
  }
}

// The page count of a PDF as pdfinfo reads it; -1 when it cannot.
int PdfPages(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  const std::size_t at = info.output.find("Pages:");
  return info.Succeeded() && at != std::string::npos ? std::stoi(info.output.substr(at + 6)) : -1;
}

// Pages that LibreOffice once laid out without end when they came back as Word files (a page of
// placed lines before a picture page with columns below the picture; text in a font whose matrix
// flips it back upright), two and twenty of each: LibreOffice converts each in a minute, with the
// source's page count (every page's lines stay on their page). So does a Ghostscript-made TeX
// document in Type 3 fonts, whose lines LibreOffice's stand-in font sets wider than the page has
// them unless they are condensed.
TEST_F(WordDocumentOracleTest, LibreOfficeLaysOutPagesThatSpilledAndLoopedWithTheirPageCount) {
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  struct Case {
    const char* script;  // null for a sample
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"main/convert/word/layout/tests/make_spilling_pages.py", {}},
      {"main/convert/word/layout/tests/make_spilling_pages.py", {"20"}},
      {"main/convert/tests/make_flipped_text_page.py", {"--pages", "2"}},
      {"main/convert/tests/make_flipped_text_page.py", {"--pages", "20"}},
      {nullptr, {"type3-type1c-v12.pdf"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "pages" + std::to_string(index++);
    SCOPED_TRACE(std::string(c.script ? c.script : "") + " " + (c.options.empty() ? "" : c.options.back()));
    fs::path pdf = folder_ / (name + ".pdf");
    if (c.script) {
      std::vector<std::string> arguments = {KeloTest::SourcePath(c.script).string(), pdf.string()};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", arguments);
      ASSERT_EQ(made.exitStatus, 0) << made.errors;
    } else {
      pdf = KeloTest::SamplePath(c.options.front());
      KELO_REQUIRE_FILE(pdf);
    }
    const fs::path docx = folder_ / (name + ".docx");
    ASSERT_TRUE(Convert(pdf, docx));
    // A profile of its own for every run, as a user's would be.
    const fs::path profile = folder_ / (name + "-profile");
    const Platform::ProgramResult rendered =
        Platform::RunProgram(*Platform::FindProgram("timeout"),
                             {"60", "soffice", "-env:UserInstallation=" + Platform::FileUri(profile), "--headless",
                              "--convert-to", "pdf", "--outdir", (folder_ / "office").string(), docx.string()});
    EXPECT_EQ(rendered.exitStatus, 0) << "LibreOffice did not finish in 60 s\n" << rendered.errors;
    EXPECT_EQ(PdfPages(folder_ / "office" / (name + ".pdf")), PdfPages(pdf));
  }
}

}  // namespace
}  // namespace word_document_oracle_test
