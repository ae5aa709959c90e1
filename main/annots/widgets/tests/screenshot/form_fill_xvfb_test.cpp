// The reportlab form filled in the program on the virtual X server, driven by xdotool: a click
// ticks the check box, another picks the second radio button, a click into the combo box and two
// Down keys choose its third city, Tab and Ctrl+S save; pdftk reads the three values. Runs only
// under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "common/math/point.h"
#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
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

}  // namespace
}  // namespace form_fill_xvfb_test
