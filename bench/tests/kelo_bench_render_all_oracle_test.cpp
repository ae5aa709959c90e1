// Every sample the reader opens, drawn whole by kelo-bench render --all at 72 dpi as a user runs
// it, against pdftoppm -r 72 page by page: no file crashes or hangs, and most pages match. The
// shares per file are printed, so that a fall shows where it happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_render_all_oracle_test {
namespace {

namespace fs = std::filesystem;

struct RenderSample {
  const char* file;
  // The file pdftoppm renders for it: itself, or the source of a copy pdftoppm cannot open.
  const char* reference;
  bool encrypted;
};

const RenderSample kSamples[] = {
    {"std14-helloworld-v17.pdf", "std14-helloworld-v17.pdf", false},
    {"fpdf-images-smask.pdf", "fpdf-images-smask.pdf", false},
    {"fpdf-embedded-files.pdf", "fpdf-embedded-files.pdf", false},
    {"ccitt-pdftex-v14.pdf", "ccitt-pdftex-v14.pdf", false},
    {"type3-type1c-v12.pdf", "type3-type1c-v12.pdf", false},
    {"linearized-groff-gs.pdf", "linearized-groff-gs.pdf", false},
    {"linearized-xrefstm-xetex.pdf", "linearized-xrefstm-xetex.pdf", false},
    {"truetype-quartz-v13.pdf", "truetype-quartz-v13.pdf", false},
    {"word-cid-truetype-hybrid.pdf", "word-cid-truetype-hybrid.pdf", false},
    {"cjk-korean-xetex.pdf", "cjk-korean-xetex.pdf", false},
    {"pdftex-outlines-labels.pdf", "pdftex-outlines-labels.pdf", false},
    {"pagelabels-pdftex.pdf", "pagelabels-pdftex.pdf", false},
    {"luatex-v16-outlines.pdf", "luatex-v16-outlines.pdf", false},
    {"tagged-v20.pdf", "tagged-v20.pdf", false},
    {"incremental-quartz-xrefstm.pdf", "incremental-quartz-xrefstm.pdf", false},
    {"form-text-js-incremental.pdf", "form-text-js-incremental.pdf", false},
    {"form-checkbox.pdf", "form-checkbox.pdf", false},
    {"ocg-js-lecturer.pdf", "ocg-js-lecturer.pdf", false},
    {"highlight-math-pdftex.pdf", "highlight-math-pdftex.pdf", false},
    {"text-notes-pdftex.pdf", "text-notes-pdftex.pdf", false},
    {"enc-rc4-40.pdf", "enc-rc4-40.pdf", true},
    {"enc-rc4-128.pdf", "enc-rc4-128.pdf", true},
    {"enc-aes-128.pdf", "enc-aes-128.pdf", true},
    {"enc-aes-256-r5.pdf", "enc-aes-256-r5.pdf", true},
    {"form-text-js-qdf.pdf", "form-text-js-qdf.pdf", false},
    {"truetype-quartz-objstm.pdf", "truetype-quartz-objstm.pdf", false},
    {"damaged-truncated-tail.pdf", "truetype-quartz-v13.pdf", false},
    {"damaged-truncated-xrefstm.pdf", "luatex-v16-outlines.pdf", false},
    {"damaged-truncated-linearized.pdf", "damaged-truncated-linearized.pdf", false},
    {"damaged-startxref-plus10.pdf", "damaged-startxref-plus10.pdf", false},
    {"damaged-xref-zeroed.pdf", "damaged-xref-zeroed.pdf", false},
    {"damaged-junk-before-header.pdf", "damaged-junk-before-header.pdf", false},
};

// The share of all pages that must match: 260 of 262 match today. The other two fail on the ink
// criterion alone, on thin frames that pdftoppm snaps to whole pixels however thin
// (linearized-xrefstm-xetex.pdf page 6, a frame along the edge of its clip rectangle; the push
// buttons of form-checkbox.pdf page 1).
constexpr double kRequiredShare = 0.95;

// A file that takes longer than this is taken as hung (the whole set draws in seconds).
const char* const kTimeLimitSeconds = "120";

// kelo-bench under a time limit, so that a hang fails the test (status 124) instead of stopping it.
KeloTest::ToolResult RunBenchWithin(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {kTimeLimitSeconds, KELO_BENCH_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return KeloTest::RunTool("timeout", command);
}

// The page images in a folder, in page order (pdftoppm pads the numbers to one width).
std::vector<fs::path> PageImages(const fs::path& folder) {
  std::vector<fs::path> images;
  for (const auto& entry : fs::directory_iterator(folder)) images.push_back(entry.path());
  std::sort(images.begin(), images.end());
  return images;
}

TEST(KeloBenchRenderAllOracleTest, EverySampleRendersLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(kSamples[0].file));
  KeloTest::ScratchFolder scratch;
  int pages = 0, matching = 0;
  for (const RenderSample& sample : kSamples) {
    SCOPED_TRACE(sample.file);
    const std::string name = fs::path(sample.file).stem().string();
    const fs::path ours = scratch / (name + "-ours"), theirs = scratch / (name + "-reference");
    fs::create_directories(ours);
    fs::create_directories(theirs);

    std::vector<std::string> arguments = {"render", KeloTest::SamplePath(sample.file).string(),
                                          "--all",  "--dpi",
                                          "72",     "--annots",
                                          "--out",  (ours / "%d.png").string()};
    std::vector<std::string> reference = {"-r", "72", "-png"};
    if (sample.encrypted) {
      arguments.insert(arguments.end(), {"--password", "user"});
      reference.insert(reference.end(), {"-upw", "user"});
    }
    reference.insert(reference.end(), {KeloTest::SamplePath(sample.reference).string(), (theirs / "page").string()});
    const auto rendered = RunBenchWithin(arguments);
    EXPECT_EQ(rendered.status, 0) << rendered;
    const auto referenced = KeloTest::RunTool("pdftoppm", reference);
    ASSERT_TRUE(referenced.Succeeded()) << referenced;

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
        std::printf("  %s page %zu: %s\n", sample.file, i + 1, comparison.Describe().c_str());
      }
    }
    std::printf("%s: %d of %zu pages match%s%s\n", sample.file, matched, references.size(),
                differing.empty() ? "" : "; not:", differing.c_str());
    pages += static_cast<int>(references.size());
    matching += matched;
  }
  std::printf("all: %d of %d pages match\n", matching, pages);
  ASSERT_GT(pages, 0);
  EXPECT_GE(matching, kRequiredShare * pages) << matching << " of " << pages << " pages match";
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
      const auto referenced =
          KeloTest::RunTool("pdftoppm", {"-r", resolution, "-png", sample.string(), (theirs / "page").string()});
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
