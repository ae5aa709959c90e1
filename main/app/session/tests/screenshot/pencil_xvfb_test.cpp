// The Pencil of the Review tab in a fresh profile on the virtual X server, driven by xdotool: a
// stroke, a colour picked from the Pencil's drop-down, a second stroke and Ctrl+S. The program
// lives on, and qpdf reads two ink annotations with appearance streams from the saved file, the
// first red and the second in the picked colour. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/view/window/document_view.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace pencil_xvfb_test {
namespace {

using Host = Platform::Ui::RibbonHost;
using InProcessProgram::NoMessages;
using Json = nlohmann::json;

constexpr std::chrono::seconds kLimit(15);

// The control with the command id `id` anywhere below `parent`; 0 when there is none.
int FindBelow(const Host& host, int parent, int id) {
  for (int handle : host.Children(parent)) {
    if (host.GetId(handle) == id) return handle;
    if (int found = FindBelow(host, handle, id)) return found;
  }
  return 0;
}

void Click(const Math::IntegerPoint& at) {
  XdotoolDriver::Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
}

// A press at page point `from`, a drag to `to` in steps, a release: one pencil stroke.
void Stroke(View::DocumentView& view, Math::Point from, Math::Point to) {
  const auto screen = [&](Math::Point point) {
    const Math::Point at = view.PageToView(0, point, true);
    return Platform::Ui::ClientToScreen(view.GetWindow(), {static_cast<int>(at.x), static_cast<int>(at.y)});
  };
  const Math::IntegerPoint start = screen(from);
  XdotoolDriver::Xdo({"mousemove", std::to_string(start.x), std::to_string(start.y), "mousedown", "1"});
  for (int step = 1; step <= 8; ++step) {
    const float t = static_cast<float>(step) / 8;
    const Math::IntegerPoint at = screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    XdotoolDriver::Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y)});
    KeloTest::ProcessEvents();
  }
  XdotoolDriver::Xdo({"mouseup", "1"});
  KeloTest::ProcessEvents();
}

std::set<std::string> VisibleWindows() {
  std::istringstream lines(XdotoolDriver::XdoOutput({"search", "--onlyvisible", "--class", "."}));
  std::set<std::string> windows;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) windows.insert(line);
  return windows;
}

// The ink annotations of the file as qpdf reads it.
std::vector<Json> Inks(const std::filesystem::path& pdf) {
  std::vector<Json> inks;
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  const Json report = Json::parse(shown.output, nullptr, false);
  if (report.is_discarded() || !report.contains("qpdf") || report["qpdf"].size() < 2) return inks;
  for (const auto& [key, object] : report["qpdf"][1].items()) {
    if (object.contains("value") && object["value"].is_object() && object["value"].value("/Subtype", "") == "/Ink")
      inks.push_back(object["value"]);
  }
  return inks;
}

TEST(PencilXvfbOracleTest, TwoStrokesWithAColourPickedBetweenThemAreSavedAsTwoInks) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  // A fresh profile: the pencil has never kept its settings.
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  const auto path = scratch / "drawn on.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();

  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(path));
  Frame::MainFrame& frame = *program.frame;
  Documents::DocumentViewBinding* binding = program.binding;
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);

  const std::vector<int> tabs = ribbon->Children(Host::kTabs);
  int review = -1;
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (ribbon->GetId(tabs[i]) == CommandId::kReviewTab) review = static_cast<int>(i);
  ASSERT_GE(review, 0);
  ribbon->SelectTab(review);
  const int pencil = FindBelow(*ribbon, tabs[static_cast<std::size_t>(review)], CommandId::kPencil);
  ASSERT_NE(pencil, 0);
  ASSERT_TRUE(InProcessProgram::PagesShown(binding->GetView()));
  ASSERT_TRUE(InProcessProgram::ShownSettled(frame.Window()));

  // The button chooses the tool, its arrow at the right end opens the colours.
  const Math::RECT rect = ribbon->ControlRect(pencil);
  ASSERT_LT(rect.left, rect.right);
  const int middle = (rect.left + rect.right) / 2;
  Click(Platform::Ui::ClientToScreen(*ribbon, {middle, rect.top + (rect.bottom - rect.top) / 4}));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetTool() == View::DocumentView::kPencil; }, kLimit))
      << "the Pencil button chose no pencil";
  Stroke(binding->GetView(), {100, 300}, {300, 300});

  // The drop-down runs a loop of its own until it closes: the pick is clicked from beside it, by a
  // thread that only drives xdotool, while this thread runs the program's events.
  const std::set<std::string> before = VisibleWindows();
  std::atomic<bool> picked = false;
  std::thread picker([&] {
    std::string menu;
    XdotoolDriver::WaitFor([&] {
      for (const std::string& window : VisibleWindows())
        if (!before.count(window) && XdotoolDriver::GeometryOf(window).height > 96) menu = window;
      return !menu.empty();
    });
    if (menu.empty()) return;
    // The grid of 8 by 5 cells of 16 pixels, 2 apart and 4 from its edges, ends the drop-down: the
    // cell of row 4, column 4 is green.
    const XdotoolDriver::Rect box = XdotoolDriver::GeometryOf(menu);
    Click({box.x + 1 + 4 + 3 * 18 + 8, box.y + box.height - 1 - 4 - 1 * 18 - 8});
    picked = XdotoolDriver::WaitFor([&] { return !VisibleWindows().count(menu); });
  });
  Click(Platform::Ui::ClientToScreen(*ribbon, {rect.right - 4, (rect.top + rect.bottom) / 2}));
  const bool closed = KeloTest::WaitUntil([&] { return picked.load(); }, std::chrono::seconds(40));
  picker.join();
  ASSERT_TRUE(closed) << "no colour was picked from the Pencil's drop-down";
  Stroke(binding->GetView(), {100, 100}, {300, 100});

  // There is no window manager to give the frame the focus back.
  const std::string frameWindow = XdotoolDriver::Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - drawn on"});
  ASSERT_FALSE(frameWindow.empty());
  XdotoolDriver::Xdo({"windowfocus", frameWindow});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return XdotoolDriver::Xdo({"getwindowfocus"}) == frameWindow; }, kLimit));
  const auto written = std::filesystem::last_write_time(path);
  XdotoolDriver::Xdo({"key", "ctrl+s"});
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return std::filesystem::last_write_time(path) != written; }, kLimit))
      << "Ctrl+S wrote nothing";

  const std::vector<Json> inks = Inks(path);
  ASSERT_EQ(inks.size(), 2u) << "two strokes with a colour picked between them are two inks";
  std::set<std::vector<double>> colours;
  for (const Json& ink : inks) {
    EXPECT_TRUE(ink.contains("/AP")) << ink.dump();
    colours.insert(ink.value("/C", Json::array()).get<std::vector<double>>());
  }
  EXPECT_EQ(colours, (std::set<std::vector<double>>{{1, 0, 0}, {0, 1, 0}}));
  program.Close();
}

}  // namespace
}  // namespace pencil_xvfb_test
