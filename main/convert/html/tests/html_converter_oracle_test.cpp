// The HTML conversion against independent readers: the written folder is checked by
// check_html_site.py (html.parser and lxml parse every file, PIL opens every picture, the words of
// every page are pdftotext's, tables and links are the generator's, passed-through JPEG files are
// pdfimages' bytes, lone vector pictures are pdftoppm's pixels), on a generated fixture and on
// real files; then page lists, a folder that cannot be written and a dropped result.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/engine/engine_services.h"
#include "core/page/render/whole_page_limit.h"
#include "main/convert/html/html_converter.h"
#include "main/convert/tests/converter_fixtures.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace html_converter_oracle_test {
namespace {

namespace fs = std::filesystem;
using Converter::HtmlConverter::Converter;

// With the engine's services: fonts, shadings, annotations and all.
std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  if (!document->Load(path)) return nullptr;
  return document;
}

std::vector<int> AllPages(Core::Document& document) {
  std::vector<int> pages;
  for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
  return pages;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {big(16), big(20)};
}

// What the checker finds wrong, one line each; empty when nothing is.
std::string Check(const fs::path& folder, const fs::path& pdf, const std::vector<std::string>& options = {}) {
  std::vector<std::string> arguments = {KeloTest::SourcePath("main/convert/html/tests/check_html_site.py").string(),
                                        folder.string(), pdf.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Platform::ProgramResult checked = Platform::RunProgram("/usr/bin/python3", arguments);
  if (checked.exitStatus == 0) return "";
  return checked.output + checked.errors + "(check failed)";
}

class HtmlConverterOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!KeloTest::HaveTool("pdftotext") || !KeloTest::HaveTool("pdfimages") || !KeloTest::HaveTool("pdftoppm")) {
      return;
    }
    fixtureFolder_ = new KeloTest::ScratchFolder();
    for (const char* mode : {"", "--drawings"}) {
      const std::string stem = *mode ? "drawings" : "fixture";
      std::vector<std::string> arguments = {
          KeloTest::SourcePath("main/convert/html/tests/make_html_fixture.py").string(),
          (*fixtureFolder_ / (stem + ".pdf")).string(), (*fixtureFolder_ / (stem + ".json")).string()};
      if (*mode) arguments.push_back(mode);
      const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", arguments);
      if (made.exitStatus != 0) made_ = made.errors;
    }
  }
  static void TearDownTestSuite() {
    delete fixtureFolder_;
    fixtureFolder_ = nullptr;
  }

  void SetUp() override {
    KELO_REQUIRE_TOOL("pdftotext");
    KELO_REQUIRE_TOOL("pdfimages");
    KELO_REQUIRE_TOOL("pdftoppm");
    ASSERT_TRUE(made_.empty()) << made_ << "\n(python3-reportlab, -pil and -pikepdf write the fixture)";
  }

  static fs::path Fixture(const std::string& name) { return *fixtureFolder_ / name; }

  // Converts `pages` of `pdf` into `out`; the converter is handed over for its results.
  void Convert(const fs::path& pdf, const fs::path& out, std::vector<int> pages, bool all = false,
               const std::function<void(Converter&)>& inspect = {}) {
    auto document = Open(pdf);
    ASSERT_TRUE(document) << pdf;
    if (all) pages = AllPages(*document);
    fs::create_directories(out);
    Converter converter(*document, std::move(pages), Platform::FromPath(out), false, nullptr, port_);
    converter.Run();
    EXPECT_FALSE(converter.IsFailed());
    EXPECT_FALSE(converter.IsRolledBack());
    if (inspect) inspect(converter);
  }

  static inline KeloTest::ScratchFolder* fixtureFolder_ = nullptr;
  static inline std::string made_;
  ConverterFixtures::ScriptedPort port_;
  KeloTest::ScratchFolder folder_;
};

TEST_F(HtmlConverterOracleTest, TheFixtureReadsBackAsTheGeneratorWroteIt) {
  const fs::path out = folder_ / "site";
  std::vector<std::string> created;
  Convert(Fixture("fixture.pdf"), out, {}, true, [&](Converter& converter) {
    for (const auto& path : converter.GetCreatedFiles()) created.push_back(path.filename().string());
  });
  EXPECT_EQ(Check(out, Fixture("fixture.pdf"), {"--truth", Fixture("fixture.json").string()}), "");
  // The text counter starts at 0, the picture counters at 1 and run on into page 2; the soft-masked
  // JPEG is drawn, the others pass through.
  const std::set<std::string> names = Names(out);
  for (const char* name : {"t0.png", "ri_1.jpg", "ri_2.png", "ri_3.jpg", "ri_4.png", "shi_1.png", "style.css"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  // A shading without an area of its own is drawn over the whole page, a pixel per point.
  EXPECT_EQ(PngSize(out / "shi_1.png"), std::make_pair(595, 842));
  // The tables are grids with the cells' borders and fills: of the drawings only the star is a
  // picture.
  EXPECT_TRUE(names.count("vi_1.png"));
  EXPECT_FALSE(names.count("vi_2.png"));
  ASSERT_GE(created.size(), 4u);
  EXPECT_EQ(created[0], "index.htm");
  EXPECT_EQ(created[1], "pg_index.htm");
  EXPECT_EQ(created.back(), "pg_0002.htm");
  EXPECT_EQ(std::count(created.begin(), created.end(), std::string("style.css")), 0);
  // Everything else in the folder is listed: a roll-back would leave nothing.
  EXPECT_EQ(created.size() + 1, names.size());
}

// The tables of a page as the page file holds them (the files are UTF-16 with a byte-order mark).
std::size_t TableCount(const fs::path& page) {
  std::ifstream in(page, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string text;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
  std::size_t count = 0;
  for (auto at = text.find(u"<table"); at != std::u16string::npos; at = text.find(u"<table", at + 1)) ++count;
  return count;
}

// Every table the analysis finds is written, whatever text comes before it on the page (a table
// whose place in the paint order a text line shared was dropped).
TEST_F(HtmlConverterOracleTest, EveryFoundTableIsWrittenBelowAnyText) {
  for (int paragraphs : {0, 1, 2, 3}) {
    SCOPED_TRACE(paragraphs);
    const fs::path pdf = folder_ / ("Café " + std::to_string(paragraphs) + ".pdf");
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/html/tests/make_paragraph_tables.py").string(),
                             pdf.string(), std::to_string(paragraphs)});
    ASSERT_EQ(made.exitStatus, 0) << made.errors;
    const fs::path out = folder_ / ("site " + std::to_string(paragraphs));
    Convert(pdf, out, {0});
    EXPECT_EQ(TableCount(out / "pg_0001.htm"), 2u);
    EXPECT_EQ(Check(out, pdf), "");
  }
}

TEST_F(HtmlConverterOracleTest, PicturesOfDrawingsAreThoseOfPdftoppm) {
  const fs::path out = folder_ / "drawings";
  Convert(Fixture("drawings.pdf"), out, {}, true);
  EXPECT_EQ(Check(out, Fixture("drawings.pdf"), {"--pictures", "vi_"}), "");
}

struct Sample {
  const char* file;
  // The share of a page's words that may differ from pdftotext's, and why any do.
  const char* allowed;
  const char* cause;
};

void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.file; }

class HtmlSampleOracleTest : public HtmlConverterOracleTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(HtmlSampleOracleTest, EveryFileParsesAndEveryPageHasPdftotextsWords) {
  const fs::path sample = KeloTest::SamplePath(GetParam().file);
  KELO_REQUIRE_FILE(sample);
  const fs::path out = folder_ / "site";
  Convert(sample, out, {}, true);
  EXPECT_EQ(Check(out, sample, {"--allow", GetParam().allowed}), "") << GetParam().cause;
}

INSTANTIATE_TEST_SUITE_P(Samples, HtmlSampleOracleTest,
                         ::testing::Values(
                             // Glyphs of another font painted after the words they stand in (an asterisk, an accent)
                             // are placed right but come later in the page file than pdftotext reads them; an address
                             // cut into pieces of different style stays one word on the page but not in the text.
                             Sample{"pdftex-outlines-labels.pdf", "0.08", "symbols painted after their words"},
                             Sample{"fpdf-images-smask.pdf", "0", ""},
                             // Words spaced by position alone, without space characters, come out as words.
                             Sample{"cjk-korean-xetex.pdf", "0.12",
                                    "pdftotext joins footnote marks to the words beside them"},
                             Sample{"word-cid-truetype-hybrid.pdf", "0.15",
                                    "CJK text has no spaces: pdftotext cuts it into words at wider gaps"}));

// Text turned by 90 degrees: a picture on an upright page, text on a page shown turned by /Rotate.
TEST_F(HtmlConverterOracleTest, TextTurnedWithThePageStaysText) {
  for (const bool rotated : {false, true}) {
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] ") +
                         (rotated ? "/Rotate 90 " : "") + "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
    pdf.AddStream(4, "", "BT /F1 12 Tf 0 1 -1 0 150 100 Tm (Reads along the page) Tj ET");
    pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    pdf.AddXrefSection("/Size 6 /Root 1 0 R");
    const fs::path path = folder_ / (rotated ? "rotated.pdf" : "upright.pdf");
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    const fs::path out = folder_ / (rotated ? "rotated" : "upright");
    Convert(path, out, {0});
    const std::set<std::string> names = Names(out);
    EXPECT_EQ(names.count("t0.png"), rotated ? 0u : 1u) << rotated;
    // The turned words are a picture, not text: the upright page shows none of pdftotext's.
    const std::vector<std::string> options =
        rotated ? std::vector<std::string>{} : std::vector<std::string>{"--allow", "1"};
    EXPECT_EQ(Check(out, path, options), "") << rotated;
  }
}

// A word turned by 45 degrees at 3,000 points reaches far past its page; its picture is cut to the
// crop box, so it is never larger than the page at two pixels per point.
TEST_F(HtmlConverterOracleTest, AHugeTurnedWordIsDrawnWithinItsPage) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [10 20 290 380] "
                "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", "BT /F1 3000 Tf 0.7071 0.7071 -0.7071 0.7071 100 50 Tm (Huge) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  const fs::path path = folder_ / "huge.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  const fs::path out = folder_ / "huge";
  Convert(path, out, {0});
  ASSERT_EQ(Names(out).count("t0.png"), 1u);
  const auto [width, height] = PngSize(out / "t0.png");
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_LE(width, 2 * 280 + 1);
  EXPECT_LE(height, 2 * 360 + 1);
}

// A turned word on an enormous crop box is drawn smaller, to fit a whole page's rendering, and is
// still drawn: the largest page a file may have and a damaged one past it.
TEST_F(HtmlConverterOracleTest, ATurnedWordOnAnEnormousPageFitsAWholePagesRendering) {
  struct Case {
    const char* name;
    std::string side;
    std::string fontSize;
  };
  const Case cases[] = {
      {"14,400 points a side", "14400", "3000"},
      {"a damaged 1,000,000 points a side", "1000000", "200000"},
  };
  const int ceiling = static_cast<int>(Core::kWholePageLimit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + c.side + " " + c.side + "] /CropBox [0 0 " +
                         c.side + " " + c.side + "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
    pdf.AddStream(4, "",
                  "BT /F1 " + c.fontSize + " Tf 0.7071 0.7071 -0.7071 0.7071 " + c.fontSize + " " + c.fontSize +
                      " Tm (Huge) Tj ET");
    pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    pdf.AddXrefSection("/Size 6 /Root 1 0 R");
    const fs::path path = folder_ / ("enormous-" + c.side + ".pdf");
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    const fs::path out = folder_ / ("enormous-" + c.side);
    Convert(path, out, {0});
    ASSERT_EQ(Names(out).count("t0.png"), 1u);
    const auto [width, height] = PngSize(out / "t0.png");
    EXPECT_LE(width, ceiling);
    EXPECT_LE(height, ceiling);
    // Made smaller to fit, not cut down further.
    EXPECT_GE(std::max(width, height), ceiling - 1);
  }
}

TEST_F(HtmlConverterOracleTest, PageListsGiveTheirFilesAndIndexEntries) {
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  struct Case {
    std::vector<int> pages;
    std::string checked;
  };
  for (const Case& c : {Case{{}, ""}, Case{{4}, "5"}, Case{{3, 1}, "4,2"}}) {
    const fs::path out = folder_ / ("pages" + c.checked);
    Convert(sample, out, c.pages);
    std::vector<std::string> options = {"--allow", "0.08"};
    if (!c.checked.empty()) options.insert(options.end(), {"--pages", c.checked});
    EXPECT_EQ(Check(out, sample, options), "") << c.checked;
    if (c.pages.empty()) {
      EXPECT_EQ(Names(out), (std::set<std::string>{"index.htm", "pg_index.htm", "style.css"}));
    }
  }
}

// A name that cannot be written: a folder of that name, not empty, is in the way. (The tests run
// as any user, root too, so a read-only folder would not refuse.)
void Block(const fs::path& folder, const char* name) { fs::create_directories(folder / name / "kept"); }

// A name of the site taken by a folder in the target: the conversion fails, nothing of the new
// site is put in place, and no work folder stays beside the target.
TEST_F(HtmlConverterOracleTest, ANameTakenByAFolderFailsTheConversionAndPlacesNothing) {
  auto document = Open(Fixture("fixture.pdf"));
  ASSERT_TRUE(document);
  for (const char* blocked : {"index.htm", "pg_index.htm", "pg_0001.htm"}) {
    SCOPED_TRACE(blocked);
    const fs::path parent = folder_ / (std::string("blocked-") + blocked);
    const fs::path out = parent / "site";
    Block(out, blocked);
    Converter converter(*document, {0, 1}, Platform::FromPath(out), false, nullptr, port_);
    port_.Restart({});
    converter.Run();
    EXPECT_TRUE(converter.IsFailed());
    EXPECT_FALSE(converter.IsRolledBack());
    ASSERT_EQ(port_.shown.size(), 1u);
    EXPECT_EQ(port_.shown[0], L"The conversion to HTML failed.");
    EXPECT_EQ(Names(out), std::set<std::string>{blocked});
    EXPECT_TRUE(converter.GetCreatedFiles().empty());
    EXPECT_EQ(Names(parent), std::set<std::string>{"site"});
  }
  Converter missing(*document, {0}, Platform::FromPath(folder_ / "absent"), false, nullptr, port_);
  EXPECT_FALSE(missing.Run());
  EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

// Looks into the target folder while each page is converted.
class WatchingConverter : public Converter {
 public:
  using Converter::Converter;
  std::function<void(int)> onPage;

 protected:
  void ConvertPage(::Converter::PageData& data) override {
    Converter::ConvertPage(data);
    if (onPage) onPage(data.pageIndex);
  }
};

// Over an existing site the new one is written beside the target: while pages are converted (when
// a killed conversion would stop) the target holds the old site's files alone and unchanged; a
// finished run then replaces them, and a dropped one leaves them as they were.
TEST_F(HtmlConverterOracleTest, ASiteIsWrittenBesideTheTargetAndPutInPlaceWhenComplete) {
  auto document = Open(Fixture("fixture.pdf"));
  ASSERT_TRUE(document);
  const std::set<std::string> old = {"index.htm", "pg_index.htm", "pg_0001.htm", "pg_0007.htm", "style.css"};
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "finished" : "dropped");
    const fs::path parent = folder_ / (keep ? "Café finished" : "Café dropped");
    const fs::path out = parent / "site";
    fs::create_directories(out);
    for (const auto& name : old) std::ofstream(out / name) << "old " << name;
    WatchingConverter converter(*document, {0, 1}, Platform::FromPath(out), false, nullptr, port_);
    std::vector<std::set<std::string>> seen;
    bool unchanged = true;
    converter.onPage = [&](int page) {
      seen.push_back(Names(out));
      for (const auto& name : old) unchanged = unchanged && KeloTest::ReadFile(out / name) == "old " + name;
      if (!keep && page == 1) converter.Cancel();
    };
    port_.Restart({::Converter::ConversionPort::kNo});
    converter.Run();
    EXPECT_EQ(seen, (std::vector<std::set<std::string>>{old, old}));
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(Names(parent), std::set<std::string>{"site"});
    if (keep) {
      EXPECT_FALSE(converter.IsCancelled());
      // The new site's files replace the old ones of their names; an old page it has not stays.
      for (const auto& name : {"index.htm", "pg_index.htm", "pg_0001.htm", "style.css"}) {
        EXPECT_NE(KeloTest::ReadFile(out / name), std::string("old ") + name) << name;
      }
      EXPECT_TRUE(Names(out).count("pg_0002.htm"));
      EXPECT_EQ(KeloTest::ReadFile(out / "pg_0007.htm"), "old pg_0007.htm");
      for (const auto& path : converter.GetCreatedFiles()) EXPECT_EQ(path.parent_path(), out);
    } else {
      EXPECT_TRUE(converter.IsRolledBack());
      EXPECT_EQ(Names(out), old);
      for (const auto& name : old) EXPECT_EQ(KeloTest::ReadFile(out / name), "old " + name);
    }
  }
}

// Cancels the conversion after writing its second page.
class CancellingConverter : public Converter {
 public:
  using Converter::Converter;

 protected:
  void ConvertPage(::Converter::PageData& data) override {
    Converter::ConvertPage(data);
    if (data.pageIndex == 1) Cancel();
  }
};

TEST_F(HtmlConverterOracleTest, ADroppedResultTakesExactlyItsFiles) {
  auto document = Open(Fixture("fixture.pdf"));
  ASSERT_TRUE(document);
  for (const bool madeForIt : {false, true}) {
    const fs::path out = folder_ / (madeForIt ? "made" : "given");
    fs::create_directories(out);
    if (!madeForIt) std::ofstream(out / "notes.txt") << "mine";
    // Cancelled once the last page is written; the keep-it question is answered No.
    CancellingConverter converter(*document, {0, 1}, Platform::FromPath(out), madeForIt, nullptr, port_);
    port_.Restart({::Converter::ConversionPort::kNo});
    converter.Run();
    ASSERT_TRUE(converter.IsCancelled());
    EXPECT_TRUE(converter.IsRolledBack());
    EXPECT_EQ(port_.asked.size(), 1u);
    if (madeForIt) {
      EXPECT_FALSE(fs::exists(out));
    } else {
      EXPECT_EQ(Names(out), std::set<std::string>{"notes.txt"});
    }
  }
}

}  // namespace
}  // namespace html_converter_oracle_test
