// Designing a form in a program started as the desktop starts it, on the virtual X server, driven
// by xdotool as a user drives it: the text-field command picked on the ribbon, a box dragged on
// the page, the hand tool, "abc" typed into the new field and Ctrl+S; pdftk reads the file. The
// ribbon's commands and the page are found on the screen. Runs only under scripts/screenshot
// (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/ribbon_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace form_design_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

// Each field pdftk lists: name and value (empty when it has none).
std::vector<std::pair<std::string, std::string>> PdftkFields(const std::filesystem::path& pdf) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::istringstream lines(KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"}).output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("FieldName: ", 0) == 0) fields.push_back({line.substr(11), ""});
    if (line.rfind("FieldValue: ", 0) == 0 && !fields.empty()) fields.back().second = line.substr(12);
  }
  return fields;
}

TEST(FormDesignXvfbOracleTest, ATextFieldDrawnWithTheRibbonsCommandTakesTyping) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");  // one page, 200 × 200
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));
  const auto file = home.scratch / "Документы" / "Café.pdf";
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::copy_file(sample, file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  ASSERT_TRUE(PdftkFields(file).empty());

  Platform::ProgramResult result;
  XdotoolDriver::ProgramThread program = XdotoolDriver::Start(result, {file.string()});
  const std::string frame = XdotoolDriver::WaitForFrame("^Kelo PDF 5 - .");
  ASSERT_FALSE(frame.empty()) << "no frame showing the document";
  EXPECT_TRUE(XdotoolDriver::Focus(frame));
  const XdotoolDriver::Rect g = XdotoolDriver::GeometryOf(frame);
  const XdotoolDriver::Rect tabRow = XdotoolDriver::TabRowOf(g);
  const XdotoolDriver::Rect ribbon = XdotoolDriver::RibbonOf(g);
  const XdotoolDriver::Rect band{g.x, g.y + 200, g.width, g.height - 260};
  // The whole page in the view, as the Fit Page command on the ribbon shows it.
  const auto fitPage = XdotoolDriver::FindCommand(XdotoolDriver::RibbonOf(g), CommandId::kFitPage);
  ASSERT_TRUE(fitPage) << "the ribbon shows no Fit Page command";
  const KeloTest::PageImage unfitted = XdotoolDriver::Settled(band);
  XdotoolDriver::ClickAt(*fitPage);
  XdotoolDriver::WaitFor([&] { return !XdotoolDriver::Alike(XdotoolDriver::Grab(band), unfitted); }, 5s);
  const auto page = XdotoolDriver::FindPage(band, file, 1, 200, 0, 200, home.scratch.Path());
  ASSERT_TRUE(page) << "the page was not found on the screen";

  // The text-field command, on whichever tab shows it; a drag draws the field.
  const auto textField = XdotoolDriver::ShowCommand(tabRow, ribbon, CommandId::kAddTextField);
  ASSERT_TRUE(textField) << "no tab shows the text-field command";
  XdotoolDriver::ClickAt(*textField);
  const auto [fromX, fromY] = page->ToScreen(30, 70);
  const auto [toX, toY] = page->ToScreen(150, 40);
  Xdo({"mousemove", std::to_string(fromX), std::to_string(fromY)});
  Xdo({"mousedown", "1"});
  for (int step = 1; step <= 4; ++step)
    Xdo({"mousemove", std::to_string(fromX + (toX - fromX) * step / 4),
         std::to_string(fromY + (toY - fromY) * step / 4)});
  Xdo({"mouseup", "1"});
  const auto hand = XdotoolDriver::FindCommand(ribbon, CommandId::kHandMode);
  ASSERT_TRUE(hand) << "the ribbon shows no Hand command";
  XdotoolDriver::ClickAt(*hand);
  XdotoolDriver::ClickAt(page->ToScreen(90, 55));
  Xdo({"type", "--delay", "50", "abc"});
  Xdo({"key", "ctrl+s"});
  std::vector<std::pair<std::string, std::string>> fields;
  EXPECT_TRUE(XdotoolDriver::WaitFor(
      [&] {
        fields = PdftkFields(file);
        return fields.size() == 1 && fields.front().second == "abc";
      },
      20s))
      << fields.size() << " fields";

  XdotoolDriver::EndSession(frame, program, result);
}

}  // namespace
}  // namespace form_design_xvfb_test
