// The top ruler's page band over a real file: on every page, as wide as pdfinfo's page width at
// the view's zoom (4/3 pixels per point at 100 %).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/page/page/page_support.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/rulers/core_view_rulers.h"
#include "main/view/tests/gui/view_fixture.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace core_view_rulers_oracle_test {
namespace {

// The width in points of every page, as pdfinfo reads them.
std::vector<double> PageWidths(const std::filesystem::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", "100000", pdf.string()});
  std::vector<double> widths;
  std::istringstream lines(info.output);
  std::string line;
  while (std::getline(lines, line)) {
    int page = 0;
    double width = 0;
    double height = 0;
    if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3) widths.push_back(width);
  }
  return widths;
}

// The white run of the top ruler's band (row 15, between the numbers and the lower ticks).
int BandWidth(const KeloTest::PageImage& image) {
  int white = 0;
  for (int x = 23; x < image.width; ++x)
    white += (image.pixels[static_cast<std::size_t>(15 * image.width + x)] & 0xFFFFFF) == 0xFFFFFFu;
  return white;
}

TEST(CoreViewRulersOracleTest, TheBandIsAsWideAsEachPageAtTheZoom) {
  KELO_REQUIRE_TOOL("pdfinfo");
  const auto sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::vector<double> widths = PageWidths(sample);
  ASSERT_FALSE(widths.empty());
  Core::DocumentServices services;
  Core::PageSupport::Install(services, {});
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(sample));
  auto pages = std::make_shared<View::CoreDocumentPages>(document);
  ASSERT_EQ(pages->GetPageCount(), static_cast<int>(widths.size()));
  auto rulers = std::make_shared<View::CoreViewRulers>(nullptr, 96.0f);
  ViewGuiTest::ViewSetup setup(pages->GetPageCount(), 612, 792, false, pages, rulers);
  setup.controller->document = pages;
  setup.Show();
  for (const float zoom : {50.0f, 100.0f}) {
    setup.view->SetZoom(zoom);
    for (int page = 1; page <= pages->GetPageCount(); ++page) {
      setup.view->GoToPage(page);
      setup.view->Paint();
      // The rulers follow the current page, which near the end may be one before the page asked.
      const int current = setup.view->FindCurrentPage();
      SCOPED_TRACE(testing::Message() << "page " << current << " at " << zoom << " %");
      ASSERT_GE(current, 1);
      const double expected = widths[static_cast<std::size_t>(current - 1)] * 4.0 / 3.0 * zoom / 100.0;
      EXPECT_NEAR(BandWidth(KeloTest::Grab(setup.view->GetWindow())), expected, 1.0);
    }
  }
}

}  // namespace
}  // namespace core_view_rulers_oracle_test
