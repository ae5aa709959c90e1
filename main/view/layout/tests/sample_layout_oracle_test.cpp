// Real documents placed at 100 and 250 per cent in the single, continuous and two-page layouts:
// every page's placed size follows from the size and rotation pdfinfo reports, and every page
// label qpdf lists leads to its page.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "main/view/layout/tests/core_view_document.h"
#include "main/view/tests/fake_view.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace sample_layout_oracle_test {
namespace {

struct PdfinfoPage {
  float width = 0;
  float height = 0;
  int rotation = 0;
};

std::vector<PdfinfoPage> ReadPdfinfo(const std::filesystem::path& path, int pages) {
  const auto result = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", std::to_string(pages), path.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  std::vector<PdfinfoPage> found(static_cast<std::size_t>(pages));
  const std::regex size(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)");
  const std::regex rot(R"(Page\s+(\d+) rot:\s+(\d+))");
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, size)) {
      auto& page = found.at(std::stoul(m[1]) - 1);
      page.width = std::stof(m[2]);
      page.height = std::stof(m[3]);
    } else if (std::regex_search(line, m, rot)) {
      found.at(std::stoul(m[1]) - 1).rotation = std::stoi(m[2]);
    }
  }
  return found;
}

class ViewController : public View::ViewDocumentController {
 public:
  explicit ViewController(std::shared_ptr<View::ViewDocument> document) : document_(std::move(document)) {}
  View::ViewDocument* GetViewDocument() override { return document_.get(); }

 private:
  std::shared_ptr<View::ViewDocument> document_;
};

class SampleLayoutOracleTest : public testing::TestWithParam<const char*> {};

TEST_P(SampleLayoutOracleTest, PlacedSizesFollowPdfinfo) {
  const auto path = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("pdfinfo");
  auto document = std::make_shared<ViewTest::CoreViewDocument>(path);
  ASSERT_TRUE(document->IsLoaded());
  const auto expected = ReadPdfinfo(path, document->GetPageCount());
  auto controller = std::make_shared<ViewController>(document);
  for (int layout : {View::PageManager::kContinuous, View::PageManager::kSingle, View::PageManager::kFacing,
                     View::PageManager::kFacingContinuous}) {
    for (float zoom : {100.0f, 250.0f}) {
      ViewTest::TestView view(controller, layout);
      // Room for a row of two pages at either zoom.
      view.client = {6000, 4000};
      view.SetZoom(zoom);
      const std::string where = " at " + std::to_string(zoom) + " in layout " + std::to_string(layout);
      for (int i = 0; i < document->GetPageCount(); ++i) {
        view.GoToPage(i + 1);
        const auto placed = view.GetPageManager().GetVisiblePage(i);
        ASSERT_NE(placed, nullptr) << "page " << i + 1 << where;
        const PdfinfoPage& page = expected[static_cast<std::size_t>(i)];
        const bool turned = page.rotation % 180 == 90;
        const float scale = zoom / 100.0f;
        const Math::Rectangle rect = placed->GetPageRect();
        // pdfinfo prints six significant digits; the one-at-a-time layouts round to whole pixels.
        const bool rounded = layout == View::PageManager::kSingle || layout == View::PageManager::kFacing;
        const float tolerance = 0.01f * scale + (rounded ? 0.5f : 0.0f);
        EXPECT_NEAR(rect.right - rect.left, (turned ? page.height : page.width) * scale, tolerance)
            << "page " << i + 1 << where;
        EXPECT_NEAR(rect.bottom - rect.top, (turned ? page.width : page.height) * scale, tolerance)
            << "page " << i + 1 << where;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleLayoutOracleTest,
                         testing::Values("pdftex-outlines-labels.pdf", "pagelabels-pdftex.pdf",
                                         "incremental-quartz-xrefstm.pdf"));

TEST(SampleLabelOracleTest, EveryLabelThatQpdfListsLeadsToItsPage) {
  const auto path = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("qpdf");
  const auto result = KeloTest::RunTool("qpdf", {"--json", "--json-key=pagelabels", path.string()});
  ASSERT_TRUE(result.QpdfSucceeded()) << result;
  auto document = std::make_shared<ViewTest::CoreViewDocument>(path);
  const int count = document->GetPageCount();
  // The labels qpdf's ranges give, formatted the same way.
  std::vector<ViewTest::LabelRange> ranges;
  const auto report = nlohmann::json::parse(result.output);
  for (const auto& entry : report.at("pagelabels")) {
    ViewTest::LabelRange range;
    range.first = entry.at("index").get<int>();
    const auto& label = entry.at("label");
    if (label.contains("/S")) range.style = label.at("/S").get<std::string>().at(1);
    if (label.contains("/St")) range.start = label.at("/St").get<int>();
    ranges.push_back(range);
  }
  const auto labels = ViewTest::FormatLabels(ranges, count);
  ASSERT_EQ(labels, (std::vector<std::wstring>{L"a", L"A", L"i", L"ii", L"iii", L"iv", L"1", L"2"}));
  for (int i = 0; i < count; ++i) EXPECT_EQ(document->GetPageLabel(i), labels[static_cast<std::size_t>(i)]) << i;

  auto controller = std::make_shared<ViewController>(document);
  ViewTest::TestView view(controller);
  view.Relayout();
  // From the last page backwards, so that every label is a move.
  for (int i = count - 1; i >= 0; --i) {
    view.GoToPageLabel(labels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(view.GetCurrentPage(), i + 1) << "label of page " << i + 1;
  }
}

}  // namespace
}  // namespace sample_layout_oracle_test
