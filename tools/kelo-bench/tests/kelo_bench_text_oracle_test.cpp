// Real text pages through kelo-bench as a user runs it: every page of files shown in Type 1,
// TrueType, standard and CID fonts renders like pdftoppm's page at 72 and 150 dpi, and the text
// of each file shares at least 98% of its words with what pdftotext -raw reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_text_oracle_test {
namespace {

namespace fs = std::filesystem;

// Files shown in Type 1, TrueType, standard and CID fonts, without images or forms.
const char* const kRenderSamples[] = {
    "std14-helloworld-v17.pdf", "truetype-quartz-v13.pdf", "pdftex-outlines-labels.pdf",  "pagelabels-pdftex.pdf",
    "linearized-groff-gs.pdf",  "tagged-v20.pdf",          "word-cid-truetype-hybrid.pdf"};
// Files whose words are Latin, so that word lists compare whatever the line breaks.
const char* const kTextSamples[] = {
    "std14-helloworld-v17.pdf", "truetype-quartz-v13.pdf",      "pdftex-outlines-labels.pdf",
    "pagelabels-pdftex.pdf",    "linearized-groff-gs.pdf",      "tagged-v20.pdf",
    "luatex-v16-outlines.pdf",  "linearized-xrefstm-xetex.pdf", "text-notes-pdftex.pdf"};

// Pages whose rendering is known to differ from pdftoppm's for reasons outside the text path; there
// only the ink criterion is relaxed, to `inkShare` of either image's ink without a match nearby.
struct KnownDifference {
  // Compared as text with the test parameter, so it must be spelled exactly as in kRenderSamples;
  // an entry that matches no sample has no effect.
  const char* sample;
  // An entry holds for this one resolution. The same file at the other dpi still has to pass the
  // ordinary comparison.
  int dpi;
  // A fraction, not a percentage: 0.12 lets 120 of 1000 ink pixels go unmatched, counted
  // separately for the reference and for our image.
  double inkShare;
  // Printed only when a page exceeds even the relaxed limits.
  const char* reason;
};

// An entry covers every page of its file at that dpi, even where its reason speaks of a single
// page.
const KnownDifference kKnownDifferences[] = {
    {"pdftex-outlines-labels.pdf", 72, 0.12,
     "0.4-point rules and Courier stems are 0.4 pixel wide at 72 dpi: pdftoppm strokes such rules one "
     "whole pixel dark and its exact glyph coverage lands a few levels either side of the ink threshold, "
     "where the imaging library's 8 x 8 samples give exactly 160"},
    {"pagelabels-pdftex.pdf", 72, 0.03,
     "10-point Computer Modern at 72 dpi: pdftoppm places glyphs on a quarter-pixel grid, ours exactly, so a "
     "few stems of page 7 land a few levels on the other side of the ink threshold"},
};

// Returns a pointer into the static table, so it stays valid, or null when the file has to meet
// the ordinary criteria at this dpi.
const KnownDifference* FindKnownDifference(const std::string& sample, int dpi) {
  for (const auto& known : kKnownDifferences) {
    if (sample == known.sample && dpi == known.dpi) return &known;
  }
  return nullptr;
}

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

// Reads the count from the text pdfinfo prints and ignores its exit status. A run that prints no
// "Pages:" line gives 0, which the caller must reject.
int PageCount(const fs::path& pdf) {
  const auto result = KeloTest::RunTool("pdfinfo", {pdf.string()});
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    // rfind with position 0 tests only the start of the line. The six characters of "Pages:" are
    // cut off and stoi skips the padding after them, so "Pages:          12" gives 12.
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return 0;
}

// The words of a text, each as often as it occurs.
std::map<std::string, int> Words(const std::string& text) {
  // Splitting at whitespace makes line breaks and column spacing irrelevant, but punctuation stays
  // attached and case counts: "end" and "end." are different words.
  std::map<std::string, int> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) ++words[word];
  return words;
}

// The share of `words` that `other` holds too, counting repeats.
double SharedShare(const std::map<std::string, int>& words, const std::map<std::string, int>& other) {
  // Not symmetric: the result is a share of `words` alone. With {a:3, b:1} against {a:2}, total is
  // 4 and shared is 2, giving 0.5; the other way round it is 1.0.
  int total = 0, shared = 0;
  for (const auto& [word, count] : words) {
    total += count;
    const auto found = other.find(word);
    if (found != other.end()) shared += std::min(count, found->second);
  }
  // An empty `words` counts as fully shared, so callers have to make sure that the reference text
  // has words at all.
  return total == 0 ? 1.0 : static_cast<double>(shared) / total;
}

// Up to `limit` words of `words` that `other` lacks, for a failure message.
std::string Missing(const std::map<std::string, int>& words, const std::map<std::string, int>& other, int limit = 20) {
  std::string list;
  for (const auto& [word, count] : words) {
    const auto found = other.find(word);
    // A word that `other` holds less often is listed as well, once, however large the shortfall.
    if (found != other.end() && found->second >= count) continue;
    // Tested before the word is added, so exactly `limit` words are listed and the next one ends
    // the loop.
    if (limit-- == 0) break;
    list += " [" + word + "]";
  }
  return list;
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs them unique
// within a suite: "tagged-v20.pdf" becomes "tagged_v20". Samples that differ only after the first
// dot, or only in '-' against '_', would collide.
std::string SampleName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

// The fixtures hold no state. They are two types so that each test can be instantiated with its
// own list of samples.
class KeloBenchRenderOracleTest : public ::testing::TestWithParam<const char*> {};
class KeloBenchTextOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KeloBenchRenderOracleTest, PagesRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdfinfo");
  const fs::path sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const int pages = PageCount(sample);
  // With no pages the loops below would compare nothing and the test would pass.
  ASSERT_GT(pages, 0);
  for (const int dpi : {72, 150}) {
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(dpi) + " dpi");
      const std::string number = std::to_string(page);
      // Named by page only, so the 150 dpi pass overwrites the images of the 72 dpi pass. Each
      // pair is compared before its names are used again.
      const fs::path ours = scratch / ("ours-" + number + ".png");
      const auto rendered =
          RunBench({"render", sample.string(), "--page", number, "--dpi", std::to_string(dpi), "--out", ours.string()});
      ASSERT_EQ(rendered.exitStatus, 0) << rendered.errors;
      // pdftoppm writes uncompressed TIFF: compressing PNG took longer than drawing the page.
      const fs::path prefix = scratch / ("reference-" + number);
      // -f and -l with the same number draw just this page, and -singlefile keeps the page number
      // out of the file name, so the result is the prefix plus ".tif".
      const auto reference = KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", number, "-l", number,
                                                            "-tiff", "-singlefile", sample.string(), prefix.string()});
      ASSERT_TRUE(reference.Succeeded()) << reference;
      const auto comparison = KeloTest::ComparePages(prefix.string() + ".tif", ours);
      if (const KnownDifference* known = FindKnownDifference(GetParam(), dpi)) {
        // Size, differing pixels and RMS keep fixed limits here. Of 10000 compared pixels 100 may
        // differ, 101 may not. Only the two ink terms depend on the entry, and both must hold, so
        // neither lost nor added ink can hide behind the other.
        EXPECT_TRUE(comparison.sizesMatch && comparison.differing * 100 <= comparison.compared && comparison.rms <= 8 &&
                    comparison.referenceInkMissing <= known->inkShare * comparison.referenceInk &&
                    comparison.candidateInkMissing <= known->inkShare * comparison.candidateInk)
            << comparison.Describe() << "\nknown difference: " << known->reason;
      } else {
        EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      }
    }
  }
}

TEST_P(KeloBenchTextOracleTest, TextSharesItsWordsWithPdftotext) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  const auto ours = RunBench({"text", sample.string()});
  ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
  // -raw keeps content stream order, UTF-8 makes words outside ASCII comparable byte by byte, and
  // the final "-" sends the text to standard output, where result.output picks it up.
  const auto reference = KeloTest::RunTool("pdftotext", {"-raw", "-enc", "UTF-8", sample.string(), "-"});
  ASSERT_TRUE(reference.Succeeded()) << reference;
  const auto ourWords = Words(ours.output);
  const auto theirWords = Words(reference.output);
  // SharedShare gives 1.0 for an empty list, so an empty reference would satisfy the first check
  // below. Our own list needs no such test: if it is empty, that first check gets 0.
  ASSERT_FALSE(theirWords.empty());
  // Both directions are needed. If we printed all 100 reference words plus 100 others, this share
  // would be 1.0 and only the next one, at 0.5, would fail.
  EXPECT_GE(SharedShare(theirWords, ourWords), 0.98) << "missing:" << Missing(theirWords, ourWords);
  EXPECT_GE(SharedShare(ourWords, theirWords), 0.98) << "extra:" << Missing(ourWords, theirWords);
}

// A text array with one element of a wrong kind: that element is passed over with a repair
// warning, and the page keeps every string pdftotext reads, of that array and of the others.
TEST(KeloBenchTextRepairOracleTest, AWrongElementOfATextArrayIsPassedOver) {
  KELO_REQUIRE_TOOL("pdftotext");
  // `name` labels the failure trace; `element` is spliced into the TJ array as raw PDF syntax.
  const struct {
    const char* name;
    const char* element;
  } cases[] = {
      {"name", "/Bad"}, {"array", "[(nested)]"}, {"dictionary", "<< /A 1 >>"}, {"boolean", "true"}, {"null", "null"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::PdfBuilder pdf;
    pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.AddObject(3,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 200] "
                  "/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
    // The bad element stands between two strings of one array, with a text object before and after
    // it, so text lost on either side of it shows. BT resets the text matrix, so the three lines
    // stand at y 150, 100 and 50. The -250 moves 3 points right at 12 points, which separates
    // Alpha from Omega.
    pdf.AddStream(4, "",
                  std::string("BT /F1 12 Tf 20 150 Td (Before) Tj ET\n"
                              "BT /F1 12 Tf 20 100 Td [(Alpha) -250 ") +
                      c.element + " (Omega)] TJ ET\nBT /F1 12 Tf 20 50 Td (After) Tj ET");
    pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // /Size is the highest object number plus one and has to grow with the objects above.
    pdf.AddXrefSection("/Size 6 /Root 1 0 R");
    KeloTest::ScratchFolder folder;
    const fs::path path = folder / "tj.pdf";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before kelo-bench opens it.
    std::ofstream(path, std::ios::binary) << pdf.Bytes();
    const auto ours = RunBench({"text", path.string()});
    // The repair must stay a warning: the run still has to succeed, with the message on the error
    // stream.
    ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
    EXPECT_NE(ours.errors.find("warning:"), std::string::npos) << ours.errors;
    EXPECT_NE(ours.errors.find("passed over"), std::string::npos) << ours.errors;
    const auto reference = KeloTest::RunTool("pdftotext", {"-raw", "-enc", "UTF-8", path.string(), "-"});
    ASSERT_TRUE(reference.Succeeded()) << reference;
    const auto theirWords = Words(reference.output);
    // Makes sure that the reference itself holds all four words, so that the full share asked for
    // below means something.
    for (const char* word : {"Before", "Alpha", "Omega", "After"}) EXPECT_EQ(theirWords.count(word), 1u) << word;
    // Exact equality is sound here: when every word is shared, a count is divided by itself, which
    // gives exactly 1.0.
    EXPECT_EQ(SharedShare(theirWords, Words(ours.output)), 1.0)
        << "missing:" << Missing(theirWords, Words(ours.output));
  }
}

// find counts as many matches as pdftotext's text holds, with and without match case.
TEST(KeloBenchFindOracleTest, FindCountsWhatPdftotextHolds) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  const auto reference = KeloTest::RunTool("pdftotext", {sample.string(), "-"});
  ASSERT_TRUE(reference.Succeeded()) << reference;
  // Takes the word by value and copies the reference text, because folding case changes both and
  // the next call needs the original text.
  const auto count = [&](std::string word, bool matchCase) {
    std::string text = reference.output;
    if (!matchCase) {
      for (std::string* s : {&text, &word})
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::size_t n = 0;
    // Continues after the whole match, so matches never overlap: "aa" occurs twice in "aaaa". The
    // word must not be empty, or the search would never advance.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
  };
  // "mime" runs both ways: with match case only the lower-case spelling counts, without it "MIME"
  // counts too.
  for (const auto& [word, matchCase] : std::vector<std::pair<std::string, bool>>{
           {"database", false}, {"MIME", true}, {"mime", true}, {"mime", false}}) {
    SCOPED_TRACE(word);
    std::vector<std::string> arguments = {"find", sample.string(), word};
    if (matchCase) arguments.push_back("--match-case");
    const auto ours = RunBench(arguments);
    ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
    // Only the first field of the output, up to the first space, is compared, for example
    // "matches=12".
    EXPECT_EQ(ours.output.substr(0, ours.output.find(' ')), "matches=" + std::to_string(count(word, matchCase)));
  }
}

// Pages made here in embedded DejaVu Sans, one text-state feature each: what kelo-bench render
// draws matches pdftoppm at 72 and 150 dpi.
struct TextPageCase {
  // Serves as the failure trace and as the name of the PDF in the scratch folder, so it must be
  // unique and fit for a file name.
  const char* name;
  // The whole content stream of a 200 x 120 point page; /F1, /F2 and /F3 are the fonts that
  // TextPage defines.
  const char* content;
};

// A text clip takes effect at ET, so the clip cases paint a rectangle afterwards to make it
// visible. In fill_and_clip the rectangle starts at y 70 while the 48-point capitals reach from 50
// to about 85, so the letters are blue above 70 and black below. In kerning_and_leading, TL 22
// puts the lines at y 90, 68 and 46: T* moves down once and the ' operator once more.
const TextPageCase kTextPages[] = {
    {"fill", "BT /F1 36 Tf 10 60 Td (Kelo) Tj ET"},
    {"stroke", "BT /F1 36 Tf 1 Tr 1.5 w 0 0 1 RG 10 60 Td (Kelo) Tj ET"},
    {"fill_then_stroke", "BT /F1 36 Tf 2 Tr 1 w 1 0 0 RG 0 0.6 0 rg 10 60 Td (Kelo) Tj ET"},
    {"clip_only", "BT /F1 48 Tf 7 Tr 10 50 Td (KW) Tj ET 1 0 0 rg 0 0 200 120 re f"},
    {"fill_and_clip", "BT /F1 48 Tf 4 Tr 10 50 Td (KW) Tj ET 0 0 1 rg 0 70 200 50 re f"},
    {"invisible", "BT /F1 36 Tf 3 Tr 10 60 Td (Kelo) Tj ET"},
    {"spacing_scaling_rise", "BT /F1 20 Tf 3 Tc 8 Tw 60 Tz 4 Ts 10 60 Td (A word apart) Tj ET"},
    {"kerning_and_leading", "BT /F1 18 Tf 22 TL 10 90 Td [(W) 120 (A) -500 (V)] TJ T* (next) Tj (line) ' ET"},
    {"text_matrix_and_transform", "q 0.8 0.3 -0.3 0.8 40 10 cm BT /F1 24 Tf 1 0 0.3 1 10 30 Tm (Slant) Tj ET Q"},
    {"type0_horizontal", "BT /F2 30 Tf 10 60 Td <002400250026> Tj ET"},
    {"type0_vertical", "BT /F3 20 Tf 100 110 Td <0024002500260027> Tj ET"},
};

// Builds a one-page PDF in memory with the font embedded once: the simple font F1 and the CID font
// behind F2 and F3 share descriptor 6 and font program 7. A font file that cannot be opened would
// give an empty program without an error, so the caller checks for it first.
std::string TextPage(const std::string& content) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(in)), {});
  // One width per code from 32 to 126, 95 in all, in thousandths of the font size. Entry 33
  // belongs to code 65, so "A" is 684. Changing FirstChar or LastChar means changing the list as
  // well.
  const std::string widths =
      "/FirstChar 32 /LastChar 126 /Widths [318 401 460 838 636 950 780 275 390 390 500 838 318 "
      "361 318 337 636 636 636 636 636 636 636 636 636 636 337 337 838 838 838 531 1000 684 686 "
      "698 770 632 575 775 752 295 295 656 557 863 748 787 603 787 695 635 611 732 684 989 685 "
      "611 685 390 337 390 838 500 500 613 635 550 635 615 352 635 634 278 278 579 278 974 634 "
      "612 635 635 411 521 392 634 592 818 592 592 525 636 337 636 838]";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 120] /Contents 4 0 R /Resources << /Font << "
                "/F1 5 0 R /F2 8 0 R /F3 10 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor 6 0 R " + widths +
                       " /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(6,
                "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 7 0 R >>");
  pdf.AddStream(7, "/Length1 " + std::to_string(font.size()), font);
  pdf.AddObject(8,
                "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H "
                "/DescendantFonts [9 0 R] >>");
  // Codes are two bytes and, through the identity maps, are glyph indices: <0024> is 36, the first
  // entry of /W. Vertically, /DW2 advances 1000 units down, but /W2 gives glyph 37 its own 800 and
  // its own origin. At 20 points, type0_vertical thus sets its four glyphs from y 110, 90, 74 and
  // 54.
  pdf.AddObject(9,
                "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
                "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 6 0 R /CIDToGIDMap /Identity "
                "/W [36 [684 686 698 770]] /DW2 [880 -1000] /W2 [37 [-800 343 700]] >>");
  // Shares descendant font 9 with F2; only the encoding, Identity-V instead of Identity-H, turns
  // the writing vertical.
  pdf.AddObject(10,
                "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V "
                "/DescendantFonts [9 0 R] >>");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(KeloBenchTextStateOracleTest, TextStateFeaturesRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu Sans is not installed";
  KeloTest::ScratchFolder scratch;
  for (const TextPageCase& c : kTextPages) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = scratch / (std::string(c.name) + ".pdf");
    KeloTest::WriteFile(pdf, TextPage(c.content));
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(dpi);
      // Every case and resolution reuses the same two image names. The ASSERTs end the test when
      // either program reports failure, so an image left from an earlier turn is not compared in
      // its place.
      const fs::path ours = scratch / "ours.png";
      const auto rendered =
          RunBench({"render", pdf.string(), "--page", "1", "--dpi", std::to_string(dpi), "--out", ours.string()});
      ASSERT_EQ(rendered.exitStatus, 0) << rendered.errors;
      const fs::path prefix = scratch / "reference";
      const auto reference = KeloTest::RunTool(
          "pdftoppm", {"-r", std::to_string(dpi), "-tiff", "-singlefile", pdf.string(), prefix.string()});
      ASSERT_TRUE(reference.Succeeded()) << reference;
      const auto comparison = KeloTest::ComparePages(prefix.string() + ".tif", ours);
      // No known differences are consulted here: every case has to meet the ordinary criteria at
      // both resolutions.
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

// Must stand in the namespace of the fixtures. SampleName makes each file a test of its own, such
// as Samples/KeloBenchRenderOracleTest.PagesRenderLikePdftoppm/tagged_v20, which a filter can
// select.
INSTANTIATE_TEST_SUITE_P(Samples, KeloBenchRenderOracleTest, ::testing::ValuesIn(kRenderSamples), SampleName);
INSTANTIATE_TEST_SUITE_P(Samples, KeloBenchTextOracleTest, ::testing::ValuesIn(kTextSamples), SampleName);

}  // namespace
}  // namespace kelo_bench_text_oracle_test
