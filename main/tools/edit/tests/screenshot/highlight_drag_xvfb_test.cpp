// The highlight tool in the program on the virtual X server: xdotool clicks the Review tab and its
// highlight button, drags across "Hello, world!" and saves with Ctrl+S; the words pdftotext -bbox
// finds inside the saved highlight's QuadPoints are the dragged ones. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "core/document/document/document.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace highlight_drag_xvfb_test {
namespace {

using namespace std::chrono_literals;
using Host = Platform::Ui::RibbonHost;
using InProcessProgram::FindControl;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

constexpr int kReviewTab = 3;

// The QuadPoints of the file's highlights, all numbers in order.
std::vector<double> HighlightQuads(const std::filesystem::path& pdf) {
  std::vector<double> numbers;
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  if (!objects.is_object()) return numbers;
  for (const auto& [key, object] : objects.items()) {
    const auto value = object.find("value");
    if (value == object.end() || !value->is_object() || value->value("/Subtype", "") != "/Highlight") continue;
    if (!value->contains("/QuadPoints")) continue;
    for (const auto& n : (*value)["/QuadPoints"]) numbers.push_back(n.get<double>());
  }
  return numbers;
}

TEST(HighlightDragXvfbOracleTest, TheReviewTabsHighlightAndADragMarkTheDraggedWords) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "hello.pdf";
  std::filesystem::copy_file(sample, fixture);
  std::filesystem::permissions(fixture, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  const auto words = KeloTest::PdftotextWords(fixture);
  ASSERT_EQ(words.size(), 1u);
  ASSERT_GE(words[0].size(), 2u);
  const KeloTest::BoxWord& first = words[0].front();
  const KeloTest::BoxWord& last = words[0].back();
  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Frame::MainFrame& frame = *program.frame;
  Documents::DocumentViewBinding* binding = program.binding;
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);
  binding->SetZoomFactor(300);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();

  // The Review tab's highlight button: without selected text it makes the highlight tool current.
  const Math::RECT tab = ribbon->TabRect(kReviewTab);
  ASSERT_LT(tab.left, tab.right);
  const Math::IntegerPoint caption =
      Platform::Ui::ClientToScreen(*ribbon, {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
  Xdo({"mousemove", std::to_string(caption.x), std::to_string(caption.y), "click", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return ribbon->GetCurrentTab() == kReviewTab; }, 10s))
      << "the Review tab did not come";
  const int comments = FindControl(*ribbon, ribbon->Children(Host::kTabs)[kReviewTab], CommandId::kCommentsGroup);
  const int highlight = FindControl(*ribbon, comments, CommandId::kHighlightSplit);
  ASSERT_NE(highlight, 0);
  InProcessProgram::ClickControl(*ribbon, highlight);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetTool() == View::DocumentView::kHighlight; }, 10s))
      << "the highlight tool did not come";

  // From just inside the first word to just inside the end of the last, half way up the line.
  const float height = 200;
  const auto screen = [&](double x, const KeloTest::BoxWord& word) {
    const Math::Point page(static_cast<float>(x), height - static_cast<float>((word.yMin + word.yMax) / 2));
    const Math::Point client = view.PageToView(0, page, true);
    return Platform::Ui::ClientToScreen(view.GetWindow(),
                                        {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  };
  const Math::IntegerPoint from = screen(first.xMin + 0.5, first);
  const Math::IntegerPoint to = screen(last.xMax - 0.5, last);
  Xdo({"mousemove", std::to_string(from.x), std::to_string(from.y)});
  KeloTest::ProcessEvents();
  Xdo({"mousedown", "1"});
  KeloTest::ProcessEvents();
  for (int step = 1; step <= 4; ++step) {
    Xdo({"mousemove", std::to_string(from.x + (to.x - from.x) * step / 4), std::to_string(to.y)});
    KeloTest::ProcessEvents();
  }
  Xdo({"mouseup", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s)) << "no highlight";
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();

  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  const std::vector<double> quads = HighlightQuads(fixture);
  ASSERT_GE(quads.size(), 8u) << "no highlight in the saved copy";
  double left = quads[0], right = quads[0], bottom = quads[1], top = quads[1];
  for (std::size_t i = 0; i + 1 < quads.size(); i += 2) {
    left = std::min(left, quads[i]);
    right = std::max(right, quads[i]);
    bottom = std::min(bottom, quads[i + 1]);
    top = std::max(top, quads[i + 1]);
  }
  const auto saved = KeloTest::PdftotextWords(fixture);
  ASSERT_EQ(saved.size(), 1u);
  std::set<std::string> inside;
  for (const auto& word : saved[0]) {
    const double x = (word.xMin + word.xMax) / 2, y = height - (word.yMin + word.yMax) / 2;
    if (x > left && x < right && y > bottom && y < top) inside.insert(word.text);
  }
  std::set<std::string> dragged;
  for (const auto& word : words[0]) dragged.insert(word.text);
  EXPECT_EQ(inside, dragged);
}

}  // namespace
}  // namespace highlight_drag_xvfb_test
