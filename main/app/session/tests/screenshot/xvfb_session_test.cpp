// The program as a separate process on the virtual X server, driven by xdotool as a user would.
// One session starts empty: Ctrl+O with a sample's path, three wheel notches, Ctrl+wheel, Page
// Down twice, Ctrl+Shift+S with a scratch path; the copy must read like the source. Another starts
// with the sample on its command line: the title names the document, the status bar shows the
// zoom, the thumbnail pane opens by a click on its tab, a click on thumbnail 5 shows page 5, and
// the keys of the view's key table move as it says while keys it does not list move nothing.
// What the screen shows is read back with grabs of the X screen. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace xvfb_session_test {
namespace {

using namespace std::chrono_literals;

using namespace XdotoolDriver;

// Whether text is drawn there: some dark pixels.
bool HasInk(const KeloTest::PageImage& image) {
  int dark = 0;
  for (const std::uint32_t pixel : image.pixels)
    if (((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80) ++dark;
  return dark >= 20;
}

TEST(XvfbSessionOracleTest, ADrivenSessionOpensScrollsZoomsTurnsPagesAndSavesACopy) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const auto target = home.scratch / "driven copy.pdf";

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  Xdo({"mousemove", "--window", frame, "300", "300", "click", "1"});
  Xdo({"key", "ctrl+o"});
  const std::string open = WaitForWindow("Kelo PDF 5 - Open");
  EXPECT_FALSE(open.empty());
  EXPECT_TRUE(Focus(open));
  Xdo({"type", "--delay", "5", sample.string()});
  Xdo({"key", "Return"});
  // Open once the frame names the document.
  EXPECT_TRUE(WaitFor([&] { return Xdo({"getwindowname", frame}) == "Kelo PDF 5 - pdftex-outlines-labels"; }));

  EXPECT_TRUE(Focus(frame));
  Xdo({"mousemove", "--window", frame, "500", "400"});
  for (int notch = 0; notch < 3; ++notch) Xdo({"click", "5"});
  Xdo({"keydown", "ctrl", "click", "4", "keyup", "ctrl"});
  Xdo({"key", "Next", "Next"});
  Xdo({"key", "ctrl+shift+s"});
  const std::string saveAs = WaitForWindow("^Save As$");
  EXPECT_FALSE(saveAs.empty());
  EXPECT_TRUE(Focus(saveAs));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "5", target.string()});
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(target); }, 10s));
  // The progress dialog closes once the copy is in place.
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));

  EndSession(frame, program, result);
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  const auto info = KeloTest::RunTool("pdfinfo", {target.string()});
  EXPECT_NE(info.output.find("Pages:           17\n"), std::string::npos) << info.output;
  const auto copyText = KeloTest::RunTool("pdftotext", {target.string(), "-"});
  const auto sourceText = KeloTest::RunTool("pdftotext", {sample.string(), "-"});
  EXPECT_TRUE(copyText.Succeeded() && copyText.output == sourceText.output);
}

TEST(XvfbSessionOracleTest, TheFrameNamesItsDocumentShowsTheZoomOpensThumbnailsByClickAndTakesTheKeys) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");  // 17 US Letter pages
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  // Nearly the whole 1280 by 1024 screen: five thumbnails fit in the pane's height.
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {sample.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - pdftex-outlines-labels$");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document";
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  ASSERT_GE(g.height, 900);
  // The status bar's last panes: the zoom menu, then the 130-pixel slider at the right edge; the
  // navigation group around the middle, the page box at its centre.
  const int bar = g.y + g.height - 21;
  const Rect zoomPane{g.x + g.width - 130 - 70, bar, 70, 18};
  const Rect pageBox{g.x + g.width / 2 - 90, bar, 180, 18};
  const KeloTest::PageImage fitted = Settled(zoomPane);
  EXPECT_TRUE(HasInk(fitted)) << "the zoom is not shown";
  const KeloTest::PageImage first = Settled(pageBox);
  EXPECT_TRUE(HasInk(first)) << "the page box is not shown";

  // Each Ctrl+wheel notch is one zoom step, and the zoom pane follows it: up from the fitted
  // zoom, up once more, and down again to the first step.
  Xdo({"mousemove", std::to_string(g.x + g.width / 2), std::to_string(g.y + g.height / 2)});
  Xdo({"keydown", "ctrl", "click", "4", "keyup", "ctrl"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(zoomPane), fitted); })) << "the zoom pane did not follow";
  const KeloTest::PageImage step = Settled(zoomPane);
  Xdo({"keydown", "ctrl", "click", "4", "keyup", "ctrl"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(zoomPane), step); }));
  Xdo({"keydown", "ctrl", "click", "5", "keyup", "ctrl"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(zoomPane), step); }));

  // The thumbnail pane slides out on a click on its tab (the second of the left bar, under the
  // ribbon's 147 pixels); it lies over the frame below the ribbon.
  const int ribbon = 147;
  const Rect paneArea{g.x + 140, g.y + ribbon + 60, 100, 100};
  const KeloTest::PageImage beforePane = Settled(paneArea);
  Xdo({"mousemove", std::to_string(g.x + 20), std::to_string(g.y + ribbon + 33), "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(paneArea), beforePane); })) << "the pane did not open";
  // The thumbnails stand in one column of 160-pixel cells under the pane's title: the fifth.
  Xdo({"mousemove", std::to_string(g.x + 190), std::to_string(g.y + ribbon + 735), "click", "1"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), first); })) << "the click on thumbnail 5 moved nothing";
  const KeloTest::PageImage fifth = Settled(pageBox);

  // Back in the document (a click in the margin right of the page), the keys of the view's table.
  Xdo({"mousemove", std::to_string(g.x + g.width - 150), std::to_string(g.y + g.height / 2), "click", "1"});
  Xdo({"key", "ctrl+Prior"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), first); })) << "Ctrl+Page Up did not go to page 1";
  Xdo({"key", "Next", "Next", "Next", "Next"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), fifth); })) << "four Page Downs from page 1 are not page 5";
  Xdo({"key", "ctrl+Next"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), fifth); })) << "Ctrl+Page Down did not move";
  const KeloTest::PageImage last = Settled(pageBox);
  Xdo({"key", "Prior"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), last); })) << "Page Up did not move";
  Xdo({"key", "ctrl+Prior", "Next", "Next", "Next", "Next"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), fifth); }));
  // Keys the table does not list move nothing (Ctrl+plus and Ctrl+minus, a zoom step in and one
  // out, bring the zoom back): from page 6, after them, one Page Up is page 5.
  Xdo({"key", "Next"});
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageBox), fifth); }));
  Xdo({"key", "Home", "End", "ctrl+Home", "ctrl+End", "space", "shift+space", "ctrl+plus", "ctrl+minus", "Prior"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageBox), fifth); })) << "a key outside the table moved the view";
  EXPECT_TRUE(Alike(Settled(pageBox), fifth));
  EXPECT_TRUE(Alike(Settled(zoomPane), step));

  EndSession(frame, program, result);
}

}  // namespace
}  // namespace xvfb_session_test
