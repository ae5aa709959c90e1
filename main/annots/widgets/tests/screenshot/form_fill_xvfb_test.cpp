// The reportlab form filled in the program on the virtual X server, driven by xdotool: a click
// ticks the check box, another picks the second radio button, a click into the combo box and two
// Down keys choose its third city, Tab and Ctrl+S save; pdftk reads the three values. Once in the
// test's own program, once in a program started as a subprocess. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "common/math/point.h"
#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/ribbon_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace form_fill_xvfb_test {
namespace {

using namespace std::chrono_literals;

// Inside the fixture's widgets (make_form_fixture.py), page space.
const Math::Point kOnAgree(81, 709);
const Math::Point kOnMedium(121, 659);
const Math::Point kOnCity(100, 470);

// The FieldValue pdftk lists for the field; empty when none.
std::string PdftkValue(const std::filesystem::path& pdf, const std::string& name) {
  const auto dumped = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  std::istringstream lines(dumped.output);
  bool inField = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "---") inField = false;
    if (line == "FieldName: " + name) inField = true;
    if (inField && line.rfind("FieldValue: ", 0) == 0) return line.substr(12);
  }
  return {};
}

TEST(FormFillXvfbOracleTest, ClicksAndKeysFillTheFormAndCtrlSSavesIt) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftk");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  const auto path = scratch / "form.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/annots/widgets/tests/make_form_fixture.py").string(), path.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";

  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(path));
  View::DocumentView& view = program.binding->GetView();
  view.SetTool(View::DocumentView::kHand);
  ASSERT_TRUE(InProcessProgram::PagesShown(view));
  // There is no window manager to give the frame the focus.
  const std::string frame = XdotoolDriver::Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - form"});
  ASSERT_FALSE(frame.empty());
  ASSERT_TRUE(XdotoolDriver::Focus(frame));
  const auto click = [&](const Math::Point& point) {
    const Math::Point at = view.PageToView(0, point, true);
    const Math::IntegerPoint screen =
        Platform::Ui::ClientToScreen(view.GetWindow(), {static_cast<int>(at.x), static_cast<int>(at.y)});
    XdotoolDriver::Xdo({"mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"});
    KeloTest::ProcessEvents();
  };
  const auto key = [](const char* name) {
    XdotoolDriver::Xdo({"key", name});
    KeloTest::ProcessEvents();
  };
  click(kOnAgree);
  click(kOnMedium);
  click(kOnCity);
  key("Down");
  key("Down");
  key("Tab");
  ASSERT_TRUE(program.SaveWithCtrlS());
  EXPECT_EQ(PdftkValue(path, "agree"), "Yes");
  EXPECT_EQ(PdftkValue(path, "size"), "M");
  EXPECT_EQ(PdftkValue(path, "city"), "FAO");
  program.Close();
}

// The same by a program started as the desktop starts it, on a file in a folder named beyond
// ASCII: the page fitted by the ribbon's Fit Page and found by matching the screen with pdftoppm's drawing of it.
TEST(FormFillXvfbOracleTest, AStartedProgramFillsTheFormByClicksAndKeys) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftoppm");
  XdotoolDriver::ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));
  const auto path = home.scratch / "Документы" / "Café.pdf";
  std::filesystem::create_directories(path.parent_path());
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/annots/widgets/tests/make_form_fixture.py").string(), path.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";

  Platform::ProgramResult result;
  XdotoolDriver::ProgramThread program = XdotoolDriver::Start(result, {path.string()});
  const std::string frame = XdotoolDriver::WaitForFrame("^Kelo PDF 5 - .");
  ASSERT_FALSE(frame.empty()) << "no frame showing the document";
  EXPECT_TRUE(XdotoolDriver::Focus(frame));
  const XdotoolDriver::Rect g = XdotoolDriver::GeometryOf(frame);
  // The view between the ribbon and the status bar; the fields of the A4 page lie between y 450
  // and 730.
  const XdotoolDriver::Rect band{g.x, g.y + 200, g.width, g.height - 260};
  // The whole page in the view, as the Fit Page command on the ribbon shows it.
  const auto fitPage = XdotoolDriver::FindCommand(XdotoolDriver::RibbonOf(g), CommandId::kFitPage);
  ASSERT_TRUE(fitPage) << "the ribbon shows no Fit Page command";
  const KeloTest::PageImage unfitted = XdotoolDriver::Settled(band);
  XdotoolDriver::ClickAt(*fitPage);
  XdotoolDriver::WaitFor([&] { return !XdotoolDriver::Alike(XdotoolDriver::Grab(band), unfitted); }, 5s);
  const auto page = XdotoolDriver::FindPage(band, path, 1, 595.276f, 440, 760, home.scratch.Path());
  ASSERT_TRUE(page) << "the page was not found on the screen";
  const auto click = [&](const Math::Point& point) { XdotoolDriver::ClickAt(page->ToScreen(point.x, point.y)); };
  click(kOnAgree);
  click(kOnMedium);
  click(kOnCity);
  for (const char* key : {"Down", "Down", "Tab", "ctrl+s"}) XdotoolDriver::Xdo({"key", key});
  EXPECT_TRUE(XdotoolDriver::WaitFor([&] { return PdftkValue(path, "city") == "FAO"; }, 20s))
      << "city: " << PdftkValue(path, "city") << "; the page seen at " << page->left << ", " << page->top << " at "
      << page->scale << " pixels a point";
  EXPECT_EQ(PdftkValue(path, "agree"), "Yes");
  EXPECT_EQ(PdftkValue(path, "size"), "M");
  XdotoolDriver::EndSession(frame, program, result);
}

}  // namespace
}  // namespace form_fill_xvfb_test
