// Copy and paste of a comment in the program on the virtual X server: xdotool selects a square
// with the edit tool, presses Ctrl+C and Ctrl+V and saves with Ctrl+S; mutool then lists two
// comments on the page. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "common/settings/settings_values.h"
#include "core/document/document/document.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/tools/clipboard/annotation_clipboard_record.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace comment_copy_xvfb_test {
namespace {

using namespace std::chrono_literals;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

// One page with a yellow square comment at 200, 500 to 300, 600.
void WriteFixture(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Square /Rect [200 500 300 600] /C [1 1 0] /IC [1 1 0] /NM (square) "
                "/AP << /N 5 0 R >> >>");
  pdf.AddStream(5, "/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "1 1 0 rg 0 0 100 100 re f");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
}

TEST(CommentCopyXvfbOracleTest, CtrlCAndCtrlVCopyASquareThatCtrlSSaves) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("mutool");
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "square.pdf";
  WriteFixture(fixture);
  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Frame::MainFrame& frame = *program.frame;
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  binding->SetTool(Command::Tool::kEdit);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";

  const Math::Point client = view.PageToView(0, Math::Point(250, 550), true);
  const Math::IntegerPoint screen = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  Xdo({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
  KeloTest::ProcessEvents();
  Xdo({"click", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetTransformerKind() == 0x200; }, 10s)) << "not selected";
  // The click has ended and the selection is drawn before the keys come.
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the selection was not shown";
  Platform::Ui::Clipboard::Clear();
  Xdo({"windowfocus", std::to_string(frame.Window().Id().value)});
  KeloTest::ProcessEvents();
  Xdo({"key", "ctrl+c"});
  ASSERT_TRUE(KeloTest::WaitUntil([] { return Platform::Ui::Clipboard::Has(Tools::kAnnotationClipboardFormat); }, 10s))
      << "nothing copied";
  Xdo({"key", "ctrl+v"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s)) << "nothing pasted";
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();

  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  const auto annots = KeloTest::RunTool("mutool", {"show", fixture.string(), "trailer/Root/Pages/Kids/1/Annots"});
  // The page's comments, their pop-ups left aside: the square and its copy.
  const std::regex reference(R"((\d+) 0 R)");
  int squares = 0;
  for (auto it = std::sregex_iterator(annots.output.begin(), annots.output.end(), reference);
       it != std::sregex_iterator(); ++it) {
    const auto shown = KeloTest::RunTool("mutool", {"show", fixture.string(), (*it)[1].str()});
    if (shown.output.find("/Subtype /Square") != std::string::npos) ++squares;
  }
  EXPECT_EQ(squares, 2) << annots.output;
}

}  // namespace
}  // namespace comment_copy_xvfb_test
