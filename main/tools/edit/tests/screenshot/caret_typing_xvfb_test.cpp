// Typing into page text in the program on the virtual X server: xdotool clicks with the edit tool
// just before "world!", types "dear " and saves with Ctrl+S; pdftotext -bbox then finds the typed
// word on the line, between the words around it. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "core/document/document/document.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/tools/edit/edit_tools.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace caret_typing_xvfb_test {
namespace {

using namespace std::chrono_literals;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

const KeloTest::BoxWord* Word(const std::vector<KeloTest::BoxWord>& words, const std::string& text) {
  for (const auto& word : words)
    if (word.text == text) return &word;
  return nullptr;
}

TEST(CaretTypingXvfbOracleTest, AClickTypingAndCtrlSPutTheWordIntoTheLine) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftotext");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "hello.pdf";
  std::filesystem::copy_file(sample, fixture);
  // The samples are read-only; the copy is saved in place.
  std::filesystem::permissions(fixture, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  const auto before = KeloTest::PdftotextWords(fixture);
  ASSERT_EQ(before.size(), 1u);
  const KeloTest::BoxWord* world = Word(before[0], "world!");
  ASSERT_NE(world, nullptr);
  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(300);
  binding->GoToPage(1);
  binding->SetTool(Command::Tool::kEdit);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";

  // Just inside the left edge of "world!", half way up the line (pdftotext's y runs down).
  const float height = 200;
  const Math::Point page(static_cast<float>(world->xMin) + 1.0f,
                         height - static_cast<float>((world->yMin + world->yMax) / 2));
  const Math::Point client = view.PageToView(0, page, true);
  const Math::IntegerPoint screen = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  Xdo({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
  KeloTest::ProcessEvents();
  Xdo({"click", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.GetCaret().IsActive(); }, 10s)) << "no caret after the click";
  Xdo({"type", "--delay", "50", "dear "});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s)) << "nothing typed";
  // Each key is one step of the history: all five have arrived before the save.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetCoreDocument()->GetActionHistory().GetLast() >= 4; }, 10s))
      << "not all of \"dear \" arrived";
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();

  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  const auto after = KeloTest::PdftotextWords(fixture);
  ASSERT_EQ(after.size(), 1u);
  const KeloTest::BoxWord* hello = Word(after[0], "Hello,");
  const KeloTest::BoxWord* dear = Word(after[0], "dear");
  const KeloTest::BoxWord* moved = Word(after[0], "world!");
  ASSERT_NE(hello, nullptr);
  ASSERT_NE(dear, nullptr);
  ASSERT_NE(moved, nullptr);
  // The typed word lies on the block's line, between the words around it.
  EXPECT_GT(dear->xMin, hello->xMax);
  EXPECT_LT(dear->xMax, moved->xMin);
  EXPECT_GE(dear->yMin, hello->yMin - 1);
  EXPECT_LE(dear->yMax, hello->yMax + 1);
}

}  // namespace
}  // namespace caret_typing_xvfb_test
