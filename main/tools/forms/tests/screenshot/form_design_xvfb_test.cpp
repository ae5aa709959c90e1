// Designing a form in a program started as the desktop starts it, on the virtual X server, driven
// by xdotool as a user drives it: the text-field command picked on the ribbon, a box dragged on
// the page, the hand tool, "abc" typed into the new field and Ctrl+S; pdftk reads the file. The
// ribbon's commands and the page are found on the screen. Then a new form from the assistant,
// stepped through by keyboard and saved under a new name. Runs only under scripts/screenshot
// (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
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

// Today as the new form's date field holds it.
std::string TodayAsMonthDayYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  return std::string(text, std::strftime(text, sizeof text, "%m/%d/%y", &local));
}

TEST(FormDesignXvfbOracleTest, ANewFormFromTheAssistantIsSavedWithTodaysDate) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("setxkbmap");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));
  const auto folder = home.scratch / "Документы";
  std::filesystem::create_directories(folder);
  const auto opened = folder / "Café.pdf";
  std::filesystem::copy_file(sample, opened);
  const auto target = folder / "form.pdf";

  Platform::ProgramResult result;
  XdotoolDriver::ProgramThread program = XdotoolDriver::Start(result, {opened.string()});
  const std::string frame = XdotoolDriver::WaitForFrame("^Kelo PDF 5 - .");
  ASSERT_FALSE(frame.empty()) << "no frame showing the document";
  EXPECT_TRUE(XdotoolDriver::Focus(frame));
  const XdotoolDriver::Rect g = XdotoolDriver::GeometryOf(frame);
  const auto fromTemplate = XdotoolDriver::ShowCommand(XdotoolDriver::TabRowOf(g), XdotoolDriver::RibbonOf(g),
                                                       CommandId::kNewFileFromTemplate);
  ASSERT_TRUE(fromTemplate) << "no tab shows the new-from-template command";
  XdotoolDriver::ClickAt(*fromTemplate);
  const std::string assistant = XdotoolDriver::WaitForWindow("^Kelo PDF 5 - New Form Assistant$");
  ASSERT_FALSE(assistant.empty()) << "the assistant did not open";
  EXPECT_TRUE(XdotoolDriver::Focus(assistant));
  // Return is Next: the getting-started page, the template, the company's four pages and the
  // return page, whose Return is Finish. Each step changes the window's picture.
  const XdotoolDriver::Rect shown = XdotoolDriver::GeometryOf(assistant);
  constexpr int kSteps = 7;
  for (int step = 1; step < kSteps; ++step) {
    const KeloTest::PageImage before = XdotoolDriver::Settled(shown);
    Xdo({"key", "Return"});
    EXPECT_TRUE(XdotoolDriver::WaitFor([&] { return !XdotoolDriver::Alike(XdotoolDriver::Grab(shown), before); }, 5s))
        << "Return did not leave step " << step;
  }
  // Finish asks for the e-mail button's address: Tab from the step list passes Back, Finish,
  // Cancel and the button's check box. Return in the page's box is the wizard's Finish.
  for (int tab = 0; tab < 5; ++tab) Xdo({"key", "Tab"});
  Xdo({"type", "--delay", "20", "forms@example.com"});
  Xdo({"key", "Return"});
  EXPECT_TRUE(XdotoolDriver::WaitFor(
      [&] {
        return Xdo({"search", "--onlyvisible", "--name", "New Form Assistant$"}).empty();
      },
      10s))
      << "Return on the last step did not finish";

  EXPECT_TRUE(XdotoolDriver::Focus(frame));
  Xdo({"key", "ctrl+shift+s"});
  const std::string saveAs = XdotoolDriver::WaitForWindow("^Save As$");
  ASSERT_FALSE(saveAs.empty()) << "no Save As window";
  EXPECT_TRUE(XdotoolDriver::Focus(saveAs));
  Xdo({"key", "ctrl+a"});
  std::vector<std::pair<std::string, std::string>> fields;
  {
    // The path's Cyrillic letters need a layout that has them, kept until the file is written:
    // the program reads the keys by the layout it has when they come.
    const XdotoolDriver::KeyboardLayout withCyrillic("us,ru");
    Xdo({"type", "--delay", "20", target.string()});
    Xdo({"key", "Return"});
    EXPECT_TRUE(XdotoolDriver::WaitFor(
        [&] {
          fields = PdftkFields(target);
          for (const auto& [name, value] : fields)
            if (name == "date") return value == TodayAsMonthDayYear();
          return false;
        },
        20s))
        << fields.size() << " fields in " << target;
  }

  XdotoolDriver::EndSession(frame, program, result);
}

}  // namespace
}  // namespace form_design_xvfb_test
