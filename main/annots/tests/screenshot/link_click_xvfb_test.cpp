// A real click on a link in the program's view on the virtual X server: xdotool moves the pointer
// over a go-to link of a real file and clicks, and the page box then shows the link's target page
// as the keys that go to that page show it. The link's rectangle and its target come from qpdf's
// report of the file; where the page lies on the screen is found by matching a grab of the view
// with pdftoppm's drawing of the page. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace link_click_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

struct GoToLink {
  int page = -1;  // 0-based
  float left = 0, bottom = 0, right = 0, top = 0;
  int target = -1;  // 0-based
};

// The first go-to link of the file whose named destination qpdf's report resolves to a page.
GoToLink FirstGoToLink(const std::filesystem::path& pdf) {
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string()) {
      const auto found = objects.find("obj:" + entry.get<std::string>());
      if (found != objects.end()) return (*found)["value"];
    }
    return entry;
  };
  const KeloTest::ToolResult listed = KeloTest::RunTool("qpdf", {"--json", "--json-key=pages", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  std::map<std::string, int> pageNumbers;
  std::vector<std::string> order;
  for (const auto& page : report["pages"]) {
    pageNumbers[page["object"].get<std::string>()] = static_cast<int>(order.size());
    order.push_back(page["object"].get<std::string>());
  }
  // The destinations' name tree, leaves and kids.
  std::map<std::string, KeloTest::Json> named;
  const KeloTest::Json& root = value(objects["trailer"]["value"]["/Root"]);
  if (root.contains("/Names") && value(root["/Names"]).contains("/Dests")) {
    std::vector<KeloTest::Json> pending{value(value(root["/Names"])["/Dests"])};
    while (!pending.empty() && pending.size() < 10000) {
      const KeloTest::Json node = pending.back();
      pending.pop_back();
      if (node.contains("/Kids"))
        for (const auto& kid : value(node["/Kids"])) pending.push_back(value(kid));
      if (node.contains("/Names")) {
        const auto& pairs = value(node["/Names"]);
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
          if (pairs[i].is_string()) named[pairs[i].get<std::string>()] = value(pairs[i + 1]);
      }
    }
  }
  for (std::size_t index = 0; index < order.size(); ++index) {
    const auto& page = value(KeloTest::Json(order[index]));
    if (!page.contains("/Annots")) continue;
    for (const auto& entry : value(page["/Annots"])) {
      const auto& annotation = value(entry);
      if (!annotation.is_object() || annotation.value("/Subtype", "") != "/Link" || !annotation.contains("/A"))
        continue;
      const auto& action = value(annotation["/A"]);
      if (action.value("/S", "") != "/GoTo" || !action["/D"].is_string()) continue;
      const auto found = named.find(action["/D"].get<std::string>());
      if (found == named.end()) continue;
      KeloTest::Json destination = found->second;
      if (destination.is_object() && destination.contains("/D")) destination = value(destination["/D"]);
      if (!destination.is_array() || destination.empty() || !destination[0].is_string()) continue;
      const auto target = pageNumbers.find(destination[0].get<std::string>());
      if (target == pageNumbers.end()) continue;
      const auto& r = annotation["/Rect"];
      return {static_cast<int>(index),
              std::min(r[0].get<float>(), r[2].get<float>()),
              std::min(r[1].get<float>(), r[3].get<float>()),
              std::max(r[0].get<float>(), r[2].get<float>()),
              std::max(r[1].get<float>(), r[3].get<float>()),
              target->second};
    }
  }
  return {};
}

TEST(LinkClickXvfbOracleTest, AClickOnAGoToLinkShowsItsTargetInThePageBox) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");  // 17 pages, 609.714 × 789.041
  KELO_REQUIRE_FILE(sample);
  const GoToLink link = FirstGoToLink(sample);
  ASSERT_GE(link.page, 0) << "no go-to link in qpdf's report";
  ASSERT_NE(link.target, link.page);
  ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {sample.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - pdftex-outlines-labels$");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document";
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  ASSERT_GE(g.height, 900);
  // The page box in the middle of the status bar.
  const Rect pageBox{g.x + g.width / 2 - 90, g.y + g.height - 21, 180, 18};
  // The band of the view between the ribbon and the status bar.
  const Rect band{g.x, g.y + 200, g.width, g.height - 260};
  const KeloTest::PageImage first = Settled(pageBox);

  // The page box at the target page, reached by keys from the first page (one Page Down a page).
  Xdo({"mousemove", std::to_string(g.x + g.width - 150), std::to_string(g.y + g.height / 2), "click", "1"});
  for (int page = 0; page < link.target; ++page) Xdo({"key", "Next"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), first); }));
  const KeloTest::PageImage atTarget = Settled(pageBox);
  Xdo({"key", "ctrl+Prior"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), first); }));
  for (int page = 0; page < link.page; ++page) Xdo({"key", "Next"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), first); }));
  const KeloTest::PageImage atLink = Settled(pageBox);
  ASSERT_FALSE(Alike(atLink, atTarget));

  // Where the link lies on the screen: the page's columns, then the rows where pdftoppm's drawing
  // of the page at that width around the link fits best.
  const KeloTest::PageImage shown = Settled(band);
  const auto [left, width] = PageColumns(shown);
  ASSERT_GT(width, 300);
  const auto drawnPath = home.scratch / "page";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-f", std::to_string(link.page + 1), "-l", std::to_string(link.page + 1),
                                             "-singlefile", "-png", "-scale-to-x", std::to_string(width), "-scale-to-y",
                                             "-1", sample.string(), drawnPath.string()})
                  .Succeeded());
  const KeloTest::PageImage drawn = KeloTest::LoadPageImage(drawnPath.string() + ".png");
  ASSERT_EQ(drawn.width, width);
  const float scale = static_cast<float>(width) / 609.714f;
  const int linkTop = static_cast<int>((789.041f - link.top) * scale);
  const int linkBottom = static_cast<int>(std::ceil((789.041f - link.bottom) * scale));
  const int from = std::max(0, linkTop - 25), to = std::min(drawn.height, linkBottom + 25);
  const int row = BestRow(shown, drawn, left, from, to);
  ASSERT_GE(row, 0);
  const int x = band.x + left + static_cast<int>((link.left + link.right) / 2 * scale);
  const int y = band.y + row - from + (linkTop + linkBottom) / 2;

  Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  Xdo({"click", "1"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), atTarget); }))
      << "a click at (" << x << ", " << y << ") did not show page " << link.target + 1;

  EndSession(frame, program, result);
}

}  // namespace
}  // namespace link_click_xvfb_test
