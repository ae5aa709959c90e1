// Tables of generated pages through the page's table detection, the Word table grid and the table
// writer into a Word package, read back by independent readers: unzip, lxml, python-docx and
// pandoc (table_package_check.py), and the grid itself against the generator's cells.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "core/analysis/tables/page_tables.h"
#include "core/page/page/page.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text_box_calculator.h"
#include "main/convert/word/layout/cell_text_param_analyser.h"
#include "main/convert/word/layout/page_objects_writer.h"
#include "main/convert/word/layout/table_extractor.h"
#include "main/convert/word/layout/text_object_builder.h"
#include "main/convert/word/objects/table_writer.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "main/convert/word/properties/section_property.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace table_package_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace Converter::WordConverter;

// Makes a fresh PDF of tables for each test together with a JSON description of what was drawn,
// and turns the PDF's pages into Word table objects. Members are destroyed in reverse order, so
// the table context goes before the document whose page it was built from.
class TablePackageOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping inside SetUp also keeps the test body from running, so a machine without these
    // tools reports a skip, not a failure.
    for (const char* tool : {"unzip", "pandoc"}) {
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed on this machine";
    }
    // One run of the script writes both files, so the drawn tables and the expected cells come
    // from the same source.
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/word/objects/tests/table_fixture.py").string(),
                             (folder_ / "tables.pdf").string(), (folder_ / "tables.json").string()});
    // Being fatal, this stops SetUp before it parses or opens files that were not written.
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    std::ifstream in(folder_ / "tables.json");
    truth_ = Json::parse(in);
    document_ = ConverterFixtures::Open(folder_ / "tables.pdf");
  }

  // The tables of page `index` as the Word conversion makes them; the context keeps the cells'
  // text blocks while the grids are written.
  std::vector<std::shared_ptr<TableObject>> Tables(int index) {
    auto& page = static_cast<Core::Page&>(*document_->GetPage(index));
    // The page is loaded before its elements are collected below.
    page.Load();
    context_ = std::make_unique<Core::PageTableContext>(page);
    auto analyser = std::make_shared<CellTextParamAnalyser>();
    // The analyser needs the page's rotation before the table analysis runs with it.
    analyser->angle = page.GetRotation();
    std::vector<std::unique_ptr<Core::PageElement>> created;
    // The order matters: collecting fills the context's elements, the analysis reads them and may
    // add elements of its own to created, and the release then takes both lists. The tables found
    // stay in the context and are read further down.
    Core::CollectPageElements(page, context_->elements);
    Core::AnalysePageTables(*context_, created, analyser);
    Core::ReleasePageElements(context_->elements, created);
    const int rotation = page.GetRotation();
    // Takes page points to centimetres, with the page's rotation and crop box taken into account,
    // since the writer expects lengths in centimetres.
    const Math::Matrix transform = Converter::Preprocessing::BuildPageTransform(
        Converter::kCentimetresPerPoint, rotation, page.GetCropBox(), true, 1.0f);
    // The builder is given this object's address and the extractor is made from the builder, so
    // the three are declared in the order they depend on each other.
    Converter::TextBoxCalculator boxes(nullptr);
    TextObjectBuilder builder(&boxes);
    TableExtractor extractor(TableExtractor::MakeTextMaker(builder));
    std::vector<std::shared_ptr<TableObject>> tables;
    for (const Core::PageTableResult& found : context_->tables) {
      // A null result is left out, so a table that could not be built shows up as a wrong count in
      // the test.
      if (auto table = extractor.CreateTableObject(*found.item, transform, rotation, nullptr)) tables.push_back(table);
    }
    return tables;
  }

  KeloTest::ScratchFolder folder_;
  Json truth_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<Core::PageTableContext> context_;
};

// Every page's tables into a Word package at `target`: as the page's floating objects (each
// table in a text box, as the conversion writes them) or, with `inBody`, the table markup itself
// between the body's paragraphs.
void WritePackage(const fs::path& stage, const fs::path& target, bool inBody,
                  const std::vector<std::vector<std::shared_ptr<TableObject>>>& pages) {
  // The context below holds plain pointers to these locals, so it is of use only within this
  // function.
  Common::FileLocker locker;
  OpenXMLDocument package(stage);
  MainStream stream(false, 12, &package);
  GlobalContext context;
  context.package = &package;
  context.mainStream = &stream;
  context.fileLocker = &locker;
  // The stream is begun before the section and the tables write into it.
  stream.BeginXML(locker);
  SectionProperty section(stream.GetStream(), Property(12, true));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (inBody) {
      // Goes straight into the body's stream, bypassing the page object writer and its text boxes.
      for (const auto& table : pages[p]) stream.GetStream() << GenerateTable(context, *table);
    } else {
      WritePageObjects(context, {}, PageObjects(pages[p].begin(), pages[p].end()), {});
    }
    // A4 in centimetres.
    section.SetPageSize(21, 29.7f);
    // Breaks stand between pages only: three pages get two here, and the last section is closed
    // after the loop.
    if (p + 1 < pages.size()) section.InsertSectionBreak(true);
  }
  section.InsertLastSectionBreakInDocument(pages.size() > 1);
  // The XML has to be finished before the folder is compressed, or the package would hold an
  // incomplete document. ASSERT_TRUE returns from this function alone, which is why it returns
  // void.
  stream.EndXML();
  ASSERT_TRUE(package.CompressFolder(target));
}

// Checks the same tables twice: first the grid in memory against the generator's cells, then the
// written packages through the outside readers.
TEST_F(TablePackageOracleTest, MergedCellsReadBackAsTheGeneratorDrewThem) {
  const Json& pages = truth_["pages"];
  ASSERT_EQ(document_->GetPageCount(), static_cast<int>(pages.size()));
  std::vector<std::vector<std::shared_ptr<TableObject>>> written;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto tables = Tables(static_cast<int>(p));
    // Each page of the fixture holds exactly one table, and front() below relies on it.
    ASSERT_EQ(tables.size(), 1u);
    const TableObject& table = *tables.front();
    const Json& truth = pages[p];
    // The counts are fatal checks because the grid is then indexed with positions from the JSON.
    ASSERT_EQ(table.rowCount, truth["rows"].get<int>());
    ASSERT_EQ(table.columnCount, truth["columns"].get<int>());
    for (const Json& cell : truth["cells"]) {
      // Both lists put rows first: grid is row and column, spans is rows and columns.
      const auto at = cell["grid"].get<std::vector<int>>();
      const auto spans = cell["spans"].get<std::vector<int>>();
      const std::string name = cell["text"];
      const auto& made = table.grid[at[0]][at[1]];
      ASSERT_TRUE(made) << name;
      EXPECT_EQ(made->columnSpan, spans[1]) << name;
      // A cell over several rows opens a merge, any other has no mark. With a row span of 3, the
      // two slots below it in the same column must carry mark 2.
      EXPECT_EQ(made->mergeMark, spans[0] > 1 ? 1 : 0) << name;
      for (int below = 1; below < spans[0]; ++below) {
        const auto& next = table.grid[at[0] + below][at[1]];
        ASSERT_TRUE(next) << name;
        EXPECT_EQ(next->mergeMark, 2) << name;
      }
      // Fatal, because the alignment check below takes the first text.
      ASSERT_EQ(made->texts.size(), 1u) << name;
      // Text set against the top of its cell, read upwards, is aligned to its end.
      if (cell["where"] != "top") continue;
      EXPECT_EQ(made->texts.front()->lines.front().alignment, kPlacementAtEdge) << name;
    }
    // Kept so that both package variants are made from the same objects.
    written.push_back(tables);
  }
  for (const bool inBody : {false, true}) {
    SCOPED_TRACE(inBody ? "in the body" : "in text boxes");
    const fs::path docx = folder_ / (inBody ? "body.docx" : "boxed.docx");
    WritePackage(folder_ / "stage", docx, inBody, written);
    // pandoc reads no text box (VML or DrawingML): it sees the tables of the body only.
    const Platform::ProgramResult checked = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/word/objects/tests/table_package_check.py").string(),
                             inBody ? "body" : "boxed", docx.string(), (folder_ / "tables.json").string()});
    EXPECT_EQ(checked.exitStatus, 0) << checked.output << checked.errors;
  }
}

// The tables as the conversion writes them, each in its text box, where LibreOffice shows them.
TEST_F(TablePackageOracleTest, LibreOfficeShowsEveryCellsWordsInsideTheCell) {
  // Skips here and not in SetUp, so the other test still runs without LibreOffice.
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  if (!KeloTest::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed on this machine";
  std::vector<std::vector<std::shared_ptr<TableObject>>> written;
  for (int p = 0; p < document_->GetPageCount(); ++p) written.push_back(Tables(p));
  const fs::path docx = folder_ / "boxed.docx";
  WritePackage(folder_ / "stage", docx, false, written);
  // A profile of its own keeps the run apart from the user's settings and from a LibreOffice that
  // is already open.
  const fs::path profile = folder_ / "profile";
  const Platform::ProgramResult rendered =
      Platform::RunProgram(*Platform::FindProgram("soffice"),
                           {"-env:UserInstallation=" + Platform::FileUri(profile), "--headless", "--convert-to", "pdf",
                            "--outdir", (folder_ / "out").string(), docx.string()},
                           {}, std::chrono::minutes(5));
  // The converter names its output after the input, so boxed.docx becomes boxed.pdf. The file
  // itself is the proof of success, and the program's messages are shown if it is not there.
  ASSERT_TRUE(fs::exists(folder_ / "out" / "boxed.pdf")) << rendered.output << rendered.errors;
  // This mode gets the rendered PDF in place of the package, again with the generator's
  // description of the cells.
  const Platform::ProgramResult checked = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/word/objects/tests/table_package_check.py").string(),
                           "render", (folder_ / "out" / "boxed.pdf").string(), (folder_ / "tables.json").string()});
  EXPECT_EQ(checked.exitStatus, 0) << checked.output << checked.errors;
}

}  // namespace
}  // namespace table_package_oracle_test
