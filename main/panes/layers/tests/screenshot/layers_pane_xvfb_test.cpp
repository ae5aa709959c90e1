// The layers pane of the program as a separate process on the virtual X server, driven by xdotool:
// a click on the Layers tab, a click on the picture of a group that starts hidden, Ctrl+S. The
// page on the screen equals pdftoppm's page of a pikepdf copy with that group switched (and not
// the page with it hidden), and qpdf reads the group among the saved default configuration's
// visible ones. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/shown_page.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace layers_pane_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

constexpr std::uint32_t kFitPage = 4;
constexpr double kPageSize = 340.157;  // the sample's square pages
const char* const kSwitchScript = "main/panes/layers/tests/make_layers_fixture.py";

// The fresh profile's frame of 960 by 768: the Layers tab on the left bar, the pane's first row
// and the rows' height, the picture of a row one level down, and the document view right of the
// pane.
constexpr int kLayersTabX = 41, kLayersTabY = 256;
constexpr int kFirstRowY = 180, kRowHeight = 18, kPictureX = 196;
constexpr int kViewLeft = 419, kViewRight = 845;

const KeloTest::Json& Resolved(const KeloTest::Json& objects, const KeloTest::Json& entry) {
  if (entry.is_string()) {
    const auto found = objects.find("obj:" + entry.get<std::string>());
    if (found != objects.end()) return (*found)["value"];
  }
  return entry;
}

const KeloTest::Json& Defaults(const KeloTest::Json& objects) {
  const auto& catalog = Resolved(objects, objects["trailer"]["value"]["/Root"]);
  return Resolved(objects, Resolved(objects, catalog["/OCProperties"])["/D"]);
}

bool Lists(const KeloTest::Json& defaults, const char* key, const std::string& reference) {
  const auto list = defaults.value(key, KeloTest::Json::array());
  return std::find(list.begin(), list.end(), reference) != list.end();
}

KeloTest::PageImage Crop(const KeloTest::PageImage& image, int x, int y, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(row) * image.width + column]);
  return part;
}

// The pixels of `a` that have no pixel within kReach of their place in `b` of nearly their
// colour, and the other way round. The view and pdftoppm put the page's thick bars a pixel
// apart and a pixel wider or narrower, which the edge rule of the page comparison does not
// forgive; a group drawn in one and not the other leaves its text unmatched.
std::size_t Unmatched(const KeloTest::PageImage& a, const KeloTest::PageImage& b) {
  constexpr int kReach = 2, kLevels = 48;
  const auto near = [](std::uint32_t p, std::uint32_t q) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > kLevels)
        return false;
    return true;
  };
  const auto missing = [&](const KeloTest::PageImage& from, const KeloTest::PageImage& in) {
    std::size_t count = 0;
    for (int y = 0; y < from.height; ++y)
      for (int x = 0; x < from.width; ++x) {
        const std::uint32_t pixel = from.pixels[static_cast<std::size_t>(y) * from.width + x];
        bool found = false;
        for (int dy = -kReach; dy <= kReach && !found; ++dy)
          for (int dx = -kReach; dx <= kReach && !found; ++dx) {
            const int u = x + dx, v = y + dy;
            found = u >= 0 && v >= 0 && u < in.width && v < in.height &&
                    near(pixel, in.pixels[static_cast<std::size_t>(v) * in.width + u]);
          }
        if (!found) ++count;
      }
    return count;
  };
  return missing(a, b) + missing(b, a);
}

KeloTest::PageImage Pdftoppm(const std::filesystem::path& pdf, int width, int height) {
  const auto out = pdf.parent_path() / ("drawn-" + pdf.stem().string());
  EXPECT_TRUE(
      KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-scale-to-x", std::to_string(width),
                                     "-scale-to-y", std::to_string(height), pdf.string(), out.string()})
          .Succeeded());
  return KeloTest::LoadPageImage(out.string() + ".png");
}

TEST(LayersPaneXvfbOracleTest, AClickOnAGroupsPictureSwitchesItOnThePageAndInTheSavedFile) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("ocg-js-lecturer.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  Common::Settings::WritePageFitting(kFitPage);
  const auto source = home.scratch / "lecture.pdf";
  std::filesystem::copy_file(sample, source);
  std::filesystem::permissions(source, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  // The first list's "footnote", drawn on page 1, starts hidden (the base state is off): its row
  // under the list's label, the pane showing every row open.
  const KeloTest::Json original = KeloTest::QpdfObjectsReport(source);
  ASSERT_FALSE(original.is_null());
  const auto& first = Resolved(original, Defaults(original)["/Order"][0]);
  int row = -1;
  std::string footnote;
  for (std::size_t index = 0; index < first.size() && footnote.empty(); ++index)
    if (const auto& entry = Resolved(original, first[index]);
        entry.is_object() && entry.value("/Name", std::string()) == "u:footnote") {
      row = static_cast<int>(index);
      footnote = first[index].get<std::string>();
    }
  ASSERT_FALSE(footnote.empty());
  ASSERT_FALSE(Lists(Defaults(original), "/ON", footnote));
  const auto expected = home.scratch / "switched.pdf";
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {KeloTest::SourcePath(kSwitchScript).string(), "switch", source.string(),
                                                expected.string(), footnote.substr(0, footnote.find(' ')), "on"});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-pikepdf writes the copy)";

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {source.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - lecture$");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  ASSERT_EQ(g.width, 960) << "not the fresh profile's frame";
  const Rect view{g.x + kViewLeft, g.y + kFirstRowY, kViewRight - kViewLeft, 400};
  const KeloTest::PageImage before = Settled(view);

  const Rect picture{g.x + kPictureX - 6, g.y + kFirstRowY + row * kRowHeight - 6, 12, 12};
  const KeloTest::PageImage noPane = Settled(picture);
  Xdo({"mousemove", std::to_string(g.x + kLayersTabX), std::to_string(g.y + kLayersTabY), "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(picture), noPane); })) << "the pane did not open";
  const KeloTest::PageImage hidden = Settled(picture);
  Xdo({"mousemove", std::to_string(picture.x + 6), std::to_string(picture.y + 6), "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(picture), hidden); })) << "the group's picture did not change";
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(view), before); })) << "the page was not drawn again";

  const KeloTest::PageImage shown = Settled(g);
  const std::optional<ShownPage::PagePlace> page =
      ShownPage::FindPageAt(shown, kPageSize, kViewLeft, kViewRight, kFirstRowY + 100);
  ASSERT_TRUE(page.has_value()) << "the page was not found in the view";
  const int side = static_cast<int>(std::lround(kPageSize * page->scale));
  ASSERT_LE(page->top + side, shown.height);
  const KeloTest::PageImage ours = Crop(shown, page->left, page->top, side, side);
  // One pixel in 200 may go unmatched (the page's edge columns and the bars give about 400 of its
  // 175,000); the page with the group still hidden leaves about 2,300, and must fail.
  const std::size_t allowed = static_cast<std::size_t>(side) * side / 200;
  EXPECT_LE(Unmatched(Pdftoppm(expected, side, side), ours), allowed) << "the page is not the switched copy's";
  EXPECT_GT(Unmatched(Pdftoppm(source, side, side), ours), allowed) << "the comparison cannot tell the layer";

  const auto written = std::filesystem::last_write_time(source);
  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+s"});
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::last_write_time(source) != written; })) << "Ctrl+S wrote nothing";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));
  EndSession(frame, program, result);

  const KeloTest::Json saved = KeloTest::QpdfObjectsReport(source);
  ASSERT_FALSE(saved.is_null());
  EXPECT_TRUE(Lists(Defaults(saved), "/ON", footnote));
  EXPECT_FALSE(Lists(Defaults(saved), "/OFF", footnote));
}

}  // namespace
}  // namespace layers_pane_xvfb_test
