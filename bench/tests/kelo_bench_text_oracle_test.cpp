// Real text pages through kelo-bench as a user runs it: every page of files shown in Type 1,
// TrueType, standard and CID fonts renders like pdftoppm's page at 72 and 150 dpi, and the text
// of each file shares at least 98% of its words with what pdftotext -raw reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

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
  const char* sample;
  int dpi;
  double inkShare;
  const char* reason;
};

const KnownDifference kKnownDifferences[] = {
    {"pdftex-outlines-labels.pdf", 72, 0.12,
     "0.4-point rules and Courier stems are 0.4 pixel wide at 72 dpi: pdftoppm strokes such rules one "
     "whole pixel dark and its exact glyph coverage lands a few levels either side of the ink threshold, "
     "where the imaging library's 8 x 8 samples give exactly 160"},
};

const KnownDifference* FindKnownDifference(const std::string& sample, int dpi) {
  for (const auto& known : kKnownDifferences) {
    if (sample == known.sample && dpi == known.dpi) return &known;
  }
  return nullptr;
}

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

int PageCount(const fs::path& pdf) {
  const auto result = KeloTest::RunTool("pdfinfo", {pdf.string()});
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return 0;
}

// The words of a text, each as often as it occurs.
std::map<std::string, int> Words(const std::string& text) {
  std::map<std::string, int> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) ++words[word];
  return words;
}

// The share of `words` that `other` holds too, counting repeats.
double SharedShare(const std::map<std::string, int>& words, const std::map<std::string, int>& other) {
  int total = 0, shared = 0;
  for (const auto& [word, count] : words) {
    total += count;
    const auto found = other.find(word);
    if (found != other.end()) shared += std::min(count, found->second);
  }
  return total == 0 ? 1.0 : static_cast<double>(shared) / total;
}

// Up to `limit` words of `words` that `other` lacks, for a failure message.
std::string Missing(const std::map<std::string, int>& words, const std::map<std::string, int>& other, int limit = 20) {
  std::string list;
  for (const auto& [word, count] : words) {
    const auto found = other.find(word);
    if (found != other.end() && found->second >= count) continue;
    if (limit-- == 0) break;
    list += " [" + word + "]";
  }
  return list;
}

std::string SampleName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class KeloBenchRenderOracleTest : public ::testing::TestWithParam<const char*> {};
class KeloBenchTextOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KeloBenchRenderOracleTest, PagesRenderLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdfinfo");
  const fs::path sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const int pages = PageCount(sample);
  ASSERT_GT(pages, 0);
  for (const int dpi : {72, 150}) {
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(dpi) + " dpi");
      const std::string number = std::to_string(page);
      const fs::path ours = scratch / ("ours-" + number + ".png");
      const auto rendered =
          RunBench({"render", sample.string(), "--page", number, "--dpi", std::to_string(dpi), "--out", ours.string()});
      ASSERT_EQ(rendered.exitStatus, 0) << rendered.errors;
      const fs::path prefix = scratch / ("reference-" + number);
      const auto reference = KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", number, "-l", number,
                                                            "-png", "-singlefile", sample.string(), prefix.string()});
      ASSERT_TRUE(reference.Succeeded()) << reference;
      const auto comparison = KeloTest::ComparePages(prefix.string() + ".png", ours);
      if (const KnownDifference* known = FindKnownDifference(GetParam(), dpi)) {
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
  const auto reference = KeloTest::RunTool("pdftotext", {"-raw", "-enc", "UTF-8", sample.string(), "-"});
  ASSERT_TRUE(reference.Succeeded()) << reference;
  const auto ourWords = Words(ours.output);
  const auto theirWords = Words(reference.output);
  ASSERT_FALSE(theirWords.empty());
  EXPECT_GE(SharedShare(theirWords, ourWords), 0.98) << "missing:" << Missing(theirWords, ourWords);
  EXPECT_GE(SharedShare(ourWords, theirWords), 0.98) << "extra:" << Missing(ourWords, theirWords);
}

INSTANTIATE_TEST_SUITE_P(Samples, KeloBenchRenderOracleTest, ::testing::ValuesIn(kRenderSamples), SampleName);
INSTANTIATE_TEST_SUITE_P(Samples, KeloBenchTextOracleTest, ::testing::ValuesIn(kTextSamples), SampleName);

}  // namespace
