// Every sample the reader opens, drawn whole by kelo-bench render --all at 72 dpi as a user runs
// it, against pdftoppm -r 72 page by page, and every distinct page again at 150 dpi: no file
// crashes or hangs, and most pages match. The shares per file are printed, so that a fall shows
// where it happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_render_all_oracle_test {
namespace {

namespace fs = std::filesystem;

struct RenderSample {
  const char* file;
  // The file pdftoppm renders for it: itself, or the source of a copy pdftoppm cannot open.
  const char* reference;
  bool encrypted;
  // Its pages draw as another sample's do (an encrypted, re-saved or damaged copy): left out at
  // 150 dpi, where every distinct page is drawn once.
  bool copy;
};

const RenderSample kSamples[] = {
    {"std14-helloworld-v17.pdf", "std14-helloworld-v17.pdf", false, false},
    {"fpdf-images-smask.pdf", "fpdf-images-smask.pdf", false, false},
    {"fpdf-embedded-files.pdf", "fpdf-embedded-files.pdf", false, false},
    {"ccitt-pdftex-v14.pdf", "ccitt-pdftex-v14.pdf", false, false},
    {"type3-type1c-v12.pdf", "type3-type1c-v12.pdf", false, false},
    {"linearized-groff-gs.pdf", "linearized-groff-gs.pdf", false, false},
    {"linearized-xrefstm-xetex.pdf", "linearized-xrefstm-xetex.pdf", false, false},
    {"truetype-quartz-v13.pdf", "truetype-quartz-v13.pdf", false, false},
    {"word-cid-truetype-hybrid.pdf", "word-cid-truetype-hybrid.pdf", false, false},
    {"cjk-korean-xetex.pdf", "cjk-korean-xetex.pdf", false, false},
    {"pdftex-outlines-labels.pdf", "pdftex-outlines-labels.pdf", false, false},
    {"pagelabels-pdftex.pdf", "pagelabels-pdftex.pdf", false, false},
    {"luatex-v16-outlines.pdf", "luatex-v16-outlines.pdf", false, false},
    {"tagged-v20.pdf", "tagged-v20.pdf", false, false},
    {"incremental-quartz-xrefstm.pdf", "incremental-quartz-xrefstm.pdf", false, false},
    {"form-text-js-incremental.pdf", "form-text-js-incremental.pdf", false, false},
    {"form-checkbox.pdf", "form-checkbox.pdf", false, false},
    {"ocg-js-lecturer.pdf", "ocg-js-lecturer.pdf", false, false},
    {"highlight-math-pdftex.pdf", "highlight-math-pdftex.pdf", false, false},
    {"text-notes-pdftex.pdf", "text-notes-pdftex.pdf", false, false},
    {"enc-rc4-40.pdf", "enc-rc4-40.pdf", true, true},
    {"enc-rc4-128.pdf", "enc-rc4-128.pdf", true, true},
    {"enc-aes-128.pdf", "enc-aes-128.pdf", true, true},
    {"enc-aes-256-r5.pdf", "enc-aes-256-r5.pdf", true, true},
    {"form-text-js-qdf.pdf", "form-text-js-qdf.pdf", false, true},
    {"truetype-quartz-objstm.pdf", "truetype-quartz-objstm.pdf", false, true},
    {"damaged-truncated-tail.pdf", "truetype-quartz-v13.pdf", false, true},
    {"damaged-truncated-xrefstm.pdf", "luatex-v16-outlines.pdf", false, true},
    {"damaged-truncated-linearized.pdf", "damaged-truncated-linearized.pdf", false, true},
    {"damaged-startxref-plus10.pdf", "damaged-startxref-plus10.pdf", false, true},
    {"damaged-xref-zeroed.pdf", "damaged-xref-zeroed.pdf", false, true},
    {"damaged-junk-before-header.pdf", "damaged-junk-before-header.pdf", false, true},
};

// The share of all pages that must match: 260 of 262 match today. The other two fail on the ink
// criterion alone, on thin frames that pdftoppm snaps to whole pixels however thin
// (linearized-xrefstm-xetex.pdf page 6, a frame along the edge of its clip rectangle; the push
// buttons of form-checkbox.pdf page 1). At 150 dpi 112 of the 114 distinct pages match: the frame
// of linearized-xrefstm-xetex.pdf page 6 again, and ccitt-pdftex-v14.pdf page 2, whose fax scan,
// scaled down, keeps 2.05% less of pdftoppm's ink than the 2% the ink criterion allows.
constexpr double kRequiredShare = 0.95;

// A file that takes longer than this is taken as hung (the whole set draws in seconds).
const char* const kTimeLimitSeconds = "120";

// kelo-bench under a time limit, so that a hang fails the test (status 124) instead of stopping it.
KeloTest::ToolResult RunBenchWithin(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {kTimeLimitSeconds, KELO_BENCH_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return KeloTest::RunTool("timeout", command);
}

// pdftoppm's references are written as uncompressed TIFF: compressing them as PNG took more time
// than drawing them.
const char* const kReferenceFormat = "-tiff";

// The page images in a folder, in page order (pdftoppm pads the numbers to one width).
std::vector<fs::path> PageImages(const fs::path& folder) {
  std::vector<fs::path> images;
  for (const auto& entry : fs::directory_iterator(folder)) images.push_back(entry.path());
  std::sort(images.begin(), images.end());
  return images;
}

// The samples drawn by kelo-bench render --all at `dpi` and by pdftoppm -r `dpi`, page by page:
// every run succeeds; answers how many pages there are and how many match.
struct Tally {
  int pages = 0;
  int matching = 0;
};

Tally RenderLikePdftoppm(const std::vector<RenderSample>& samples, int dpi) {
  Tally tally;
  KeloTest::ScratchFolder scratch;
  const std::string resolution = std::to_string(dpi);
  for (const RenderSample& sample : samples) {
    SCOPED_TRACE(testing::Message() << sample.file << " at " << dpi << " dpi");
    const std::string name = fs::path(sample.file).stem().string();
    const fs::path ours = scratch / (name + "-ours"), theirs = scratch / (name + "-reference");
    fs::create_directories(ours);
    fs::create_directories(theirs);

    std::vector<std::string> arguments = {"render",   KeloTest::SamplePath(sample.file).string(),
                                          "--all",    "--dpi",
                                          resolution, "--annots",
                                          "--out",    (ours / "%d.png").string()};
    std::vector<std::string> reference = {"-r", resolution, kReferenceFormat};
    if (sample.encrypted) {
      arguments.insert(arguments.end(), {"--password", "user"});
      reference.insert(reference.end(), {"-upw", "user"});
    }
    reference.insert(reference.end(), {KeloTest::SamplePath(sample.reference).string(), (theirs / "page").string()});
    const auto rendered = RunBenchWithin(arguments);
    EXPECT_EQ(rendered.status, 0) << rendered;
    const auto referenced = KeloTest::RunTool("pdftoppm", reference);
    EXPECT_TRUE(referenced.Succeeded()) << referenced;
    if (!referenced.Succeeded()) continue;

    const std::vector<fs::path> references = PageImages(theirs);
    std::string differing;
    int matched = 0;
    for (std::size_t i = 0; i < references.size(); ++i) {
      const fs::path candidate = ours / (std::to_string(i + 1) + ".png");
      const auto comparison = KeloTest::ComparePages(references[i], candidate);
      if (comparison.Matches()) {
        ++matched;
      } else {
        differing += " " + std::to_string(i + 1);
        std::printf("  %s page %zu at %d dpi: %s\n", sample.file, i + 1, dpi, comparison.Describe().c_str());
      }
    }
    std::printf("%s at %d dpi: %d of %zu pages match%s%s\n", sample.file, dpi, matched, references.size(),
                differing.empty() ? "" : "; not:", differing.c_str());
    tally.pages += static_cast<int>(references.size());
    tally.matching += matched;
  }
  std::printf("all at %d dpi: %d of %d pages match\n", dpi, tally.matching, tally.pages);
  return tally;
}

TEST(KeloBenchRenderAllOracleTest, EverySampleRendersLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSamples[0].file));
  const Tally tally = RenderLikePdftoppm(std::vector<RenderSample>(std::begin(kSamples), std::end(kSamples)), 72);
  ASSERT_GT(tally.pages, 0);
  EXPECT_GE(tally.matching, kRequiredShare * tally.pages) << tally.matching << " of " << tally.pages << " pages match";
}

// At 150 dpi the distinct pages only (114 of the 262; the copies draw through the same code and
// would double the test's time, the largest of the suite), held to the same share.
TEST(KeloBenchRenderAllOracleTest, EveryDistinctSamplePageRendersLikePdftoppmAt150Dpi) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSamples[0].file));
  std::vector<RenderSample> distinct;
  std::copy_if(std::begin(kSamples), std::end(kSamples), std::back_inserter(distinct),
               [](const RenderSample& sample) { return !sample.copy; });
  const Tally tally = RenderLikePdftoppm(distinct, 150);
  ASSERT_GT(tally.pages, 0);
  EXPECT_GE(tally.matching, kRequiredShare * tally.pages) << tally.matching << " of " << tally.pages << " pages match";
}

// Glyphs of Type 3 fonts drawn from 1-bit image masks, shrunk to a few pixels each, are where
// renderers differ most: every page of such a file, and of its copy read through repair, matches
// at 72 and 150 dpi.
TEST(KeloBenchRenderAllOracleTest, BitmapGlyphPagesRenderLikePdftoppmAt72And150Dpi) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("timeout");
  for (const char* file : {"type3-type1c-v12.pdf", "damaged-xref-zeroed.pdf"}) {
    const fs::path sample = KeloTest::SamplePath(file);
    KELO_REQUIRE_FILE(sample);
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << file << " at " << dpi << " dpi");
      KeloTest::ScratchFolder scratch;
      const fs::path ours = scratch / "ours", theirs = scratch / "reference";
      fs::create_directories(ours);
      fs::create_directories(theirs);
      const std::string resolution = std::to_string(dpi);
      const auto rendered = RunBenchWithin(
          {"render", sample.string(), "--all", "--dpi", resolution, "--annots", "--out", (ours / "%d.png").string()});
      ASSERT_EQ(rendered.status, 0) << rendered;
      const auto referenced = KeloTest::RunTool(
          "pdftoppm", {"-r", resolution, kReferenceFormat, sample.string(), (theirs / "page").string()});
      ASSERT_TRUE(referenced.Succeeded()) << referenced;
      const std::vector<fs::path> references = PageImages(theirs);
      ASSERT_FALSE(references.empty());
      for (std::size_t i = 0; i < references.size(); ++i) {
        const auto comparison = KeloTest::ComparePages(references[i], ours / (std::to_string(i + 1) + ".png"));
        EXPECT_TRUE(comparison.Matches()) << "page " << i + 1 << ": " << comparison.Describe();
      }
    }
  }
}

// The distinct samples drawn through the hardware back end (Mesa's software rasteriser counts):
// every page matches the software back end's, and as many as there match pdftoppm's.
TEST(KeloBenchRenderAllOracleTest, TheHardwareBackEndDrawsTheSamplesAsSoftwareDoes) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSamples[0].file));
  int pages = 0, likeSoftware = 0, likePdftoppm = 0;
  for (const RenderSample& sample : kSamples) {
    if (sample.copy) continue;
    SCOPED_TRACE(sample.file);
    KeloTest::ScratchFolder scratch;
    const fs::path software = scratch / "software", hardware = scratch / "hardware", theirs = scratch / "reference";
    for (const fs::path& folder : {software, hardware, theirs}) fs::create_directories(folder);
    const std::string file = KeloTest::SamplePath(sample.file).string();
    const auto drawn = RunBenchWithin({"render", file, "--all", "--dpi", "72", "--annots", "--backend", "hardware",
                                       "--out", (hardware / "%d.png").string()});
    if (drawn.errors.find("hardware drawing is not available here") != std::string::npos) {
      GTEST_SKIP() << "no hardware device starts here (not even Mesa's software rasteriser)";
    }
    ASSERT_EQ(drawn.status, 0) << drawn;
    const auto reference =
        RunBenchWithin({"render", file, "--all", "--dpi", "72", "--annots", "--out", (software / "%d.png").string()});
    ASSERT_EQ(reference.status, 0) << reference;
    const auto referenced =
        KeloTest::RunTool("pdftoppm", {"-r", "72", kReferenceFormat, file, (theirs / "page").string()});
    ASSERT_TRUE(referenced.Succeeded()) << referenced;
    const std::vector<fs::path> references = PageImages(theirs);
    for (std::size_t i = 0; i < references.size(); ++i) {
      const std::string name = std::to_string(i + 1) + ".png";
      const auto againstSoftware = KeloTest::ComparePages(software / name, hardware / name);
      EXPECT_TRUE(againstSoftware.Matches()) << "page " << i + 1 << ": " << againstSoftware.Describe();
      likeSoftware += againstSoftware.Matches() ? 1 : 0;
      likePdftoppm += KeloTest::ComparePages(references[i], hardware / name).Matches() ? 1 : 0;
      ++pages;
    }
  }
  std::printf("hardware at 72 dpi: %d of %d pages match software, %d match pdftoppm\n", likeSoftware, pages,
              likePdftoppm);
  ASSERT_GT(pages, 0);
  EXPECT_GE(likePdftoppm, kRequiredShare * pages) << likePdftoppm << " of " << pages << " pages match pdftoppm";
}

// One page asked of the hardware back end goes through the device itself: the device's count of
// draws shows the page's content drawn there (a page drawn in software and only laid on the
// device's target is one draw), and the page matches the software back end's.
TEST(KeloBenchRenderAllOracleTest, OnePageOnTheHardwareBackEndIsDrawnByTheDevice) {
  KELO_REQUIRE_TOOL("timeout");
  constexpr unsigned long long kLaidPageDraws = 1;
  const std::string file = KeloTest::SamplePath("highlight-math-pdftex.pdf").string();
  KELO_REQUIRE_FILE(file);
  KeloTest::ScratchFolder scratch;
  const fs::path hardware = scratch / "hardware.png", software = scratch / "software.png";
  const auto drawn = RunBenchWithin(
      {"render", file, "--page", "1", "--dpi", "72", "--backend", "hardware", "--out", hardware.string()});
  if (drawn.errors.find("hardware drawing is not available here") != std::string::npos) {
    GTEST_SKIP() << "no hardware device starts here (not even Mesa's software rasteriser)";
  }
  ASSERT_EQ(drawn.status, 0) << drawn;
  const std::size_t at = drawn.output.find("hardware draws=");
  ASSERT_NE(at, std::string::npos) << drawn.output;
  EXPECT_GT(std::stoull(drawn.output.substr(at + 15)), kLaidPageDraws) << drawn.output;
  const auto reference = RunBenchWithin({"render", file, "--page", "1", "--dpi", "72", "--out", software.string()});
  ASSERT_EQ(reference.status, 0) << reference;
  const auto comparison = KeloTest::ComparePages(software, hardware);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

// The pixels of two page images, equal to the last one (an unreadable image is empty, and fails).
void ExpectSamePixels(const fs::path& expected, const fs::path& actual) {
  const KeloTest::PageImage wanted = KeloTest::LoadPageImage(expected), got = KeloTest::LoadPageImage(actual);
  ASSERT_GT(wanted.width, 0) << expected;
  EXPECT_EQ(got.width, wanted.width) << actual;
  EXPECT_EQ(got.height, wanted.height) << actual;
  EXPECT_TRUE(got.pixels == wanted.pixels) << actual << " differs from " << expected;
}

// Each page drawn whole by render --page, into `folder` as N.png; answers how many pages there are.
std::size_t DrawWholePages(const fs::path& file, const fs::path& folder, int pages, bool annotations) {
  fs::create_directories(folder);
  for (int number = 1; number <= pages; ++number) {
    std::vector<std::string> arguments = {
        "render", file.string(), "--page", std::to_string(number),
        "--dpi",  "150",         "--out",  (folder / (std::to_string(number) + ".png")).string()};
    if (annotations) arguments.push_back("--annots");
    const auto drawn = RunBenchWithin(arguments);
    EXPECT_EQ(drawn.status, 0) << drawn;
  }
  return PageImages(folder).size();
}

// The workers draw and write the pages band by band, one worker in the tallest bands, twelve on a
// file of as many pages in the shortest: every page has the pixels of the page drawn whole (render
// --page), and the files are the same bytes whatever the number of workers.
TEST(KeloBenchRenderAllOracleTest, BandedPagesAreWrittenAsWholeOnesAre) {
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  for (const char* name :
       {"highlight-math-pdftex.pdf", "fpdf-images-smask.pdf", "form-checkbox.pdf", "pdftex-outlines-labels.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    KeloTest::ScratchFolder scratch;
    const auto info = KeloTest::RunTool("pdfinfo", {sample.string()});
    ASSERT_TRUE(info.Succeeded()) << info;
    const std::size_t at = info.output.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info.output;
    const int count = std::stoi(info.output.substr(at + 6));
    const fs::path whole = scratch / "whole";
    ASSERT_EQ(DrawWholePages(sample, whole, count, true), static_cast<std::size_t>(count));
    fs::path first;
    for (const char* workers : {"1", "2", "12"}) {
      SCOPED_TRACE(std::string(workers) + " workers");
      // The pattern's folder named beyond ASCII, as the pages are written through it.
      const fs::path banded = scratch / (std::string("Документы-") + workers);
      fs::create_directories(banded);
      const auto drawn = RunBenchWithin({"render", sample.string(), "--all", "--dpi", "150", "--annots", "--threads",
                                         workers, "--out", (banded / "%d.png").string()});
      ASSERT_EQ(drawn.status, 0) << drawn;
      ASSERT_EQ(PageImages(banded).size(), static_cast<std::size_t>(count));
      for (int number = 1; number <= count; ++number) {
        const std::string page = std::to_string(number) + ".png";
        ExpectSamePixels(whole / page, banded / page);
        if (!first.empty()) {
          EXPECT_EQ(KeloTest::ReadFile(banded / page), KeloTest::ReadFile(first / page)) << page;
        }
      }
      if (first.empty()) first = banded;
    }
  }
}

// Generated pages of the kinds whose bands cost most: running text, curves filled and stroked in
// many colours, and a page-sized 1-bit stencil mask (a page scanned at 200 dpi, drawn at 150).
std::string TextContent() {
  std::mt19937 random(3);
  const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "elit", "sed", "tempor", "magna", "aliqua"};
  std::string content = "BT /F1 10 Tf 12 TL 72 740 Td\n";
  for (int line = 0; line < 55; ++line) {
    content += "(";
    for (int word = 0; word < 12; ++word) content += std::string(words[random() % 10]) + " ";
    content += ") '\n";
  }
  return content + "ET";
}

std::string VectorContent() {
  std::mt19937 random(4);
  const auto at = [&](int low, int high) { return std::to_string(low + static_cast<int>(random() % (high - low))); };
  std::string content;
  const char* const paints[] = {"S", "f", "B", "f*"};
  for (int i = 0; i < 400; ++i) {
    const int x = 20 + static_cast<int>(random() % 570), y = 20 + static_cast<int>(random() % 750);
    content += "0." + at(0, 9) + " 0." + at(0, 9) + " 0." + at(0, 9) + " rg 0." + at(0, 9) + " 0." + at(0, 9) + " 0." +
               at(0, 9) + " RG " + at(1, 3) + " w " + std::to_string(x) + " " + std::to_string(y) + " m " +
               at(x - 40, x + 40) + " " + at(y - 40, y + 40) + " " + at(x - 40, x + 40) + " " + at(y - 40, y + 40) +
               " " + at(x - 40, x + 40) + " " + at(y - 40, y + 40) + " c h " + paints[random() % 4] + "\n";
  }
  return content;
}

// Thick strokes whose miters and square caps reach far beyond their points, up, down and (under a
// turned matrix) sideways: a band that tests the points alone leaves their tips out.
std::string MiterSpikesContent() {
  std::string content = "50 M 10 w 0 j 2 J 0.6 0.1 0.2 RG\n";
  char text[200];
  for (int i = 0; i < 24; ++i) {
    const int x = 30 + i * 23, y = 120 + (i * 97) % 520;
    // An apex this sharp has a miter about 33 half widths long, within the limit of 50.
    std::snprintf(text, sizeof text, "%d %d m %d %d l %d %d l S\n", x, y, x + 3, y + 100, x + 6, y);
    content += text;
    std::snprintf(text, sizeof text, "%d %d m %d %d l S\n", x, y - 60, x, y - 40);
    content += text;
  }
  content += "q 0.8 0.6 -0.6 0.8 300 300 cm 0 0 m 3 -100 l 6 0 l S Q\n";
  return content;
}

// Lines of word-like blobs of ink, painted where a sample is 0.
std::string StencilMaskSamples(int width, int height) {
  std::mt19937 random(5);
  const int rowBytes = (width + 7) / 8;
  std::string samples(static_cast<std::size_t>(rowBytes * height), '\xff');
  for (int line = 60; line + 30 < height - 60; line += 40) {
    for (int x = 60; x < width - 60;) {
      const int length = 20 + static_cast<int>(random() % 80);
      for (int y = line; y < line + 22; ++y) {
        for (int px = x; px < std::min(x + length, width - 60); ++px) {
          if (random() % 10 < 7) samples[static_cast<std::size_t>(y * rowBytes + px / 8)] &= ~(0x80 >> (px % 8));
        }
      }
      x += length + 12;
    }
  }
  return samples;
}

// `pages` pages drawing the same content, as `qpdf --pages` repeats one.
void WriteRepeatedPages(const fs::path& path, const std::string& content, const std::string& resources,
                        const std::vector<std::string>& streams, int pages) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  const int first = 10 + static_cast<int>(streams.size());
  for (int i = 0; i < pages; ++i) kids += std::to_string(first + i) + " 0 R ";
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.AddStream(3, "", content);
  for (std::size_t i = 0; i < streams.size(); i += 2)
    pdf.AddStream(10 + static_cast<int>(i), streams[i], streams[i + 1]);
  for (int i = 0; i < pages; ++i) {
    pdf.AddObject(first + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
                                 " /Contents 3 0 R >>");
  }
  pdf.AddXrefSection("/Size " + std::to_string(first + pages) + " /Root 1 0 R");
  KeloTest::WriteFile(path, pdf.Bytes());
}

// One worker draws the pages in the tallest bands, eight in shorter ones, each band walking the
// page again, skipping what lies wholly outside its rows (and laying only its own rows of a stencil
// mask): the same bytes come out, with the pixels of the page drawn whole, and they render like
// pdftoppm.
TEST(KeloBenchRenderAllOracleTest, GeneratedPagesAreTheSameOnOneWorkerAndOnEight) {
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftoppm");
  struct Kind {
    const char* name;
    std::string content;
    std::string resources;
    std::vector<std::string> streams;  // dictionary, data: objects 10, 12, ...
  };
  const Kind kinds[] = {
      {"text", TextContent(), "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>", {}},
      {"vector", VectorContent(), "<< >>", {}},
      {"miter spikes", MiterSpikesContent(), "<< >>", {}},
      {"stencil mask",
       "0.1 0.1 0.3 rg q 612 0 0 792 0 0 cm /M Do Q",
       "<< /XObject << /M 10 0 R >> >>",
       {"/Type /XObject /Subtype /Image /Width 1700 /Height 2200 /ImageMask true /BitsPerComponent 1",
        StencilMaskSamples(1700, 2200)}},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    KeloTest::ScratchFolder scratch;
    const fs::path file = scratch / "pages.pdf";
    // As many pages as workers, so that all eight draw at once, each in bands.
    WriteRepeatedPages(file, kind.content, kind.resources, kind.streams, 8);
    std::vector<fs::path> folders;
    for (const char* workers : {"1", "8"}) {
      folders.push_back(scratch / (std::string("workers-") + workers));
      fs::create_directories(folders.back());
      const auto drawn = RunBenchWithin({"render", file.string(), "--all", "--dpi", "150", "--threads", workers,
                                         "--out", (folders.back() / "%d.png").string()});
      ASSERT_EQ(drawn.status, 0) << drawn;
    }
    const std::vector<fs::path> pages = PageImages(folders[0]);
    ASSERT_EQ(pages.size(), 8u);
    ASSERT_EQ(PageImages(folders[1]).size(), 8u);
    const fs::path whole = scratch / "whole";
    ASSERT_EQ(DrawWholePages(file, whole, 1, false), 1u);
    for (const fs::path& page : pages) {
      EXPECT_EQ(KeloTest::ReadFile(folders[1] / page.filename()), KeloTest::ReadFile(page)) << page.filename();
      ExpectSamePixels(whole / "1.png", page);
    }
    const fs::path theirs = scratch / "reference";
    fs::create_directories(theirs);
    const auto referenced = KeloTest::RunTool(
        "pdftoppm", {"-r", "150", "-f", "1", "-l", "1", kReferenceFormat, file.string(), (theirs / "page").string()});
    ASSERT_TRUE(referenced.Succeeded()) << referenced;
    const std::vector<fs::path> references = PageImages(theirs);
    ASSERT_EQ(references.size(), 1u);
    const auto comparison = KeloTest::ComparePages(references[0], folders[1] / "1.png");
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

// A page of clipped fills: small rectangles at fractional places, rectangles nested in one
// another, a rectangle turned by 30 degrees and a circle.
std::string ClippedFillsContent() {
  std::string content;
  std::mt19937 random(6);
  std::uniform_real_distribution<double> across(20, 560), up(300, 740), unit(0, 1);
  char text[200];
  for (int i = 0; i < 300; ++i) {
    const double x = across(random), y = up(random);
    std::snprintf(text, sizeof text, "q %.3f %.3f 24.37 17.61 re W n %.3f %.3f %.3f rg %.3f %.3f 30 30 re f Q\n", x, y,
                  unit(random), unit(random), unit(random), x - 3.3, y - 2.7);
    content += text;
  }
  // Nested, each a little inside the last, with a fill in each.
  for (int i = 0; i < 40; ++i) {
    std::snprintf(text, sizeof text, "q %.3f %.3f %.3f %.3f re W n %.3f 0.4 0.6 rg 20 20 260 260 re f\n", 30 + i * 2.13,
                  30 + i * 1.77, 240 - i * 4.1, 240 - i * 3.3, i / 40.0);
    content += text;
  }
  content += std::string(40, 'Q') + "\n";
  // Not rectangles along the axes: these go through the clip's mask.
  content += "q 0.866 0.5 -0.5 0.866 400 60 cm 0 0 150 90 re W n 0.9 0.2 0.1 rg -50 -50 300 300 re f Q\n";
  content +=
      "q 460 200 m 460 241.4 426.4 275 385 275 c 343.6 275 310 241.4 310 200 c 310 158.6 343.6 125 385 125 c "
      "426.4 125 460 158.6 460 200 c h W n 0.1 0.6 0.3 rg 300 100 200 200 re f Q\n";
  return content;
}

// Rectangle clips along the axes, which make no mask, beside turned and round ones, which do:
// the page renders like pdftoppm.
TEST(KeloBenchRenderAllOracleTest, ClippedFillsRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  const fs::path file = scratch / "clips.pdf";
  WriteRepeatedPages(file, ClippedFillsContent(), "<< >>", {}, 1);
  for (const char* dpi : {"72", "150"}) {
    SCOPED_TRACE(std::string(dpi) + " dpi");
    const fs::path ours = scratch / (std::string("ours-") + dpi + ".png");
    const auto rendered =
        RunBenchWithin({"render", file.string(), "--page", "1", "--dpi", dpi, "--out", ours.string()});
    ASSERT_EQ(rendered.status, 0) << rendered;
    const fs::path theirs = scratch / (std::string("reference-") + dpi);
    fs::create_directories(theirs);
    const auto referenced =
        KeloTest::RunTool("pdftoppm", {"-r", dpi, kReferenceFormat, file.string(), (theirs / "page").string()});
    ASSERT_TRUE(referenced.Succeeded()) << referenced;
    const std::vector<fs::path> references = PageImages(theirs);
    ASSERT_EQ(references.size(), 1u);
    const auto comparison = KeloTest::ComparePages(references[0], ours);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

// The reader does not support the AES-256 handler of revision 6: the file is refused with a
// message and an error status, not drawn half or crashed on.
TEST(KeloBenchRenderAllOracleTest, TheRevision6FileIsRefused) {
  KELO_REQUIRE_TOOL("timeout");
  const fs::path sample = KeloTest::SamplePath("enc-aes-256-r6.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const auto rendered = RunBenchWithin({"render", sample.string(), "--all", "--dpi", "72", "--out",
                                        (scratch / "%d.png").string(), "--password", "user"});
  EXPECT_EQ(rendered.status, 1) << rendered;
  EXPECT_FALSE(rendered.errors.empty());
  EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

}  // namespace
}  // namespace kelo_bench_render_all_oracle_test
