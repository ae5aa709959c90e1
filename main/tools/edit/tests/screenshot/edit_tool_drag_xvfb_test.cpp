// A real drag of an annotation in the program on the virtual X server: the program opens a
// reportlab and pikepdf fixture, xdotool presses the ribbon's edit-mode button, drags the square
// with the mouse and saves with Ctrl+S; qpdf then reads the saved file. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "main/annots/managers/gui_markup_annotations_manager.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "platform/child_process.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace edit_tool_drag_xvfb_test {
namespace {

using Host = Platform::Ui::RibbonHost;
using namespace std::chrono_literals;
using InProcessProgram::FindControl;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

// The /Rect of the annotation whose /NM is `name`, as qpdf reads the file.
std::vector<double> QpdfRect(const std::filesystem::path& pdf, const std::string& name) {
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object()) continue;
    const auto& value = object["value"];
    if (value.value("/NM", "") != "u:" + name || !value.contains("/Rect")) continue;
    std::vector<double> rect;
    for (const auto& number : value["/Rect"]) rect.push_back(number.get<double>());
    return rect;
  }
  return {};
}

TEST(EditToolDragXvfbOracleTest, TheEditModeButtonThenAMouseDragMoveTheSquareInTheSavedFile) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "tools.pdf";
  const auto generator = KeloTest::SourcePath("main/tools/tests/gui/make_tools_fixture.py");
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {generator.string(), fixture.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
  const std::vector<double> before = QpdfRect(fixture, "square");
  ASSERT_EQ(before.size(), 4u);
  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Frame::MainFrame& frame = *program.frame;
  Documents::DocumentViewBinding* binding = program.binding;
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();
  Annots::GUIAnnotationsManager& shapes = *binding->GetAnnotationManagers().shape;
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return !shapes.GetObjects().empty(); }, 20s)) << "the square was not shown";

  // The view opens with the hand tool; the edit-mode button of the View tab switches to the edit tool.
  const int modes = FindControl(*ribbon, ribbon->Children(Host::kTabs).front(), CommandId::kModesGroup);
  const int editMode = FindControl(*ribbon, modes, CommandId::kEditMode);
  ASSERT_NE(editMode, 0);
  EXPECT_EQ(binding->GetTool(), Command::Tool::kHand);
  InProcessProgram::ClickControl(*ribbon, editMode);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetTool() == Command::Tool::kEdit; }, 10s))
      << "the edit tool did not come";
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kEditMode)->IsChecked());
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kHandMode)->IsChecked());

  // The square's middle on the screen, dragged 40 pixels right and 20 down in four steps.
  const float middleX = static_cast<float>(before[0] + before[2]) / 2;
  const float middleY = static_cast<float>(before[1] + before[3]) / 2;
  const Math::Point client = view.PageToView(0, Math::Point(middleX, middleY), true);
  const Math::Point unit = view.PageToView(0, Math::Point(middleX + 1, middleY), true);
  const float pixelsPerUnit = unit.x - client.x;
  ASSERT_GT(pixelsPerUnit, 0.5f);
  const Math::IntegerPoint from = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  const int dx = 40, dy = 20;
  const auto at = [](int x, int y) {
    return std::vector<std::string>{"mousemove", std::to_string(x), std::to_string(y)};
  };
  Xdo(at(from.x, from.y));
  KeloTest::ProcessEvents();
  Xdo({"mousedown", "1"});
  KeloTest::ProcessEvents();
  for (int step = 1; step <= 4; ++step) {
    Xdo(at(from.x + dx * step / 4, from.y + dy * step / 4));
    KeloTest::ProcessEvents();
  }
  Xdo({"mouseup", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s))
      << "the drag changed nothing";
  // Saving is offered after the drag.
  EXPECT_TRUE(KeloTest::WaitUntil([] { return Command::ActionRegistry::Get(CommandId::kSaveFile)->IsEnabled(); }, 5s));

  const auto written = std::filesystem::last_write_time(fixture);
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  EXPECT_NE(std::filesystem::last_write_time(fixture), written);
  program.Close();

  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  const std::vector<double> after = QpdfRect(fixture, "square");
  ASSERT_EQ(after.size(), 4u);
  // 40 and 20 pixels in page units; page y grows upwards.
  const double ux = dx / pixelsPerUnit, uy = dy / pixelsPerUnit;
  EXPECT_NEAR(after[0] - before[0], ux, 0.01);
  EXPECT_NEAR(after[2] - before[2], ux, 0.01);
  EXPECT_NEAR(after[1] - before[1], -uy, 0.01);
  EXPECT_NEAR(after[3] - before[3], -uy, 0.01);

  // pdftoppm draws the square's red border at its new place and nothing where only the old one lay.
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto drawn = home.scratch / "drawn";
  ASSERT_TRUE(
      KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", "-png", fixture.string(), drawn.string()}).Succeeded());
  const KeloTest::PageImage page = KeloTest::LoadPageImage(drawn.string() + ".png");
  ASSERT_EQ(page.height, 792);
  const auto inked = [&](double left, double bottom, double right, double top) {
    int count = 0;
    for (int y = static_cast<int>(792 - top); y < static_cast<int>(792 - bottom); ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x)
        if ((page.pixels[static_cast<std::size_t>(y * page.width + x)] & 0xFFFFFF) != 0xFFFFFF) ++count;
    return count;
  };
  // The new left edge, and the old left and top edges, each with two units around them.
  EXPECT_GT(inked(after[0] - 2, after[1] + 2, after[0] + 2, after[3] - 2), 20);
  EXPECT_EQ(inked(before[0] - 2, before[1] + 2, before[0] + 2, before[3] + 2), 0);
  EXPECT_EQ(inked(before[0] + 2, before[3] - 2, after[0] - 2, before[3] + 2), 0);
}

// The same with an image of a real file: its placement moves by the dragged distance in the saved
// copy (mutool trace), and pdftoppm draws it at its new place.
TEST(EditToolDragXvfbOracleTest, AMouseDragMovesAnImageOfARealFileInTheSavedFile) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto sample = KeloTest::SamplePath("fpdf-images-smask.pdf");
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "images.pdf";
  std::filesystem::copy_file(sample, fixture);
  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  binding->SetTool(Command::Tool::kEdit);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";

  // The first image (85.04 x 58.06 at 28.35, 755.49) by its middle, 40 pixels right and 20 down.
  const Math::Point client = view.PageToView(0, Math::Point(28.35f + 42.5f, 755.49f + 29.0f), true);
  const float pixelsPerUnit = view.PageToView(0, Math::Point(1, 0), true).x - view.PageToView(0, {}, true).x;
  const Math::IntegerPoint from = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  const int dx = 40, dy = 20;
  const auto at = [](int x, int y) {
    return std::vector<std::string>{"mousemove", std::to_string(x), std::to_string(y)};
  };
  Xdo(at(from.x, from.y));
  KeloTest::ProcessEvents();
  Xdo({"mousedown", "1"});
  KeloTest::ProcessEvents();
  for (int step = 1; step <= 4; ++step) {
    Xdo(at(from.x + dx * step / 4, from.y + dy * step / 4));
    KeloTest::ProcessEvents();
  }
  Xdo({"mouseup", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s))
      << "the drag changed nothing";
  // Saved as a copy (Ctrl+S asks for a new name for this older file).
  const auto saved = home.scratch / "moved.pdf";
  Core::SaveContext context;
  EXPECT_EQ(binding->GetCoreDocument()->SaveTo(saved, false, context), 0u);
  // Closed without the question for unsaved changes.
  if (auto* document = dynamic_cast<Documents::PDFDocument*>(binding->GetCoreDocument()))
    document->SetModifiedFlag(false);
  program.Close();
  const auto& fixtureCopy = saved;

  EXPECT_TRUE(KeloTest::QpdfCheck(fixtureCopy));
  // mutool trace: the image's top-left moved by the dragged distance (its device space runs down).
  const auto traced = KeloTest::RunTool("mutool", {"trace", fixtureCopy.string()});
  const std::regex image("<fill_image [^>]*transform=\"([^\"]+)\"");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(traced.output, match, image));
  std::istringstream numbers(match[1].str());
  std::vector<double> m;
  for (double value = 0; numbers >> value;) m.push_back(value);
  ASSERT_EQ(m.size(), 6u);
  EXPECT_NEAR(m[4], 28.34646 + dx / pixelsPerUnit, 0.01);
  EXPECT_NEAR(m[5], 28.3465 + dy / pixelsPerUnit, 0.01);
  EXPECT_NEAR(m[0], 85.03937, 0.01);

  // pdftoppm at 72 dpi: ink right of the old right edge, none left of the new left edge.
  const auto drawn = home.scratch / "drawn";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", "-png", fixtureCopy.string(), drawn.string()})
                  .Succeeded());
  const KeloTest::PageImage page = KeloTest::LoadPageImage(drawn.string() + ".png");
  ASSERT_GT(page.height, 800);
  const auto inked = [&](int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if ((page.pixels[static_cast<std::size_t>(y * page.width + x)] & 0xFFFFFF) != 0xFFFFFF) ++count;
    return count;
  };
  const int shift = static_cast<int>(dx / pixelsPerUnit);
  const int top = static_cast<int>(28.35 + dy / pixelsPerUnit) + 4;
  EXPECT_GT(inked(115, top, 113 + shift - 2, top + 40), 100);
  EXPECT_EQ(inked(29, top, 28 + shift - 2, top + 40), 0);
}

}  // namespace
}  // namespace edit_tool_drag_xvfb_test
