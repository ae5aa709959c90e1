// The ribbon's Font Size box in the program on the virtual X server, with a heading selected by an
// xdotool drag with the edit tool: focusing the box, Escape and a click on the Font box's arrow
// change nothing (the close asks nothing and the file keeps its bytes); 18 and Enter make the
// heading 18 points (pdftotext -bbox heights), and Ctrl+Z with the focus still in the box takes
// that back. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/text/caret.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace font_size_box_xvfb_test {
namespace {

using Host = Platform::Ui::RibbonHost;
using namespace std::chrono_literals;
using InProcessProgram::FindControl;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

constexpr float kPageHeight = 792;

// A 24-point heading with a 12-point line under it.
void WriteFixture(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", "BT /F1 24 Tf 72 700 Td (Heading) Tj ET BT /F1 12 Tf 72 660 Td (Body text below) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
}

KeloTest::BoxWord WordOf(const std::filesystem::path& pdf, const std::string& text) {
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.size() == 1)
    for (const auto& word : pages[0])
      if (word.text == text) return word;
  ADD_FAILURE() << "no word \"" << text << "\" in " << pdf;
  return {};
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

double Height(const KeloTest::BoxWord& word) { return word.yMax - word.yMin; }

Math::IntegerPoint Screen(View::DocumentView& view, float x, float y) {
  const Math::Point client = view.PageToView(0, Math::Point(x, y), true);
  return Platform::Ui::ClientToScreen(view.GetWindow(),
                                      {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
}

// The program with the fixture open, the edit tab current and the heading selected by a drag.
struct HeadingSelected {
  explicit HeadingSelected(const std::filesystem::path& file) : fixture(file) {}

  void Start() {
    const KeloTest::BoxWord heading = WordOf(fixture, "Heading");
    ASSERT_TRUE(program.Open(fixture));
    binding = program.binding;
    ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(program.frame->Window().Slot(Platform::Ui::FrameSlot::TopBar));
    ASSERT_NE(ribbon, nullptr);
    const std::vector<int> tabs = ribbon->Children(Host::kTabs);
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (ribbon->GetId(tabs[i]) == CommandId::kEditAndInsertTab) {
        ribbon->SelectTab(static_cast<int>(i));
        const int group = FindControl(*ribbon, tabs[i], CommandId::kFontGroup);
        size = FindControl(*ribbon, group, CommandId::kTextSize);
        font = FindControl(*ribbon, group, CommandId::kFontFace);
      }
    ASSERT_TRUE(size && font);
    binding->SetZoomFactor(100);
    binding->GoToPage(1);
    binding->SetTool(Command::Tool::kEdit);
    View::DocumentView& view = binding->GetView();
    ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
    // Off the middle of the line and inside its ends, where the frame's handles are not.
    const float y = kPageHeight - static_cast<float>(heading.yMax - (heading.yMax - heading.yMin) / 3);
    const Math::IntegerPoint from = Screen(view, static_cast<float>(heading.xMin) + 3.0f, y);
    const Math::IntegerPoint to = Screen(view, static_cast<float>(heading.xMax) - 1.0f, y);
    Xdo({"mousemove", std::to_string(from.x), std::to_string(from.y)});
    KeloTest::ProcessEvents();
    Xdo({"mousedown", "1"});
    KeloTest::ProcessEvents();
    for (int step = 1; step <= 4; ++step) {
      Xdo({"mousemove", std::to_string(from.x + (to.x - from.x) * step / 4), std::to_string(to.y)});
      KeloTest::ProcessEvents();
    }
    Xdo({"mouseup", "1"});
    Core::CCaret* caret = dynamic_cast<Core::CCaret*>(&binding->GetCoreDocument()->GetCaret());
    ASSERT_NE(caret, nullptr);
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return caret->HasSelection(); }, 10s)) << "the heading was not selected";
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return ribbon->GetText(size) == L"24"; }, 10s))
        << "the box shows \"" << Narrow(ribbon->GetText(size)) << "\"";
    EXPECT_FALSE(binding->GetDocument()->IsModified());
  }

  // A click into the box's field; true once the focus is there.
  bool FocusBox() {
    Xdo({"windowfocus", std::to_string(program.frame->Window().Id().value)});
    KeloTest::ProcessEvents();
    // The selection changes the ribbon's controls, which then draw again: the click goes where the
    // box is once the screen shows the ribbon as it is laid out.
    if (!InProcessProgram::ShownSettled(*ribbon)) return false;
    InProcessProgram::ClickControl(*ribbon, size);
    return KeloTest::WaitUntil([&] { return ribbon->HasFieldFocus(size); }, 10s);
  }

  // The box's field takes 18 (all of the old text replaced) and Enter; true once the heading has
  // changed.
  bool Type18() {
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "18"});
    Xdo({"key", "Return"});
    return KeloTest::WaitUntil([&] { return binding->GetCoreDocument()->GetActionHistory().GetLast() == 0; }, 10s);
  }

  // A click on an empty spot of the page gives the view the keys again; then Ctrl+S.
  bool SaveFromTheView() {
    View::DocumentView& view = binding->GetView();
    const Math::IntegerPoint empty = Screen(view, 300, 300);
    Xdo({"mousemove", std::to_string(empty.x), std::to_string(empty.y), "click", "1"});
    if (!KeloTest::WaitUntil([&] { return view.GetWindow().HasFocus(); }, 10s)) {
      ADD_FAILURE() << "the view did not take the focus";
      return false;
    }
    return program.SaveWithCtrlS();
  }

  std::filesystem::path fixture;
  ProgramWithDocument program;
  Documents::DocumentViewBinding* binding = nullptr;
  Platform::Ui::RibbonWindow* ribbon = nullptr;
  int size = 0;
  int font = 0;
};

class FontSizeBoxXvfbOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
    KELO_REQUIRE_TOOL("xdotool");
    KELO_REQUIRE_TOOL("pdftotext");
    KELO_REQUIRE_TOOL("qpdf");
    fixture = home.scratch / "heading.pdf";
    WriteFixture(fixture);
    before = KeloTest::ReadFile(fixture);
    heading = WordOf(fixture, "Heading");
  }
  XdotoolDriver::ProgramHome home;
  std::filesystem::path fixture;
  std::string before;
  KeloTest::BoxWord heading;
};

TEST_F(FontSizeBoxXvfbOracleTest, FocusEscapeAndTheFontBoxsArrowChangeNothing) {
  HeadingSelected s(fixture);
  ASSERT_NO_FATAL_FAILURE(s.Start());
  ASSERT_TRUE(s.FocusBox()) << "the box did not take the focus";
  KeloTest::ProcessEvents();
  Xdo({"key", "Escape"});
  KeloTest::ProcessEvents();
  const Math::RECT arrow = s.ribbon->ControlRect(s.font);
  ASSERT_LT(arrow.left, arrow.right);
  const Math::IntegerPoint at =
      Platform::Ui::ClientToScreen(*s.ribbon, {arrow.right - 6, (arrow.top + arrow.bottom) / 2});
  Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return !s.ribbon->HasFieldFocus(s.size); }, 10s)) << "the box kept the focus";
  // The drop-down closes again; what the box did meanwhile has been handled.
  Xdo({"key", "Escape"});
  KeloTest::ProcessEvents();
  EXPECT_EQ(s.binding->GetCoreDocument()->GetActionHistory().GetLast(), -1) << "a change was recorded";
  EXPECT_FALSE(s.binding->GetDocument()->IsModified());
  EXPECT_EQ(s.ribbon->GetText(s.size), L"24");
  // Close() fails on any message, the question whether to save among them.
  s.program.Close();
  EXPECT_EQ(KeloTest::ReadFile(fixture), before) << "the file was written";
}

TEST_F(FontSizeBoxXvfbOracleTest, EighteenAndEnterMakeTheHeading18Points) {
  HeadingSelected s(fixture);
  ASSERT_NO_FATAL_FAILURE(s.Start());
  ASSERT_TRUE(s.FocusBox()) << "the box did not take the focus";
  ASSERT_TRUE(s.Type18()) << "the size was not applied";
  EXPECT_EQ(s.ribbon->GetText(s.size), L"18");
  ASSERT_TRUE(s.SaveFromTheView()) << "no save";
  s.program.Close();
  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  const KeloTest::BoxWord after = WordOf(fixture, "Heading");
  EXPECT_NEAR(Height(after), Height(heading) * 18 / 24, Height(heading) * 0.03);
  // The line under it keeps its size.
  const KeloTest::BoxWord body = WordOf(fixture, "Body");
  EXPECT_LT(Height(body), Height(after));
}

TEST_F(FontSizeBoxXvfbOracleTest, CtrlZWithTheFocusInTheBoxTakesTheSizeBack) {
  HeadingSelected s(fixture);
  ASSERT_NO_FATAL_FAILURE(s.Start());
  ASSERT_TRUE(s.FocusBox()) << "the box did not take the focus";
  ASSERT_TRUE(s.Type18()) << "the size was not applied";
  ASSERT_TRUE(s.ribbon->HasFieldFocus(s.size));
  Xdo({"key", "ctrl+z"});
  const Core::ActionHistory& history = s.binding->GetCoreDocument()->GetActionHistory();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return history.GetCurrent() == -1; }, 10s)) << "nothing undone";
  EXPECT_TRUE(s.ribbon->HasFieldFocus(s.size));
  // Saved as it stands now: the heading has its own size again.
  ASSERT_TRUE(s.SaveFromTheView()) << "no save";
  s.program.Close();
  const KeloTest::BoxWord after = WordOf(fixture, "Heading");
  EXPECT_NEAR(Height(after), Height(heading), Height(heading) * 0.03);
}

}  // namespace
}  // namespace font_size_box_xvfb_test
