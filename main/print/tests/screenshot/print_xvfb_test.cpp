// Printing from the program as a separate process on the virtual X server, driven by xdotool: a
// document in a "Документы" folder opened from the command line, Ctrl+P, a click on Pages, "2-3"
// typed into the range, Print, and a file path typed into the file dialog (no print server answers,
// so the job goes to a file). pdfinfo and pdftotext read the printed file. The controls are found
// where the same dialog, shown in this process first, places them; the preview's picture that
// dialog draws tells where the program's preview must show the desk's one colour on the X screen.
// Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "core/page/rulers/rulers.h"

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/print/print_dialog.h"
#include "main/print/tests/print_test_document.h"
#include "main/view/print/print_dialog_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/tool_runner.h"

namespace print_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;
using D = Printing::PrintDialog;

using PrintTest::Open;

// How many of the pixels that `picture` gives the desk's colour have another colour in `screen`,
// a grab of the preview's window: the picture starts inside the window's frame, whose width is
// the inset with the fewest. The rulers' strips are left out: their labels name the program's
// unit, which this process does not read.
int DeskPixelsChanged(const KeloTest::PageImage& picture, const KeloTest::PageImage& screen) {
  constexpr std::uint32_t desk = View::PrintDialogView::kDeskColour & 0xFFFFFFu;
  constexpr int strip = Core::Rulers::kThickness;
  int fewest = INT_MAX;
  for (int inset = 0; inset <= 3; ++inset) {
    int changed = 0;
    for (int y = strip; y < picture.height; ++y) {
      for (int x = strip; x < picture.width; ++x) {
        if ((picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & 0xFFFFFFu) != desk) continue;
        const int sx = x + inset, sy = y + inset;
        if (sx >= screen.width || sy >= screen.height ||
            (screen.pixels[static_cast<std::size_t>(sy) * screen.width + sx] & 0xFFFFFFu) != desk)
          ++changed;
      }
    }
    fewest = std::min(fewest, changed);
  }
  return fewest;
}

// The longest line of a page of `pdf`, as pdftotext reads it: one the running heads do not share.
std::string LongestLine(const std::filesystem::path& pdf, int page) {
  const auto text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), pdf.string(), "-"});
  std::string longest;
  std::istringstream lines(text.output);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > longest.size()) longest = line;
  return longest;
}

TEST(PrintXvfbOracleTest, PagesTwoToThreePrintedToAFile) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  // No print server answers: the dialog offers only a file.
  KeloTest::ScopedEnv server("CUPS_SERVER", (home.scratch / "no-cupsd.sock").string());
  const auto folder = home.scratch / "Документы";
  std::filesystem::create_directories(folder);
  const auto document = folder / "Café.pdf";
  std::filesystem::copy_file(sample, document);
  // Typed into the file dialog: Latin letters, which xdotool types on any keyboard map.
  const auto printed = home.scratch / "printed 2-3.pdf";

  // Where the dialog puts its controls, in its client area, and its preview's picture of page 1.
  Math::RECT pages{}, pagesText{}, print{}, preview{};
  KeloTest::PageImage picture;
  {
    auto shown = Open(document);
    ASSERT_GT(shown->GetPageCount(), 0);
    D layout({shown->GetPageCount(), 0, shown.get(), {}}, {});
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      pages = d.ItemRect(D::PagesId);
      pagesText = d.ItemRect(D::PagesTextId);
      print = d.ItemRect(Platform::Ui::DialogResult::Ok);
      preview = d.ItemRect(D::PreviewId);
      picture = KeloTest::ToPageImage(layout.Preview()->Picture());
      d.Click(Platform::Ui::DialogResult::Cancel);
    });
    layout.DoModal();
  }
  // This process's dialog is gone before the program's is looked for.
  KeloTest::ProcessEvents();
  ASSERT_GT(pages.right, pages.left);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {document.string()});
  // The frame is named after the document's file.
  const std::string frame = WaitForFrame("^Kelo PDF 5 - Caf");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document; windows: "
                              << XdoOutput({"search", "--onlyvisible", "--name", "."});
  EXPECT_TRUE(Focus(frame));
  const std::string pid = Xdo({"getwindowpid", frame});
  // The program's own windows by name.
  const auto programWindow = [&](const std::string& pattern) {
    return Xdo({"search", "--sync", "--all", "--onlyvisible", "--pid", pid, "--name", pattern});
  };
  Xdo({"key", "ctrl+p"});
  const std::string dialog = programWindow("^Kelo PDF 5 - Print$");
  ASSERT_FALSE(dialog.empty()) << "no print dialog";
  EXPECT_TRUE(Focus(dialog));
  const Rect at = GeometryOf(dialog);
  SCOPED_TRACE(testing::Message() << "dialog at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                                  << "; Pages at " << pages.left << "," << pages.top << "; range at " << pagesText.left
                                  << "," << pagesText.top << "; Print at " << print.left << "," << print.top);
  // Around the paper the desk has one colour on the screen, as in the picture.
  const auto desk = std::count_if(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t pixel) {
    return (pixel & 0xFFFFFFu) == (View::PrintDialogView::kDeskColour & 0xFFFFFFu);
  });
  ASSERT_GT(desk, 1000) << "the preview's picture shows little desk";
  const Rect previewOnScreen{at.x + preview.left, at.y + preview.top, preview.right - preview.left,
                             preview.bottom - preview.top};
  EXPECT_TRUE(WaitFor([&] { return DeskPixelsChanged(picture, Grab(previewOnScreen)) == 0; }))
      << DeskPixelsChanged(picture, Grab(previewOnScreen)) << " of the desk's pixels show another colour";
  const auto click = [&](const Math::RECT& r) {
    Xdo({"mousemove", std::to_string(at.x + (r.left + r.right) / 2), std::to_string(at.y + (r.top + r.bottom) / 2),
         "click", "1"});
  };
  click(pages);
  click(pagesText);
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "5", "2-3"});
  click(print);
  const std::string file = programWindow("Print to File");
  ASSERT_FALSE(file.empty()) << "no file dialog";
  EXPECT_TRUE(Focus(file));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "5", printed.string()});
  Xdo({"key", "Return"});
  // The device puts the file in place whole once every sheet is drawn.
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(printed); }, 60s));
  EXPECT_TRUE(WaitFor([&] {
    return Xdo({"search", "--all", "--onlyvisible", "--pid", pid, "--name", "Printing"}).empty();
  }));

  EndSession(frame, program, result);
  ASSERT_TRUE(std::filesystem::exists(printed));
  const auto info = KeloTest::RunTool("pdfinfo", {printed.string()});
  EXPECT_NE(info.output.find("Pages:           2\n"), std::string::npos) << info.output;
  // The sheets hold pages 2 and 3 of the document, in that order.
  for (const auto& [sheet, page] : {std::pair{1, 2}, std::pair{2, 3}}) {
    const std::string expected = LongestLine(sample, page);
    ASSERT_FALSE(expected.empty()) << "page " << page;
    const auto text = KeloTest::RunTool(
        "pdftotext", {"-f", std::to_string(sheet), "-l", std::to_string(sheet), printed.string(), "-"});
    EXPECT_NE(text.output.find(expected), std::string::npos) << "sheet " << sheet << ": " << text.output;
  }
}

}  // namespace
}  // namespace print_xvfb_test
