// The comparison job run the way the compare command runs it (a result document from the empty
// template, the job started and released by its start event) on pairs that reportlab writes with
// the differences it means (make_compare_fixtures.py), and on samples whose pages show the same
// text. The results are read back by qpdf (its check, its JSON of the highlights), rendered by
// pdftoppm (kept beside the test's working folder, in compare-renders/, for review by eye), and the
// equal samples are checked with comparepdf as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/analysis/compare/compare_documents.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page_lock_order.h"
#include "platform/child_process.h"
#include "platform/event.h"
#include "testing/open_document.h"
#include "testing/password_document.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace compare_documents_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::unique_ptr<Document> OpenPdf(const fs::path& path) {
  auto document = std::make_unique<KeloTest::PasswordDocument>(EngineServices());
  if (!document->Load(path)) return nullptr;
  return document;
}

std::unique_ptr<Document> EmptyTemplate() {
  return OpenPdf(KeloTest::SourcePath("main/document/resources/Templates/Empty.template"));
}

// A job whose first page pair can wait for a stop request, and that records the progress it
// shows while pairs are compared.
class ObservedCompare : public CompareDocuments {
 public:
  using CompareDocuments::CompareDocuments;
  ~ObservedCompare() override { Stop(); }
  bool waitForStop = false;
  std::vector<float> seen;

 protected:
  void ComparePageTexts() override {
    seen.push_back(GetProgress());
    if (waitForStop) {
      // The test thread's Stop() sets the request, then waits for this worker.
      while (!StopRequested()) std::this_thread::yield();
    }
    CompareDocuments::ComparePageTexts();
  }
};

// What one run of the job left behind.
struct Outcome {
  std::uint32_t exitCode = 0;
  bool called = false;
  bool saved = false;
  float progressAtCallback = 0;
  float progressAtEnd = 0;
  fs::path resultPath;
  bool resultExists = false;
  std::vector<float> seen;
};

// Runs the job to its end as the command does: it starts, the start event releases it, and the
// caller deletes the result file of a failed job. With `stopDuringFirstPair` a stop is asked
// while the first pair is compared. `out`, when given, receives a copy of a saved result.
Outcome RunJob(Document& first, Document& second, const std::vector<int>& ranges, bool stopDuringFirstPair = false,
               const fs::path& out = {}) {
  Outcome outcome;
  auto result = EmptyTemplate();
  EXPECT_TRUE(result);
  if (!result) return outcome;
  Platform::Event start(true);
  Platform::Event finished(true);
  ObservedCompare* observed = nullptr;
  ObservedCompare job(*result, DocumentAuthorInfo{L"Tester", L"Kelo PDF 5", L""}, [&](Document&, bool saved) {
    outcome.called = true;
    outcome.saved = saved;
    outcome.progressAtCallback = observed->GetProgress();
    finished.Set();
  });
  observed = &job;
  job.waitForStop = stopDuringFirstPair;
  const std::vector<int> r = ranges.empty() ? std::vector<int>{0, 0, 0, 0} : ranges;
  EXPECT_TRUE(job.Start(start, first, r[0], r[1], second, r[2], r[3]));
  start.Set();
  if (stopDuringFirstPair) {
    job.Stop();
  } else {
    // The job calls back after its save; one that failed before it ends without calling.
    while (job.IsRunning() && finished.Wait(20) == Platform::Wait::Timeout) {}
    job.Stop();
  }
  outcome.exitCode = job.GetExitCode();
  outcome.progressAtEnd = job.GetProgress();
  outcome.seen = job.seen;
  outcome.resultPath = job.GetResultPath();
  if (outcome.exitCode == 1 && !out.empty()) {
    EXPECT_TRUE(result->CopyFileTo(out));
  }
  if (outcome.exitCode != 1) job.DeleteResultFile();
  outcome.resultExists = fs::exists(outcome.resultPath);
  if (outcome.exitCode == 1) job.DeleteResultFile();
  return outcome;
}

// The highlights of the file as qpdf reads them: author, colour, contents and quadrilaterals.
struct Highlight {
  std::string title;
  std::vector<double> color;
  std::string contents;
  std::size_t quads = 0;
};

std::string TextOf(const Json& value) {
  const std::string text = value.get<std::string>();
  return text.rfind("u:", 0) == 0 ? text.substr(2) : text;
}

std::vector<Highlight> HighlightsOf(const fs::path& pdf) {
  std::vector<Highlight> found;
  const Json report = KeloTest::QpdfObjectsReport(pdf);
  EXPECT_FALSE(report.is_null());
  for (const auto& [key, value] : report.items()) {
    const Json& entry = value.contains("value") ? value.at("value") : value;
    if (!entry.is_object() || !entry.contains("/Subtype") || entry.at("/Subtype") != "/Highlight") continue;
    Highlight highlight;
    highlight.title = TextOf(entry.at("/T"));
    for (const Json& c : entry.at("/C")) highlight.color.push_back(c.get<double>());
    if (entry.contains("/Contents")) highlight.contents = TextOf(entry.at("/Contents"));
    highlight.quads = entry.at("/QuadPoints").size() / 8;
    found.push_back(std::move(highlight));
  }
  return found;
}

// A page of the result as qpdf reads it: whether it carries annotations, and the filters of its
// content streams.
struct ResultPage {
  bool annotated = false;
  std::vector<std::string> contentFilters;
};

std::vector<ResultPage> PagesOf(const fs::path& pdf) {
  const Json report = KeloTest::QpdfObjectsReport(pdf);
  EXPECT_FALSE(report.is_null());
  if (report.is_null()) return {};
  const auto object = [&](const Json& reference) -> const Json& {
    const Json& entry = report.at("obj:" + reference.get<std::string>());
    return entry.contains("value") ? entry.at("value") : entry.at("stream").at("dict");
  };
  std::vector<ResultPage> pages;
  const std::function<void(const Json&)> walk = [&](const Json& node) {
    if (node.contains("/Kids")) {
      for (const Json& kid : node.at("/Kids")) walk(object(kid));
      return;
    }
    ResultPage page;
    page.annotated = node.contains("/Annots") && !node.at("/Annots").empty();
    const Json& contents = node.at("/Contents");
    for (const Json& stream : contents.is_array() ? contents : Json::array({contents})) {
      const Json& dict = object(stream);
      page.contentFilters.push_back(dict.contains("/Filter") ? dict.at("/Filter").dump() : "none");
    }
    pages.push_back(std::move(page));
  };
  walk(object(object(report.at("trailer").at("value").at("/Root")).at("/Pages")));
  return pages;
}

std::string PageText(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  const auto text = KeloTest::RunTool("pdftotext", {"-f", number, "-l", number, pdf.string(), "-"});
  EXPECT_EQ(text.status, 0) << text;
  return text.output;
}

int PageCountOf(const fs::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--show-npages", pdf.string()});
  EXPECT_EQ(shown.status, 0) << shown;
  return std::atoi(shown.output.c_str());
}

class CompareDocumentsOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PDFCore::Initialize({}, "", L"Kelo PDF 5"); }
  // The job reads two pages at a time: the page lock order is checked throughout (a wrong order
  // reports and ends the test program).
  void SetUp() override {
    wasChecking_ = PageLockOrder::IsEnabled();
    PageLockOrder::SetEnabled(true);
  }
  void TearDown() override { PageLockOrder::SetEnabled(wasChecking_); }

  // The fixture pairs and cases.json, written once per test that asks.
  Json MakeFixtures() {
    const fs::path generator = KeloTest::SourcePath("core/analysis/compare/tests/make_compare_fixtures.py");
    // The system's python3, which has python3-reportlab and python3-pil.
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {generator.string(), scratch_.Path().string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixtures)";
    Json cases;
    std::ifstream(scratch_ / "cases.json") >> cases;
    return cases;
  }

  KeloTest::ScratchFolder scratch_;
  bool wasChecking_ = false;
};

TEST_F(CompareDocumentsOracleTest, ResultsOfThePairsHoldThePagePairsAndExactlyTheExpectedHighlights) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdftotext");
  const Json cases = MakeFixtures();
  ASSERT_FALSE(cases.empty());
  const fs::path renders = fs::current_path() / "compare-renders";
  fs::create_directories(renders);
  for (const auto& [name, expected] : cases.items()) {
    SCOPED_TRACE(name);
    auto first = OpenPdf(scratch_ / (name + "-a.pdf"));
    auto second = OpenPdf(scratch_ / (name + "-b.pdf"));
    ASSERT_TRUE(first && second);
    std::vector<int> ranges;
    if (!expected.at("ranges").is_null()) ranges = expected.at("ranges").get<std::vector<int>>();
    const fs::path out = scratch_ / (name + "-result.pdf");
    const Outcome outcome = RunJob(*first, *second, ranges, false, out);
    ASSERT_EQ(outcome.exitCode, 1u);
    EXPECT_TRUE(outcome.called && outcome.saved);
    const auto check = KeloTest::RunTool("qpdf", {"--check", out.string()});
    EXPECT_EQ(check.status, 0) << check;
    EXPECT_EQ(PageCountOf(out), expected.at("pages").get<int>());

    std::vector<Highlight> found = HighlightsOf(out);
    ASSERT_EQ(found.size(), expected.at("marks").size());
    for (const Json& mark : expected.at("marks")) {
      SCOPED_TRACE(mark.dump());
      const std::string title = mark.at("T").get<std::string>();
      // The first highlight of the kind whose contents and quadrilaterals agree.
      auto match = std::find_if(found.begin(), found.end(), [&](const Highlight& highlight) {
        return highlight.title == title &&
               (mark.at("Contents").is_null() || highlight.contents == mark.at("Contents").get<std::string>()) &&
               (mark.at("quads").is_null() || highlight.quads == mark.at("quads").get<std::size_t>());
      });
      ASSERT_NE(match, found.end()) << "no such highlight";
      ASSERT_EQ(match->color.size(), 3u);
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(match->color[c], mark.at("C")[c].get<double>(), 1e-3);
      found.erase(match);
    }
    // The content the result holds is stored compressed; each of its pages shows the text of the
    // source page it came from, and only the pages that differ carry highlights.
    const std::vector<ResultPage> pages = PagesOf(out);
    ASSERT_EQ(pages.size(), expected.at("pages").get<std::size_t>());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (const std::string& filter : pages[p].contentFilters)
        EXPECT_EQ(filter, "\"/FlateDecode\"") << "page " << p + 1;
    }
    if (expected.contains("order")) {
      const auto order = expected.at("order").get<std::vector<std::string>>();
      ASSERT_EQ(order.size(), pages.size());
      for (std::size_t p = 0; p < order.size(); ++p) {
        const fs::path source = scratch_ / (name + "-" + order[p].substr(0, 1) + ".pdf");
        EXPECT_EQ(PageText(out, static_cast<int>(p + 1)), PageText(source, std::stoi(order[p].substr(1))))
            << "result page " << p + 1 << " from " << order[p];
      }
      const auto marked = expected.at("marked").get<std::vector<std::size_t>>();
      for (std::size_t p = 0; p < pages.size(); ++p) {
        const bool shouldCarry = std::find(marked.begin(), marked.end(), p + 1) != marked.end();
        EXPECT_EQ(pages[p].annotated, shouldCarry) << "result page " << p + 1;
      }
    }
    const auto drawn = KeloTest::RunTool("pdftoppm", {"-png", "-r", "50", out.string(), (renders / name).string()});
    EXPECT_TRUE(drawn.Succeeded()) << drawn;
  }
}

TEST_F(CompareDocumentsOracleTest, SamplesWithTheSameTextGiveNoMarkAsComparepdfFinds) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("comparepdf");
  const std::pair<const char*, const char*> pairs[] = {{"pdftex-outlines-labels.pdf", "enc-aes-128.pdf"},
                                                       {"truetype-quartz-v13.pdf", "truetype-quartz-objstm.pdf"}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(std::string(a) + " against " + b);
    const fs::path pathA = KeloTest::SamplePath(a);
    const fs::path pathB = KeloTest::SamplePath(b);
    KELO_REQUIRE_FILE(pathA);
    KELO_REQUIRE_FILE(pathB);
    auto first = OpenPdf(pathA);
    auto second = OpenPdf(pathB);
    ASSERT_TRUE(first && second);
    const fs::path out = scratch_ / "result.pdf";
    const Outcome outcome = RunJob(*first, *second, {}, false, out);
    ASSERT_EQ(outcome.exitCode, 1u);
    EXPECT_TRUE(HighlightsOf(out).empty());
    EXPECT_EQ(PageCountOf(out), 2 * std::min(first->GetPageCount(), second->GetPageCount()));
    // comparepdf reads no locked file: it compares a decrypted copy.
    const fs::path plainB = scratch_ / "plain.pdf";
    const auto decrypted = KeloTest::RunTool("qpdf", {"--password=user", "--decrypt", pathB.string(), plainB.string()});
    ASSERT_EQ(decrypted.status, 0) << decrypted;
    const auto compared =
        KeloTest::RunTool("comparepdf", {"--compare=text", "--verbose=0", pathA.string(), plainB.string()});
    EXPECT_EQ(compared.status, 0) << compared;
  }
}

TEST_F(CompareDocumentsOracleTest, ProgressClimbsFromTenThroughNinetyToAHundred) {
  const Json cases = MakeFixtures();
  auto first = OpenPdf(scratch_ / "ranges-a.pdf");
  auto second = OpenPdf(scratch_ / "ranges-b.pdf");
  ASSERT_TRUE(first && second);
  const Outcome outcome = RunJob(*first, *second, {});
  ASSERT_EQ(outcome.exitCode, 1u);
  // Five pairs of a ten-page result: 8 per cent per half pair, after the 10 of the built result.
  ASSERT_EQ(outcome.seen.size(), 5u);
  for (std::size_t i = 0; i < outcome.seen.size(); ++i)
    EXPECT_NEAR(outcome.seen[i], 10.0f + 8.0f + 16.0f * static_cast<float>(i), 1e-3f) << "pair " << i;
  // The callback runs after the save, at 90; the job ends at 100.
  EXPECT_FLOAT_EQ(outcome.progressAtCallback, 90.0f);
  EXPECT_FLOAT_EQ(outcome.progressAtEnd, 100.0f);
}

// Every way the job fails ends it with -1 and leaves no result file.
TEST_F(CompareDocumentsOracleTest, AStopAFailedSaveOrABadRangeEndsTheJobWithoutAResultFile) {
  const Json cases = MakeFixtures();
  auto first = OpenPdf(scratch_ / "ranges-a.pdf");
  auto second = OpenPdf(scratch_ / "word-b.pdf");
  ASSERT_TRUE(first && second);
  struct Case {
    const char* what;
    bool stop;
    std::optional<KeloTest::SaveFault::Step> fault;
    std::vector<int> ranges;
    bool calledBack;
  };
  const Case table[] = {
      {"stopped during the first pair", true, std::nullopt, {}, false},
      {"the write fails", false, KeloTest::SaveFault::Write, {}, true},
      {"the rename fails", false, KeloTest::SaveFault::Rename, {}, true},
      {"a range past the last page", false, std::nullopt, {1, 9, 1, 1}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    std::optional<KeloTest::SaveFault> fault;
    if (c.fault) fault.emplace(*c.fault);
    const Outcome outcome = RunJob(*first, *second, c.ranges, c.stop);
    fault.reset();
    EXPECT_EQ(outcome.exitCode, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(outcome.called, c.calledBack);
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.resultPath.empty());
    EXPECT_FALSE(outcome.resultExists) << outcome.resultPath;
  }
}

}  // namespace
}  // namespace compare_documents_oracle_test
}  // namespace Core
