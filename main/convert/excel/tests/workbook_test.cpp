// The SpreadsheetML workbook: the cell text analysis, styles and worksheet writer over hand-made
// cells, and whole workbooks of a reportlab page of two ruled tables read back by lxml and by the
// standard library's XML parser against the generator's truth.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "common/installer/installed_products.h"
#include "common/text_conversion.h"
#include "core/analysis/tables/page_tables.h"
#include "core/content/text/phrase.h"
#include "core/page/page/page.h"
#include "main/convert/conversion_port.h"
#include "main/convert/excel/cell_text_maker.h"
#include "main/convert/excel/excel_application.h"
#include "main/convert/excel/excel_converter.h"
#include "main/convert/excel/style_manager.h"
#include "main/convert/excel/text_extractor.h"
#include "main/convert/excel/worksheet_manager.h"
#include "main/convert/excel/worksheet_writer.h"
#include "main/convert/font_repository.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text_box_calculator.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace excel_workbook_test {
namespace {

using Converter::ConversionPort;
using Converter::ExcelConverter::Cell;
using Converter::ExcelConverter::StyleManager;
using Converter::ExcelConverter::TableObject;
using Converter::ExcelConverter::TextExtractor;
using Converter::ExcelConverter::TextObject;
using Converter::Preprocessing::RunStyle;
using Converter::Preprocessing::TextRun;

TextRun MakeRun(const std::wstring& text, const std::wstring& font = L"Helvetica", float size = 10, bool bold = false) {
  RunStyle style;
  style.fontName = font;
  style.fontSize = size;
  style.bold = bold;
  return TextRun(text, style);
}

// A single-line text of `height` at (left, top).
std::shared_ptr<TextObject> Text(float left, float top, float right, float height, const std::wstring& text = L"x") {
  auto object = std::make_shared<TextObject>();
  object->box = Math::Rectangle(left, top, right, top + height);
  object->lines.push_back({MakeRun(text)});
  object->lineHeights.push_back(height);
  return object;
}

std::string Data(const TextObject& text) {
  std::wostringstream out;
  Converter::ExcelConverter::WriteData(text, out);
  return Common::WideToUtf8(out.str());
}

TEST(ExcelCellText, HorizontalAlignmentAndIndent) {
  struct Case {
    const char* name;
    float left, right, height;
    int alignment, indent;
  };
  // A 10 cm cell; the text's box is given by its gaps.
  const Case cases[] = {
      {"near the left edge", 0.1f, 5.0f, 0.4f, 3, 0},
      {"1 cm from the left", 1.0f, 1.5f, 0.4f, 3, 3},
      {"5 and 4.5 cm gaps centre", 5.0f, 5.5f, 0.4f, 1, 0},
      {"6 and 1 cm gaps, right", 6.0f, 9.0f, 0.5f, 4, 0},
  };
  for (const Case& c : cases) {
    auto text = Text(c.left, 0, c.right, c.height);
    TextExtractor::AlignHorizontally(*text, Math::Rectangle(0, 0, 10, 1), 3);
    EXPECT_EQ(text->horizontalAlignment, c.alignment) << c.name;
    EXPECT_EQ(text->indent, c.indent) << c.name;
  }
  auto wide = Text(4.6f, 0, 4.8f, 0.1f);
  EXPECT_FALSE(TextExtractor::SetIndent(*wide, Math::Rectangle(0, 0, 10, 1), 3));
  EXPECT_EQ(wide->indent, 0);
}

TEST(ExcelCellText, MergingVerticalPlaceAndNumbers) {
  // Two texts 1 cm apart with lines of 0.45 cm: two blank lines between them; equal right edges
  // and left edges 2 cm apart align right.
  TextExtractor::Texts texts = {Text(1, 0, 5, 0.45f), Text(3, 1.45f, 5.1f, 0.45f)};
  EXPECT_EQ(TextExtractor::ChooseCommonAlignment(texts), 4);
  TextExtractor::MergeTextObjects(texts);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(texts.front()->lines.size(), 4u);
  EXPECT_TRUE(texts.front()->lines[1].empty());
  EXPECT_TRUE(texts.front()->lines[2].empty());

  // 1.2 cm below the top, 3 cm above the bottom: top kept, two blank lines above.
  TextExtractor::Texts low = {Text(0.1f, 1.2f, 3, 0.5f)};
  TextExtractor::AnalyseCellText(low, Math::Rectangle(0, 0, 10, 4.7f));
  EXPECT_EQ(low.front()->verticalAlignment, 0);
  ASSERT_EQ(low.front()->lines.size(), 3u);
  EXPECT_TRUE(low.front()->lines[0].empty());

  const struct {
    const wchar_t* text;
    bool numeric;
  } numbers[] = {{L"31", true},     {L"31.5", false},    {L" 7", true},       {L"12", true},
                 {L"-5", true},     {L"3,5", true},      {L"1 2", true},      {L"32", false},
                 {L"12 kg", false}, {L"1.000,5", false}, {L"1 234,50", false}};
  for (const auto& n : numbers) {
    EXPECT_EQ(TextExtractor::IsSmallNumber(*Text(0, 0, 1, 0.4f, n.text)), n.numeric) << Common::WideToUtf8(n.text);
  }
}

TEST(ExcelWorksheetWriter, CellDataAndRichText) {
  auto number = Text(0, 0, 1, 0.4f, L"1 234,50");
  number->numeric = true;
  EXPECT_EQ(Data(*number), "<ss:Data ss:Type=\"Number\" xmlns=\"http://www.w3.org/TR/REC-html40\">1234.50</ss:Data>\n");

  TextObject lines;
  lines.lines.push_back({MakeRun(L"<&>", L"ABCDEF+Arial", 10.7f, true)});
  lines.lines.emplace_back();
  // A control character XML forbids is dropped.
  lines.lines.push_back({MakeRun(std::wstring(L"b") + wchar_t(1) + L"c", L"ABCDE+Times")});
  EXPECT_EQ(Data(lines),
            "<ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
            "<B><Font html:Size=\"10\" html:Face=\"Arial\" html:Color=\"#000000\">&lt;&amp;&gt;&#10;</Font></B>"
            "<B><Font html:Size=\"10\" html:Face=\"Arial\" html:Color=\"#000000\">&#10;</Font></B>"
            "<Font html:Size=\"10\" html:Face=\"ABCDE+Times\" html:Color=\"#000000\">bc</Font>"
            "</ss:Data>\n");
  // A line's closing blanks are no part of the cell's value; blanks inside a line are.
  TextObject spaced;
  spaced.lines.push_back({MakeRun(L"North  ", L"Arial"), MakeRun(L" of  ", L"Arial", 10.0f, true)});
  spaced.lines.push_back({MakeRun(L"two words ", L"Arial")});
  const std::string data = Data(spaced);
  EXPECT_NE(data.find(">North  </Font><B><Font"), std::string::npos) << data;
  EXPECT_NE(data.find("> of&#10;</Font></B>"), std::string::npos) << data;
  EXPECT_NE(data.find(">two words</Font></ss:Data>"), std::string::npos) << data;

  const struct {
    const wchar_t* name;
    const wchar_t* face;
  } faces[] = {{L"ABCDEF+Times", L"Times"},
               {L"ABCDE+Times", L"ABCDE+Times"},
               {L"abcdef+Times", L"abcdef+Times"},
               {L"ABCDEF+", L"ABCDEF+"}};
  for (const auto& f : faces) EXPECT_EQ(Converter::ExcelConverter::GetRunFont(MakeRun(L"x", f.name)).face, f.face);
  EXPECT_EQ(Converter::ExcelConverter::FormatHtmlColor(0xFFFF0000u), L"#ff0000");
  EXPECT_EQ(Converter::ExcelConverter::FormatHtmlColor(0x80u), L"#000080");
}

std::shared_ptr<TableObject> Table(std::vector<float> xs, std::vector<float> ys) {
  auto table = std::make_shared<TableObject>(Math::Rectangle(xs.front(), ys.front(), xs.back(), ys.back()));
  table->columnBoundaries = std::move(xs);
  table->rowBoundaries = std::move(ys);
  table->columnCount = static_cast<int>(table->columnBoundaries.size()) - 1;
  table->rowCount = static_cast<int>(table->rowBoundaries.size()) - 1;
  table->CreateEmptyGrid();
  return table;
}

TEST(ExcelWorksheetWriter, RowsColumnsMergesAndStyles) {
  Converter::ExcelConverter::Worksheets sheets;
  StyleManager styles;
  auto empty = Table({0}, {0});
  empty->grid.clear();
  Converter::ExcelConverter::WriteWorksheet(*empty, sheets, styles);
  EXPECT_TRUE(sheets.empty());

  auto table = Table({0, 2.54f, 5.08f, 7.62f}, {0, 0.5f, 1, 1.5f});
  auto spanning = std::make_shared<Cell>();
  spanning->columnSpan = 3;
  spanning->texts.push_back(Text(0, 0, 1, 0.4f, L"kept"));
  table->grid[0][0] = spanning;
  table->grid[0][1] = std::make_shared<Cell>();
  auto two = std::make_shared<Cell>();
  two->columnSpan = 2;
  table->grid[1][0] = two;
  table->grid[1][2] = std::make_shared<Cell>();
  auto thick = std::make_shared<Cell>();
  thick->borders[Converter::Preprocessing::kLeftSide] = {0xFF0000, 0.01f, 1};
  thick->hasBackground = 1;
  thick->backgroundColour = 0xCCE0FF;
  table->grid[2][0] = thick;
  Converter::ExcelConverter::WriteWorksheet(*table, sheets, styles);
  ASSERT_EQ(sheets.size(), 1u);
  const std::string sheet = Common::WideToUtf8(sheets.front());
  EXPECT_EQ(sheet.rfind("<Worksheet ss:Name=\"Table 0\">\n<Table>\n"
                        "<Column ss:Index=\"1\" ss:AutoFitWidth=\"0\" ss:Width=\"72\"/>\n",
                        0),
            0u);
  // The overlapping row keeps its text; the first cell is clipped to end where the next starts.
  EXPECT_NE(sheet.find("<Row ss:Index=\"1\" ss:AutoFitHeight=\"0\" ss:Height=\"14.175\">\n"
                       "<Cell ss:Index=\"1\" ss:StyleID=\"s0\">\n<ss:Data"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find(">kept<"), std::string::npos);
  EXPECT_NE(sheet.find("<Cell ss:Index=\"2\" ss:StyleID=\"s0\"/>\n</Row>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<Cell ss:Index=\"1\" ss:MergeAcross=\"1\" ss:StyleID=\"s0\"/>\n"
                       "<Cell ss:Index=\"3\" ss:StyleID=\"s0\"/>\n"),
            std::string::npos)
      << sheet;
  const std::string written = Common::WideToUtf8(styles.WriteStyles());
  EXPECT_NE(
      written.find("<Style ss:ID=\"s1\">\n<Alignment ss:Vertical=\"Top\" ss:Horizontal=\"Left\" ss:WrapText=\"1\"/>\n"
                   "<Interior ss:Color=\"#cce0ff\" ss:Pattern=\"Solid\"/>\n<Borders>\n"
                   "<Border ss:Position=\"Left\" ss:Color=\"#ff0000\" ss:LineStyle=\"Continuous\" "
                   "ss:Weight=\"1\"/>\n</Borders>\n</Style>\n"),
      std::string::npos)
      << written;
  // Every unstyled cell shares s0.
  EXPECT_EQ(styles.GetStyles().size(), 2u);
  EXPECT_EQ(written.find("ss:ID=\"s2\""), std::string::npos);
}

TEST(ExcelStyleManager, AlignmentNamesIndentRotationAndNumberFonts) {
  const struct {
    int vertical, horizontal, indent;
    float angle;
    bool numeric;
    const char* alignment;
  } cases[] = {
      {0, 3, 0, 0, false, "<Alignment ss:Vertical=\"Top\" ss:Horizontal=\"Left\" ss:WrapText=\"1\"/>"},
      {1, 1, 0, 0, false, "<Alignment ss:Vertical=\"Center\" ss:Horizontal=\"Center\" ss:WrapText=\"1\"/>"},
      {2, 4, 3, 0, false,
       "<Alignment ss:Vertical=\"Bottom\" ss:Horizontal=\"Right\" ss:Indent=\"3\" ss:WrapText=\"1\"/>"},
      // Unlisted codes read as top and left; a turned text takes no indent.
      {7, 0, 3, 90.5f, false,
       "<Alignment ss:Vertical=\"Top\" ss:Horizontal=\"Left\" ss:Rotate=\"90\" ss:WrapText=\"1\"/>"},
  };
  for (const auto& c : cases) {
    StyleManager styles;
    Cell cell;
    auto text = Text(0, 0, 1, 0.4f, L"7");
    text->verticalAlignment = c.vertical;
    text->horizontalAlignment = c.horizontal;
    text->indent = c.indent;
    text->angle = c.angle;
    cell.texts.push_back(text);
    EXPECT_EQ(styles.GetStyleId(cell), L"s0");
    const std::string written = Common::WideToUtf8(styles.WriteStyles());
    EXPECT_NE(written.find(std::string("<Style ss:ID=\"s0\">\n") + c.alignment + "\n"), std::string::npos) << written;
  }
  // A number carries its run's font in its style: two numbers never share one.
  StyleManager styles;
  Cell first, second;
  for (Cell* cell : {&first, &second}) {
    auto text = Text(0, 0, 1, 0.4f, L"7");
    text->numeric = true;
    cell->texts.push_back(text);
  }
  EXPECT_EQ(styles.GetStyleId(first), L"s0");
  EXPECT_EQ(styles.GetStyleId(second), L"s1");
  EXPECT_NE(Common::WideToUtf8(styles.WriteStyles())
                .find("<Font ss:Size=\"10\" ss:FontName=\"Helvetica\" ss:Color=\"#000000\"/>\n</Style>"),
            std::string::npos);
}

std::string Check(const std::filesystem::path& workbook, const std::filesystem::path& truth) {
  const Platform::ProgramResult checked = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/convert/excel/tests/check_workbook.py").string(), workbook.string(), truth.string()});
  return checked.exitStatus == 0 ? std::string() : checked.output + checked.errors + "(check failed)";
}

class WorkbookFixtureOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdf_ = folder_ / "tables.pdf";
    truth_ = folder_ / "tables.json";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/excel/tests/make_workbook_fixture.py").string(),
                             pdf_.string(), truth_.string()});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  }

  static Converter::ExcelConverter::WorksheetManager Convert(const std::filesystem::path& pdf) {
    auto document = ConverterFixtures::Open(pdf);
    Converter::ExcelConverter::WorksheetManager workbook;
    for (int i = 0; i < document->GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document->GetPage(i));
      page.Load();
      workbook.AddPage(page);
    }
    return workbook;
  }

  KeloTest::ScratchFolder folder_;
  std::filesystem::path pdf_;
  std::filesystem::path truth_;
};

TEST_F(WorkbookFixtureOracleTest, CellsReadBackAsTheGeneratorWroteThem) {
  const auto workbook = Convert(pdf_);
  const auto xml = folder_ / "tables.xml";
  ASSERT_EQ(workbook.Save(xml), Platform::Error::Success);
  std::ifstream in(xml, std::ios::binary);
  std::string head(3, '\0');
  in.read(head.data(), 3);
  EXPECT_EQ(head, "\xEF\xBB\xBF");
  EXPECT_EQ(Check(xml, truth_), "");
}

TEST_F(WorkbookFixtureOracleTest, TheOfficeCopyReadsBackTheSame) {
  if (!Converter::ExcelConverter::ExcelApplication::IsAvailable()) {
    GTEST_SKIP() << "LibreOffice (soffice) is not installed: no XLSX copy can be made";
  }
  // Made in a folder with a blank and letters beyond ASCII, where the suite's profile lies too.
  const auto folder = folder_ / "Café Документы";
  std::filesystem::create_directories(folder);
  const auto xml = folder / "tables.xml";
  ASSERT_EQ(Convert(pdf_).Save(xml), Platform::Error::Success);
  const auto xlsx = Converter::ExcelConverter::ExcelApplication::SaveAs(xml, "xlsx", folder);
  ASSERT_TRUE(xlsx);
  EXPECT_EQ(xlsx->extension(), ".xlsx");
  EXPECT_FALSE(std::filesystem::exists(folder / "office-profile"));
  EXPECT_EQ(Check(*xlsx, truth_), "");
}

TEST_F(WorkbookFixtureOracleTest, APageOfTextWithoutTablesGivesOneSheet) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  const auto workbook = Convert(sample);
  ASSERT_FALSE(workbook.IsEmpty());
  const auto xml = folder_ / "text.xml";
  ASSERT_EQ(workbook.Save(xml), Platform::Error::Success);
  const Platform::ProgramResult parsed =
      Platform::RunProgram("/usr/bin/python3", {"-c",
                                                "import sys, xml.etree.ElementTree as e; from lxml import etree; "
                                                "etree.parse(sys.argv[1]); e.parse(sys.argv[1])",
                                                xml.string()});
  EXPECT_EQ(parsed.exitStatus, 0) << parsed.errors;
}

TEST_F(WorkbookFixtureOracleTest, UnruledTextInColumnsKeepsItsRowsAndColumns) {
  const auto pdf = folder_ / "columns.pdf";
  const auto truth = folder_ / "columns.json";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/excel/tests/make_workbook_fixture.py").string(),
                           pdf.string(), truth.string(), "columns"});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  const auto xml = folder_ / "columns.xml";
  ASSERT_EQ(Convert(pdf).Save(xml), Platform::Error::Success);
  EXPECT_EQ(Check(xml, truth), "");
}

using ExcelDriver = Converter::ExcelConverter::Converter;

// The user cancels once the first page's tables are written.
class CancelledAfterFirstPage : public ExcelDriver {
 public:
  CancelledAfterFirstPage(Core::Document& document, std::vector<int> pages, std::wstring source,
                          std::wstring destination, ConversionPort& port, ::Converter::ResultHooks hooks)
      : ExcelDriver(document, std::move(pages), std::move(source), std::move(destination), true, port,
                    std::move(hooks)) {}

 protected:
  void ConvertPage(::Converter::PageData& data) override {
    ExcelDriver::ConvertPage(data);
    Cancel();
  }
};

// The whole conversion through the driver, into `target` in the scratch folder.
class ExcelConverterOracleTest : public WorkbookFixtureOracleTest {
 protected:
  void Convert(const std::filesystem::path& pdf, const std::string& target, bool cancelAfterFirstPage = false) {
    document_ = ConverterFixtures::Open(pdf);
    target_ = folder_ / target;
    std::vector<int> pages;
    for (int i = 0; i < document_->GetPageCount(); ++i) pages.push_back(i);
    const std::wstring source = Platform::FromPath(pdf);
    const std::wstring destination = Platform::FromPath(target_);
    if (cancelAfterFirstPage) {
      converter_ = std::make_unique<CancelledAfterFirstPage>(*document_, pages, source, destination, port_, hooks_);
    } else {
      converter_ = std::make_unique<ExcelDriver>(*document_, pages, source, destination, true, port_, hooks_);
    }
    converter_->Run();
  }

  ConverterFixtures::ScriptedPort port_;
  Converter::ResultHooks hooks_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<ExcelDriver> converter_;
  std::filesystem::path target_;
};

TEST_F(ExcelConverterOracleTest, TheWorkbookIsDeliveredAsSpreadsheetMl) {
  Convert(pdf_, "out.xml");
  EXPECT_TRUE(port_.shown.empty());
  EXPECT_EQ(Check(target_, truth_), "");
  EXPECT_TRUE(converter_->GetOpenAfter());
}

TEST_F(ExcelConverterOracleTest, AnXlsxDestinationGetsTheOfficeCopy) {
  if (!Converter::ExcelConverter::ExcelApplication::IsAvailable()) {
    GTEST_SKIP() << "LibreOffice (soffice) is not installed: no XLSX copy can be made";
  }
  Convert(pdf_, "out.xlsx");
  EXPECT_TRUE(port_.shown.empty());
  EXPECT_EQ(Check(target_, truth_), "");
  // The temporary workbook and the office program's copy are gone.
  ASSERT_FALSE(converter_->GetTemporaryFolder().empty());
  EXPECT_FALSE(std::filesystem::exists(converter_->GetTemporaryFolder()));
}

TEST_F(ExcelConverterOracleTest, ADocumentWithoutTextGivesTheNoTableMessageAndNoFile) {
  const auto pdf = ConverterFixtures::WritePages(folder_ / "empty.pdf", {"", ""});
  Convert(pdf, "out.xml");
  ASSERT_EQ(port_.shown.size(), 1u);
  EXPECT_EQ(port_.shown[0].rfind(L"empty.pdf ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(target_));
  EXPECT_FALSE(converter_->GetOpenAfter());
}

TEST_F(ExcelConverterOracleTest, CancellingAfterTwoTablesAsksWhetherToKeepThem) {
  for (const int answer : {ConversionPort::kNo, ConversionPort::kYes}) {
    std::vector<std::wstring> opened;
    hooks_.open = [&](const std::wstring& path) { opened.push_back(path); };
    port_.Restart({answer});
    std::filesystem::remove(folder_ / "out.xml");
    Convert(pdf_, "out.xml", true);
    ASSERT_EQ(port_.asked.size(), 1u);
    EXPECT_NE(port_.asked[0].find(L"save completed conversion"), std::wstring::npos);
    EXPECT_TRUE(port_.shown.empty());
    converter_->OpenResult();
    if (answer == ConversionPort::kNo) {
      EXPECT_FALSE(std::filesystem::exists(target_));
      EXPECT_FALSE(converter_->GetOpenAfter());
      EXPECT_TRUE(opened.empty());
    } else {
      EXPECT_EQ(Check(target_, truth_), "");
      EXPECT_EQ(opened.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(converter_->GetTemporaryFolder()));
  }
}

TEST_F(ExcelConverterOracleTest, ALockedDestinationAsksAndNoLeavesItAsItWas) {
  { std::ofstream(folder_ / "out.xml") << "old"; }
  Common::FileLocker locker;
  ASSERT_TRUE(locker.Lock(Platform::FromPath(folder_ / "out.xml")));
  port_.Restart({ConversionPort::kNo});
  Convert(pdf_, "out.xml");
  ASSERT_EQ(port_.asked.size(), 1u);
  EXPECT_NE(port_.asked[0].find(L"locked"), std::wstring::npos);
  std::ifstream in(target_);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "old");
  EXPECT_FALSE(converter_->GetOpenAfter());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.xml.xlsx"));
}

TEST_F(ExcelConverterOracleTest, AResultThatCannotBeOpenedSaysSo) {
  for (const bool opens : {true, false}) {
    std::vector<std::wstring> opened;
    hooks_.tryOpen = [&](const std::wstring& path) {
      opened.push_back(path);
      return opens;
    };
    Convert(pdf_, "out.xml");
    ASSERT_TRUE(port_.shown.empty());
    converter_->OpenResult();
    EXPECT_EQ(opened, std::vector<std::wstring>{Platform::FromPath(target_)});
    if (opens) {
      EXPECT_TRUE(port_.shown.empty());
    } else {
      ASSERT_EQ(port_.shown.size(), 1u);
      EXPECT_NE(port_.shown[0].find(L"could not be opened"), std::wstring::npos);
    }
    port_.Restart({});
  }
}

TEST_F(ExcelConverterOracleTest, AnotherNameForALockedDestinationKeepsOnlyKnownExtensions) {
  const std::wstring fallback = Common::GetDefaultExcelExtension();
  const auto known = Common::GetExcelExtensions();
  struct Case {
    std::string chosen, delivered;
  };
  std::vector<Case> cases = {{"report.txt", "report.txt." + Common::WideToUtf8(fallback)},
                             {"plain", "plain." + Common::WideToUtf8(fallback)}};
  for (const std::wstring& extension : known) {
    // Upper case is still a spreadsheet's extension.
    std::string upper = Common::WideToUtf8(extension);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    cases.push_back({"sheet." + upper, "sheet." + upper});
  }
  { std::ofstream(folder_ / "out.xml") << "old"; }
  Common::FileLocker locker;
  ASSERT_TRUE(locker.Lock(Platform::FromPath(folder_ / "out.xml")));
  for (const Case& c : cases) {
    hooks_.chooseFile = [&](const std::wstring& extension, const std::wstring&, const std::wstring&) {
      EXPECT_EQ(extension, fallback);
      return std::optional<std::wstring>(Platform::FromPath(folder_ / c.chosen));
    };
    port_.Restart({ConversionPort::kYes});
    Convert(pdf_, "out.xml");
    EXPECT_EQ(converter_->GetDestination(), Platform::FromPath(folder_ / c.delivered)) << c.chosen;
    // The workbook itself, whatever the name says.
    std::ifstream in(folder_ / c.delivered, std::ios::binary);
    std::string head(3, '\0');
    in.read(head.data(), 3);
    EXPECT_EQ(head, "\xEF\xBB\xBF") << c.chosen;
    EXPECT_TRUE(converter_->GetOpenAfter()) << c.chosen;
  }
}

// One line of 20-point Arial whose descriptor is taller than the installed face.
std::filesystem::path WriteArialLine(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Resources << /Font << /F1 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", "BT /F1 20 Tf 40 200 Td (Hello) Tj ET\n");
  std::string widths;
  for (int i = 32; i <= 126; ++i) widths += "556 ";
  pdf.AddObject(5, "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 126 /Widths [" + widths +
                       "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>");
  pdf.AddObject(6,
                "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [-665 -325 2000 1040] /ItalicAngle 0 "
                "/Ascent 1000 /Descent -300 /CapHeight 716 /StemV 80 >>");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

TEST(ExcelCellTextLines, LineHeightsFollowTheInstalledFont) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(WriteArialLine(folder / "line.pdf"));
  auto& page = static_cast<Core::Page&>(*document->GetPage(0));
  page.Load();
  Core::PageTableContext context(page);
  Core::ExtractGroupedText(context);
  ASSERT_EQ(context.freeText.size(), 1u);
  const Core::TextBlock& block = context.freeText[0];
  const Math::Matrix transform =
      Converter::Preprocessing::BuildPageTransform(Converter::kCentimetresPerPoint, 0, page.GetCropBox(), true, 1.0f);
  Converter::TextBoxCalculator boxes(Converter::BuildFontNameMap());
  const auto plain = Converter::ExcelConverter::MakeMeasuredCellText(block, block.GetPhraseIterator(),
                                                                     block.GetPhraseEndIterator(), transform, nullptr);
  const auto measured = Converter::ExcelConverter::MakeMeasuredCellText(
      block, block.GetPhraseIterator(), block.GetPhraseEndIterator(), transform, &boxes);
  ASSERT_TRUE(plain && measured);
  ASSERT_EQ(measured->lineHeights.size(), 1u);
  const Math::Rectangle expected =
      Converter::Preprocessing::ToOutputRect(boxes.GetPhraseBox(block.GetPhraseIterator()), transform);
  EXPECT_FLOAT_EQ(measured->lineHeights[0], expected.bottom - expected.top);
  if (expected ==
      Converter::Preprocessing::ToOutputRect(block.GetPhraseIterator().Current()->GetBoundingRect(), transform)) {
    GTEST_SKIP() << "no installed face answers Arial here (fonts-liberation2 gives one)";
  }
  EXPECT_LT(measured->lineHeights[0], plain->lineHeights[0]);
  // The box of one line is that line's corrected height, inside the PDF font's box.
  const Math::Rectangle& box = measured->box;
  EXPECT_FLOAT_EQ(box.bottom - box.top, measured->lineHeights[0]);
  EXPECT_GT(box.top, plain->box.top);
  EXPECT_LT(box.bottom, plain->box.bottom);
  EXPECT_FLOAT_EQ(box.left, plain->box.left);
  EXPECT_LE(box.right, plain->box.right);
}

}  // namespace
}  // namespace excel_workbook_test
