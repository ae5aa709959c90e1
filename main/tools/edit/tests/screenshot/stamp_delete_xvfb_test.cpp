// Delete on a stamp after a click into page text, in the program on the virtual X server: xdotool
// clicks into "fox jumps" with the edit tool, then on the stamp, presses Delete and saves with
// Ctrl+S; pdftotext then reads the text unchanged and qpdf finds no stamp. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/document/document/document.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/document_port.h"
#include "main/command/tool.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace stamp_delete_xvfb_test {
namespace {

using namespace std::chrono_literals;
using InProcessProgram::ProgramWithDocument;
using XdotoolDriver::Xdo;

constexpr float kPageHeight = 792;
constexpr unsigned kStampKind = 0x80;

// One line of Helvetica text and a stamp with its own appearance at 300, 500 to 420, 560.
void WriteFixture(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> /Annots [6 0 R] >>");
  pdf.AddStream(4, "", "BT /F1 24 Tf 72 700 Td (The quick brown fox jumps) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(6,
                "<< /Type /Annot /Subtype /Stamp /Rect [300 500 420 560] /Name /Approved /NM (stamp) "
                "/AP << /N 7 0 R >> >>");
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 120 60]", "1 0 0 RG 4 w 2 2 116 56 re S");
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
}

std::string Words(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  std::string words;
  for (const char c : result.output) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!words.empty() && words.back() != ' ') words.push_back(' ');
    } else {
      words.push_back(c);
    }
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

void ClickAt(View::DocumentView& view, const Math::Point& page) {
  const Math::Point client = view.PageToView(0, page, true);
  const Math::IntegerPoint screen = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(client.x + 0.5f), static_cast<int>(client.y + 0.5f)});
  Xdo({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
  KeloTest::ProcessEvents();
  Xdo({"click", "1"});
}

TEST(StampDeleteXvfbOracleTest, DeleteAfterATextClickAndAStampClickRemovesTheStampAndKeepsTheText) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  XdotoolDriver::ProgramHome home;
  const auto fixture = home.scratch / "fox.pdf";
  WriteFixture(fixture);
  const std::string text = Words(fixture);
  ASSERT_EQ(text, "The quick brown fox jumps");
  const auto pages = KeloTest::PdftotextWords(fixture);
  ASSERT_EQ(pages.size(), 1u);
  const KeloTest::BoxWord* jumps = nullptr;
  for (const auto& word : pages[0])
    if (word.text == "jumps") jumps = &word;
  ASSERT_NE(jumps, nullptr);

  ProgramWithDocument program;
  ASSERT_TRUE(program.Open(fixture));
  Frame::MainFrame& frame = *program.frame;
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  binding->SetTool(Command::Tool::kEdit);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";

  // Just inside the left edge of "jumps", half way up the line (pdftotext's y runs down).
  ClickAt(view,
          {static_cast<float>(jumps->xMin) + 1.0f, kPageHeight - static_cast<float>((jumps->yMin + jumps->yMax) / 2)});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.GetCaret().IsActive(); }, 10s)) << "no caret after the click";
  ClickAt(view, {360, 530});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetTransformerKind() == kStampKind; }, 10s))
      << "the stamp was not selected";
  EXPECT_FALSE(view.GetCaret().IsActive()) << "the caret outlived the selection";
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the selection was not shown";
  Xdo({"windowfocus", std::to_string(frame.Window().Id().value)});
  KeloTest::ProcessEvents();
  Xdo({"key", "Delete"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return binding->GetDocument()->IsModified(); }, 10s)) << "nothing deleted";
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  program.Close();

  EXPECT_TRUE(KeloTest::QpdfCheck(fixture));
  EXPECT_EQ(Words(fixture), text);
  const auto shown = KeloTest::RunTool("qpdf", {"--qdf", "--object-streams=disable", fixture.string(), "-"});
  EXPECT_EQ(shown.output.find("/Subtype /Stamp"), std::string::npos) << "the stamp is still there";
}

}  // namespace
}  // namespace stamp_delete_xvfb_test
