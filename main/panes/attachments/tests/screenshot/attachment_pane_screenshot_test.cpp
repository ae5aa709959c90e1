// The attachments pane on the virtual X server: fpdf-embedded-files.pdf's two attachments, with
// the buttons' own images, look as committed (KELO_SCREENSHOT_UPDATE=1 rewrites the picture).
// Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "main/panes/attachments/tests/attachments_fixture.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"

namespace attachment_pane_screenshot_test {
namespace {

const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "main/panes/tests/data/attachments_pane.png";

bool ScreenshotRun() {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  return run && std::strcmp(run, "1") == 0;
}

TEST(AttachmentPaneScreenshotOracleTest, TheSamplesPaneLooksAsCommitted) {
  if (!ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(sample);
  Ribbon::CommandIcons::Register();
  AttachmentsTest::Bench bench(sample);
  Panes::AttachmentPaneView& pane = *bench.pane;
  pane.Resize(560, 160);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return pane.ClientRect().right == 560; }));
  pane.Report().SelectRows({0});
  KeloTest::ProcessEvents();
  KeloTest::ExpectMatchesReference(KeloTest::GrabShownFromScreen(pane), reference);
}

}  // namespace
}  // namespace attachment_pane_screenshot_test
