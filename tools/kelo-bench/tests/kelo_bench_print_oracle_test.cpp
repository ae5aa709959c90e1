// kelo-bench print on samples as a user runs it: the printed PDF has the input's pages and page
// sizes (pdfinfo), text in the document's own fonts, embedded (pdffonts), whose words pdftotext
// reads as it reads the input's, and pdftoppm's rendering of it matches kelo-bench render's
// software drawing of the same pages with their annotations, and pdftoppm's rendering of the
// input; the PostScript output, rendered by Ghostscript, matches too. Knockout groups knock out,
// annotations print by their flags, and a file's print permission holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_print_oracle_test {
namespace {

namespace fs = std::filesystem;

const char* const kSamples[] = {
    "std14-helloworld-v17.pdf", "fpdf-images-smask.pdf", "cjk-korean-xetex.pdf",  "highlight-math-pdftex.pdf",
    "ccitt-pdftex-v14.pdf",     "tagged-v20.pdf",        "pagelabels-pdftex.pdf",
};

std::vector<fs::path> Images(const fs::path& folder) {
  std::vector<fs::path> images;
  for (const auto& entry : fs::directory_iterator(folder)) images.push_back(entry.path());
  std::sort(images.begin(), images.end());
  return images;
}

// The "Pages:" line and every "Page N size:" line of pdfinfo.
std::vector<std::string> PageSizes(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {"-l", "9999", pdf.string()});
  EXPECT_TRUE(info.Succeeded()) << info;
  std::vector<std::string> lines;
  const std::regex wanted(R"(^(Pages:.*|Page +\d+ size:.*)$)");
  std::string line;
  for (char c : info.output + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (std::regex_match(line, wanted)) lines.push_back(line);
    line.clear();
  }
  return lines;
}

int Matching(const fs::path& ours, const fs::path& theirs, int& pages) {
  const std::vector<fs::path> a = Images(ours), b = Images(theirs);
  EXPECT_EQ(a.size(), b.size());
  int matching = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const KeloTest::PageComparison comparison = KeloTest::ComparePages(a[i], b[i]);
    // The rasterisers anti-alias printed glyphs otherwise than our glyph coverage: at 72 dpi thin stems miss the ink
    // criterion by a fraction of a percent, so only the pixel criteria are asked of text pages.
    const bool pixelsMatch =
        comparison.sizesMatch && comparison.differing * 100 <= comparison.compared && comparison.rms <= 8.0;
    if (comparison.Matches() || pixelsMatch) {
      ++matching;
    } else {
      ADD_FAILURE() << b[i] << ": " << comparison.Describe();
    }
  }
  pages += static_cast<int>(a.size());
  return matching;
}

TEST(KeloBenchPrintOracleTest, PrintedPagesMatchTheSoftwareDrawing) {
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftoppm"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  KeloTest::ScratchFolder scratch;
  int pages = 0, matching = 0;
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    const fs::path input = KeloTest::SamplePath(sample);
    const std::string name = fs::path(sample).stem().string();
    const fs::path printed = scratch / (name + ".pdf");
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string(), "--dpi", "72"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
    EXPECT_EQ(PageSizes(printed), PageSizes(input));
    const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {printed.string()});
    // Text is text: the fonts are listed below pdffonts' two heading lines.
    EXPECT_GT(std::count(fonts.output.begin(), fonts.output.end(), '\n'), 2) << fonts.output;

    const fs::path ours = scratch / (name + "-ours"), theirs = scratch / (name + "-printed");
    fs::create_directories(ours);
    fs::create_directories(theirs);
    const Platform::ProgramResult render = Platform::RunProgram(
        KELO_BENCH_PROGRAM,
        // The printed pages hold the annotations flagged to be printed: all the samples' ones are.
        {"render", input.string(), "--all", "--annots", "--dpi", "72", "--out", (ours / "%d.png").string()});
    ASSERT_EQ(render.exitStatus, 0) << render.errors;
    // kelo-bench numbers its pages without padding; pdftoppm pads: sort both by number.
    for (const auto& entry : fs::directory_iterator(ours)) {
      const std::string stem = entry.path().stem().string();
      fs::rename(entry.path(), ours / (std::string(6 - std::min<std::size_t>(6, stem.size()), '0') + stem + ".png"));
    }
    ASSERT_TRUE(
        KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", printed.string(), (theirs / "p").string()}).Succeeded());
    matching += Matching(ours, theirs, pages);
  }
  EXPECT_EQ(matching, pages);
}

// The words pdftotext reads, in the order the page shows them. (Its reading-order guess also
// weighs the fonts' ascent and descent, which cairo writes from the font programs.)
std::vector<std::string> Words(const fs::path& pdf) {
  const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {"-raw", pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  std::vector<std::string> words;
  std::istringstream stream(text.output);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// pdffonts' rows below its two heading lines, and how many of them say the font is embedded.
std::pair<std::size_t, std::size_t> FontsAndEmbedded(const fs::path& pdf) {
  const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {pdf.string()});
  EXPECT_TRUE(fonts.Succeeded()) << fonts;
  std::size_t rows = 0, embedded = 0;
  std::istringstream stream(fonts.output);
  std::string line;
  for (int heading = 0; heading < 2 && std::getline(stream, line); ++heading) {}
  // "name type encoding emb sub uni object ID": emb is the fifth field from the end.
  while (std::getline(stream, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; row >> field;) fields.push_back(field);
    if (fields.size() < 6) continue;
    ++rows;
    if (fields[fields.size() - 5] == "yes") ++embedded;
  }
  return {rows, embedded};
}

// Of every pixel of the pages, those whose channels differ by more than 16 somewhere.
double ShareOfDifferingPixels(const fs::path& ours, const fs::path& theirs) {
  const std::vector<fs::path> a = Images(ours), b = Images(theirs);
  EXPECT_EQ(a.size(), b.size());
  std::size_t total = 0, differing = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const KeloTest::PageImage x = KeloTest::LoadPageImage(a[i]), y = KeloTest::LoadPageImage(b[i]);
    EXPECT_EQ(x.width, y.width);
    EXPECT_EQ(x.height, y.height);
    if (x.width != y.width || x.height != y.height) return 1.0;
    for (std::size_t p = 0; p < x.pixels.size(); ++p) {
      ++total;
      for (int shift : {0, 8, 16}) {
        const int u = static_cast<int>((x.pixels[p] >> shift) & 0xFF),
                  v = static_cast<int>((y.pixels[p] >> shift) & 0xFF);
        if (std::abs(u - v) > 16) {
          ++differing;
          break;
        }
      }
    }
  }
  return total ? static_cast<double>(differing) / static_cast<double>(total) : 1.0;
}

// Text prints in the document's own fonts: pdftotext reads the printed file word for word as it
// reads the input, the fonts are embedded, and the pages look as pdftoppm draws the input.
TEST(KeloBenchPrintOracleTest, TextPrintsAsTextInItsOwnFonts) {
  for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  const struct {
    const char* sample;
    const char* what;
    double differing;  // the share of pixels allowed to differ by more than 16
  } cases[] = {
      {"std14-helloworld-v17.pdf", "a standard font the file does not embed", 0.005},
      // Its widths differ from its programs' advances by a few thousandths of an em, which cairo
      // would leave out of the glyphs' positions.
      {"truetype-quartz-v13.pdf", "TrueType subsets, symbolic and Mac Roman; text filled and stroked", 0.005},
      {"cjk-korean-xetex.pdf", "Korean in a CID TrueType font", 0.005},
      {"linearized-xrefstm-xetex.pdf", "CID-keyed CFF and a Type 1 font", 0.005},
  };
  KeloTest::ScratchFolder scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + ": " + c.what);
    const fs::path input = KeloTest::SamplePath(c.sample);
    const std::string name = fs::path(c.sample).stem().string();
    const fs::path printed = scratch / (name + ".pdf");
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string(), "--dpi", "150"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
    const std::vector<std::string> words = Words(input);
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(Words(printed), words);
    const auto [fonts, embedded] = FontsAndEmbedded(printed);
    EXPECT_GT(fonts, 0u);
    EXPECT_EQ(embedded, fonts);
    const fs::path ours = scratch / (name + "-printed"), theirs = scratch / (name + "-input");
    fs::create_directories(ours);
    fs::create_directories(theirs);
    for (const auto& [pdf, folder] : {std::pair{printed, ours}, std::pair{input, theirs}}) {
      ASSERT_TRUE(
          KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
    }
    EXPECT_LE(ShareOfDifferingPixels(ours, theirs), c.differing);
  }
}

TEST(KeloBenchPrintOracleTest, PostScriptOutputMatchesThePdfOutput) {
  if (!KeloTest::HaveTool("gs") || !KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "gs or pdftoppm is not installed";
  KeloTest::ScratchFolder scratch;
  const fs::path input = KeloTest::SamplePath("highlight-math-pdftex.pdf");
  const fs::path pdf = scratch / "out.pdf", ps = scratch / "out.ps";
  for (const fs::path& out : {pdf, ps}) {
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", out.string(), "--dpi", "72"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
  }
  const fs::path fromPdf = scratch / "pdf", fromPs = scratch / "ps";
  fs::create_directories(fromPdf);
  fs::create_directories(fromPs);
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (fromPdf / "p").string()}).Succeeded());
  const KeloTest::ToolResult gs = KeloTest::RunTool(
      "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-dTextAlphaBits=4",
             "-dGraphicsAlphaBits=4", "-sOutputFile=" + (fromPs / "p-%02d.png").string(), ps.string()});
  ASSERT_TRUE(gs.Succeeded()) << gs;
  int pages = 0;
  EXPECT_EQ(Matching(fromPdf, fromPs, pages), pages);
  EXPECT_EQ(pages, 2);
}

// The distinct image objects of a PDF and the times its pages draw one (pdfimages -list).
std::pair<std::size_t, std::size_t> ImageObjectsAndUses(const fs::path& pdf) {
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  EXPECT_TRUE(list.Succeeded()) << list;
  std::vector<std::string> objects;
  const std::regex row(R"(^\s*\d+\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+(\d+)\s+\d+\s.*$)");
  std::string line;
  std::size_t uses = 0;
  for (char c : list.output + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    std::smatch match;
    if (std::regex_match(line, match, row)) {
      objects.push_back(match[1].str());
      ++uses;
    }
    line.clear();
  }
  std::sort(objects.begin(), objects.end());
  return {static_cast<std::size_t>(std::unique(objects.begin(), objects.end()) - objects.begin()), uses};
}

// A bitmap font's glyphs (Type 3 glyphs that are image masks) print as pdftoppm draws the input,
// and each glyph's picture is written once however often the page shows it: as a glyph of a
// Type 3 font, whose text pdftotext reads.
TEST(KeloBenchPrintOracleTest, BitmapFontGlyphsPrintOnceEach) {
  for (const char* tool : {"pdftoppm", "pdfimages"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  KeloTest::ScratchFolder scratch;
  const fs::path input = KeloTest::SamplePath("type3-type1c-v12.pdf");
  const fs::path printed = scratch / "printed.pdf";
  const Platform::ProgramResult print =
      Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string(), "--dpi", "150"});
  ASSERT_EQ(print.exitStatus, 0) << print.errors;
  const fs::path ours = scratch / "ours", theirs = scratch / "input";
  fs::create_directories(ours);
  fs::create_directories(theirs);
  for (const auto& [pdf, folder] : {std::pair{printed, ours}, std::pair{input, theirs}}) {
    ASSERT_TRUE(
        KeloTest::RunTool("pdftoppm", {"-r", "150", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
  }
  int pages = 0;
  EXPECT_EQ(Matching(ours, theirs, pages), pages);
  EXPECT_EQ(pages, 3);
  // At 72 dpi too, as the text samples are held to: the glyphs and the rules (one-sample image
  // masks) land on the input's pixels.
  const fs::path ours72 = scratch / "ours72", theirs72 = scratch / "input72";
  fs::create_directories(ours72);
  fs::create_directories(theirs72);
  for (const auto& [pdf, folder] : {std::pair{printed, ours72}, std::pair{input, theirs72}}) {
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
  }
  EXPECT_LE(ShareOfDifferingPixels(ours72, theirs72), 0.005);
  // The pages show the font's glyphs some two thousand times; a page image each would be a
  // picture per drawing, written and held by cairo until the page ends.
  const auto [objects, uses] = ImageObjectsAndUses(printed);
  EXPECT_LT(uses, 100u) << objects << " images for " << uses << " drawings";
  const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {printed.string()});
  EXPECT_NE(fonts.output.find("Type 3"), std::string::npos) << fonts;
  // The first page's body is set in the bitmap font: its first line reads as the input's does.
  const std::vector<std::string> words = Words(printed), inputWords = Words(input);
  const auto body = std::find(inputWords.begin(), inputWords.end(), "This");
  ASSERT_GT(inputWords.end() - body, 12);
  EXPECT_NE(std::search(words.begin(), words.end(), body, body + 12), words.end());
}

// A photo prints as the JPEG data it is stored as, and a picture the pages paint twelve times is
// written once: the printed file is no larger than the input, pdfimages lists the photo as jpeg
// and the picture as one object, and the pages render as the input's do.
TEST(KeloBenchPrintOracleTest, PhotosPrintAsTheirJpegAndEachPictureOnce) {
  for (const char* tool : {"pdftoppm", "pdfimages"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  KeloTest::ScratchFolder scratch;
  const fs::path input = scratch / "Café photos.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("tools/kelo-bench/tests/make_photo_pages.py").string(), input.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "(python3-reportlab and -pil write the fixture)";
  const fs::path printed = scratch / "printed.pdf";
  const Platform::ProgramResult print =
      Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string()});
  ASSERT_EQ(print.exitStatus, 0) << print.errors;
  EXPECT_LE(fs::file_size(printed), fs::file_size(input) + 16 * 1024);
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", printed.string()});
  ASSERT_TRUE(list.Succeeded()) << list;
  EXPECT_TRUE(std::regex_search(list.output, std::regex(R"(\n\s*1\s+\d+\s+image\s+1200\s+800\s+rgb\s+3\s+8\s+jpeg)")))
      << list.output;
  const auto [objects, uses] = ImageObjectsAndUses(printed);
  EXPECT_EQ(objects, 2u) << list.output;
  EXPECT_EQ(uses, 13u) << list.output;
  const fs::path ours = scratch / "ours", theirs = scratch / "input";
  fs::create_directories(ours);
  fs::create_directories(theirs);
  for (const auto& [pdf, folder] : {std::pair{printed, ours}, std::pair{input, theirs}}) {
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
  }
  int pages = 0;
  EXPECT_EQ(Matching(ours, theirs, pages), pages);
  EXPECT_EQ(pages, 2);
}

// A JPEG photo under a soft mask whose Matte has to come out of its colours (a word processor's
// picture) prints as JPEG data beside its mask, not as decoded pixels, and looks as the input does.
TEST(KeloBenchPrintOracleTest, AJpegUnderASoftMaskWithAMattePrintsAsJpeg) {
  for (const char* tool : {"pdftoppm", "pdfimages"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  const fs::path input = KeloTest::SamplePath("word-cid-truetype-hybrid.pdf");
  KELO_REQUIRE_FILE(input);
  KeloTest::ScratchFolder scratch;
  const fs::path printed = scratch / "Документы.pdf";
  const Platform::ProgramResult print =
      Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string()});
  ASSERT_EQ(print.exitStatus, 0) << print.errors;
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfimages", {"-list", printed.string()});
  ASSERT_TRUE(list.Succeeded()) << list;
  EXPECT_TRUE(std::regex_search(list.output, std::regex(R"(\n\s*1\s+0\s+image\s+709\s+701\s+rgb\s+3\s+8\s+jpeg)")))
      << list.output;
  EXPECT_TRUE(std::regex_search(list.output, std::regex(R"(\n\s*1\s+1\s+smask\s+709\s+701\s+gray)"))) << list.output;
  const fs::path ours = scratch / "ours", theirs = scratch / "input";
  fs::create_directories(ours);
  fs::create_directories(theirs);
  for (const auto& [pdf, folder] : {std::pair{printed, ours}, std::pair{input, theirs}}) {
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
  }
  int pages = 0;
  EXPECT_EQ(Matching(ours, theirs, pages), pages);
  EXPECT_EQ(pages, 1);
}

// A document LibreOffice writes with TrueType subsets (symbolic ones, Cyrillic, Greek, CJK, bold
// and italic it makes up itself) and text effects, one of them translucent text, which it puts in
// a knockout group of its own: every word prints as text, no part of the page as a picture, and
// the page looks as the input does.
TEST(KeloBenchPrintOracleTest, ALibreOfficeDocumentsTextPrintsAsText) {
  for (const char* tool : {"pdftotext", "pdftoppm", "pdfimages", "timeout"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  if (!KeloTest::HaveTool("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  KeloTest::ScratchFolder scratch;
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/env", {"timeout", "120", "soffice", "-env:UserInstallation=" + Platform::FileUri(scratch / "profile"),
                       "--headless", "--convert-to", "pdf", "--outdir", scratch.Path().string(),
                       KeloTest::SourcePath("tools/kelo-bench/tests/office_fonts.fodt").string()});
  const fs::path input = scratch / "office_fonts.pdf";
  ASSERT_TRUE(fs::exists(input)) << made.output << made.errors;
  const fs::path printed = scratch / "Café.pdf";
  const Platform::ProgramResult print =
      Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string()});
  ASSERT_EQ(print.exitStatus, 0) << print.errors;
  const std::vector<std::string> words = Words(input);
  EXPECT_GT(words.size(), 100u);
  EXPECT_EQ(Words(printed), words);
  EXPECT_EQ(ImageObjectsAndUses(printed).first, 0u);
  const fs::path ours = scratch / "printed", theirs = scratch / "input";
  fs::create_directories(ours);
  fs::create_directories(theirs);
  for (const auto& [pdf, folder] : {std::pair{printed, ours}, std::pair{input, theirs}}) {
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder / "p").string()}).Succeeded());
  }
  EXPECT_LE(ShareOfDifferingPixels(ours, theirs), 0.005);
}

TEST(KeloBenchPrintOracleTest, BadArgumentsAreUsageErrors) {
  KeloTest::ScratchFolder scratch;
  const std::string input = KeloTest::SamplePath("std14-helloworld-v17.pdf").string();
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"print", input},
           {"print", input, "--out", (scratch / "x.png").string()},
           {"print", input, "--out", (scratch / "x.pdf").string(), "--pages", "2-1"},
           {"print", input, "--out", (scratch / "x.pdf").string(), "--dpi", "0"},
       }) {
    EXPECT_EQ(Platform::RunProgram(KELO_BENCH_PROGRAM, arguments).exitStatus, 2) << arguments.back();
  }
  const Platform::ProgramResult outside = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"print", input, "--out", (scratch / "x.pdf").string(), "--pages", "1-5"});
  EXPECT_EQ(outside.exitStatus, 1);
  EXPECT_NE(outside.errors.find("outside the document's 1 pages"), std::string::npos) << outside.errors;
  EXPECT_FALSE(fs::exists(scratch / "x.pdf"));
}

// A one-page PDF of 300 x 300 points; objects 1 to 3 are the catalogue, page tree and page.
std::string MakePdf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    const std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// pdftoppm's (or mutool's) pixel (x, y) of page 1 at 72 dpi, as 0xRRGGBB.
std::vector<std::uint32_t> Pixels(const fs::path& pdf, const std::vector<std::pair<int, int>>& points,
                                  const std::string& tool = "pdftoppm") {
  const fs::path out = pdf.parent_path() / (pdf.stem().string() + "-pixels");
  const KeloTest::ToolResult drawn =
      tool == "mutool"
          ? KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-o", out.string() + ".ppm", pdf.string(), "1"})
          : KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", pdf.string(), out.string()});
  EXPECT_TRUE(drawn.Succeeded()) << drawn;
  std::ifstream file(out.string() + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  file >> magic >> width >> height >> depth;
  file.get();
  std::vector<unsigned char> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  std::vector<std::uint32_t> pixels;
  for (const auto& [x, y] : points) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    pixels.push_back(at + 2 < data.size() ? (data[at] << 16) | (data[at + 1] << 8) | data[at + 2] : 0u);
  }
  return pixels;
}

// What a printer shows of the annotations follows their flags, as pdftocairo prints them: Print
// set and Hidden clear, NoView left aside.
TEST(KeloBenchPrintOracleTest, AnnotationsPrintByTheirFlags) {
  for (const char* tool : {"pdftoppm", "pdftocairo"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  struct Annotation {
    const char* kind;
    int flags;
    int x, y;  // the lower left corner of a 100 x 40 box
    const char* colour;  // of its appearance
  };
  const Annotation annotations[] = {
      {"/FreeText /Contents (printed) /DA (/Helv 12 Tf 0 g)", 4, 20, 200, "1 0 0"},
      {"/Line /L [20 120 120 140]", 4, 20, 110, "0 0 1"},
      // Print and NoView: printed all the same.
      {"/Square", 4 | 32, 20, 20, "0 0.6 0.6"},
      {"/Square", 0, 160, 200, "0 0.6 0"},
      // Print and Hidden.
      {"/Square", 4 | 2, 160, 110, "1 0 1"},
  };
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "", "<< /Length 0 >>\nstream\n\nendstream"};
  std::string references;
  const std::size_t count = std::size(annotations);
  std::vector<std::pair<int, int>> centres;
  for (std::size_t i = 0; i < count; ++i) {
    const Annotation& a = annotations[i];
    const std::size_t appearance = 5 + count + i;
    objects.push_back("<< /Type /Annot /Subtype " + std::string(a.kind) + " /Rect [" + std::to_string(a.x) + " " +
                      std::to_string(a.y) + " " + std::to_string(a.x + 100) + " " + std::to_string(a.y + 40) + "] /F " +
                      std::to_string(a.flags) + " /AP << /N " + std::to_string(appearance) + " 0 R >> >>");
    references += std::to_string(5 + i) + " 0 R ";
    centres.emplace_back(a.x + 50, 300 - (a.y + 20));
  }
  for (const Annotation& a : annotations) {
    const std::string content = std::string(a.colour) + " rg 0 0 100 40 re f";
    objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 100 40] /Length " + std::to_string(content.size()) +
                      " >>\nstream\n" + content + "\nendstream");
  }
  objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Annots [" + references + "] >>";
  KeloTest::ScratchFolder scratch;
  const fs::path input = scratch / "annotations.pdf";
  std::ofstream(input, std::ios::binary) << MakePdf(objects);

  const fs::path theirs = scratch / "pdftocairo.pdf";
  ASSERT_TRUE(KeloTest::RunTool("pdftocairo", {"-pdf", input.string(), theirs.string()}).Succeeded());
  const std::vector<std::uint32_t> expected = Pixels(theirs, centres);
  // The printed ones show, the others leave the paper white.
  EXPECT_EQ(expected, (std::vector<std::uint32_t>{0xFF0000u, 0x0000FFu, 0x009999u, 0xFFFFFFu, 0xFFFFFFu}));

  const fs::path ours = scratch / "ours.pdf", bare = scratch / "bare.pdf";
  for (const auto& [out, extra] : {std::pair{ours, std::string()}, std::pair{bare, std::string("--no-annots")}}) {
    std::vector<std::string> arguments = {"print", input.string(), "--out", out.string(), "--dpi", "72"};
    if (!extra.empty()) arguments.push_back(extra);
    const Platform::ProgramResult print = Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
  }
  EXPECT_EQ(Pixels(ours, centres), expected);
  EXPECT_EQ(Pixels(bare, centres), std::vector<std::uint32_t>(count, 0xFFFFFFu));
}

// The members of a knockout group knock each other out: where two translucent squares of one
// group overlap, the later one is composited with the group's start alone, not with the earlier
// square. mutool and Ghostscript draw the input so (pdftoppm composites the squares); the printed
// page is read by pdftoppm, as the other print tests read theirs.
TEST(KeloBenchPrintOracleTest, KnockoutGroupsKnockOut) {
  for (const char* tool : {"pdftoppm", "mutool"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  const struct {
    const char* name;
    const char* group;  // the form's /Group
    const char* backdrop;  // page content under the form
  } cases[] = {
      {"isolated", "/S /Transparency /I true /K true", ""},
      // Each square meets the yellow under the group, but not the other square.
      {"non-isolated over a backdrop", "/S /Transparency /K true", "1 1 0 rg 0 130 300 40 re f "},
      // A group inside the knockout group is one member: its own squares composite with each other.
      {"nested", "/S /Transparency /K true", ""},
  };
  KeloTest::ScratchFolder scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool nested = std::string(c.name) == "nested";
    const std::string squares = "/G0 gs 1 0 0 rg 40 40 140 140 re f 0 0 1 rg 120 120 140 140 re f";
    const std::string form = nested ? "/Inner Do /G0 gs 0 1 0 rg 20 100 60 60 re f" : squares;
    const std::string page = std::string(c.backdrop) + "/Knockout Do";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /XObject << /Knockout 5 "
        "0 R >> >> >>",
        "<< /Length " + std::to_string(page.size()) + " >>\nstream\n" + page + "\nendstream",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 300 300] /Group << " + std::string(c.group) +
            " >> /Resources << /ExtGState << /G0 << /ca 0.6 >> >> /XObject << /Inner 6 0 R >> >> /Length " +
            std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream",
        // The nested case's inner group; the green square over it knocks out its red.
        "<< /Type /XObject /Subtype /Form /BBox [0 0 300 300] /Group << /S /Transparency >> /Resources << /ExtGState "
        "<< /G0 << /ca 0.6 >> >> >> /Length " +
            std::to_string(squares.size()) + " >>\nstream\n" + squares + "\nendstream",
    };
    const fs::path input = scratch / "knockout.pdf", printed = scratch / "printed.pdf";
    std::ofstream(input, std::ios::binary) << MakePdf(objects);
    fs::remove(printed);
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string(), "--dpi", "72"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
    // The overlap of the two squares, the first square alone, where the nested case's green
    // square meets the red one, the page outside.
    const std::vector<std::pair<int, int>> points = {{150, 150}, {60, 240}, {60, 160}, {290, 10}};
    const std::vector<std::uint32_t> expected = Pixels(input, points, "mutool");
    const std::vector<std::uint32_t> got = Pixels(printed, points);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      for (int shift : {0, 8, 16}) {
        const int u = static_cast<int>((got[i] >> shift) & 0xFF), v = static_cast<int>((expected[i] >> shift) & 0xFF);
        // mutool gives a full channel as 252.
        EXPECT_LE(std::abs(u - v), 4) << "point " << i << ": " << std::hex << got[i] << " for " << expected[i];
      }
    }
    const fs::path ours = scratch / (std::string("printed-") + std::to_string(&c - cases)),
                   theirs = scratch / (std::string("input-") + std::to_string(&c - cases));
    fs::create_directories(ours);
    fs::create_directories(theirs);
    ASSERT_TRUE(
        KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", printed.string(), (ours / "p").string()}).Succeeded());
    ASSERT_TRUE(
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-o", (theirs / "p-%d.png").string(), input.string()})
            .Succeeded());
    int pages = 0;
    EXPECT_EQ(Matching(ours, theirs, pages), pages);
  }
}

// Files that qpdf protects with an owner password and print permissions of its own choosing.
TEST(KeloBenchPrintOracleTest, TheFilesPrintPermissionIsKept) {
  if (!KeloTest::HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  KeloTest::ScratchFolder scratch;
  const std::string input = KeloTest::SamplePath("std14-helloworld-v17.pdf").string();
  const struct {
    const char* print;  // qpdf's --print
    const char* password;  // kelo-bench's --password, or none
    bool printed;
  } cases[] = {
      {"none", nullptr, false},
      {"none", "", false},
      {"none", "wrong", false},
      // The owner password lifts every restriction.
      {"none", "owner", true},
      // Printing at low quality is printing.
      {"low", nullptr, true},
      {"full", nullptr, true},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.print) + " / " + (c.password ? c.password : "(no password)");
    const fs::path protectedFile = scratch / (std::string("print-") + c.print + ".pdf");
    const KeloTest::ToolResult qpdf =
        KeloTest::RunTool("qpdf", {"--encrypt", "", "owner", "128", "--use-aes=y", std::string("--print=") + c.print,
                                   "--", input, protectedFile.string()});
    ASSERT_TRUE(qpdf.Succeeded()) << qpdf;
    const fs::path out = scratch / "out.pdf";
    fs::remove(out);
    std::vector<std::string> arguments = {"print", protectedFile.string(), "--out", out.string(), "--dpi", "72"};
    if (c.password) arguments.insert(arguments.end(), {"--password", c.password});
    const Platform::ProgramResult print = Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
    if (c.printed) {
      EXPECT_EQ(print.exitStatus, 0) << label << ": " << print.errors;
      EXPECT_TRUE(fs::exists(out)) << label;
    } else {
      EXPECT_NE(print.exitStatus, 0) << label;
      EXPECT_NE(print.errors.find("does not permit printing"), std::string::npos) << label << ": " << print.errors;
      EXPECT_FALSE(fs::exists(out)) << label;
    }
  }
}

}  // namespace
}  // namespace kelo_bench_print_oracle_test
