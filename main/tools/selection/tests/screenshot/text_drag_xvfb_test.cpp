// Page text selected by a mouse drag as a reader selects it: the program is started as its own
// process on the virtual X server with a fresh profile, on "Документы/Café.pdf", and xdotool drags
// with the default tool (and, in a second start, with Select Text) from the start of a word on one
// line to the end of a word on the next one, in quick steps as a hand moves. The X selection
// (xclip, PRIMARY) and, after Ctrl+C, the clipboard hold exactly the words pdftotext -bbox places
// between the two points, and those words are drawn tinted while the words before and after are
// not. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/app/tests/screenshot/shown_page.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace text_drag_xvfb_test {
namespace {

using namespace XdotoolDriver;
namespace fs = std::filesystem;

constexpr double kPageWidth = 612, kPageHeight = 792;
constexpr std::uint32_t kFitPage = 4;

// Three lines of Helvetica 20 in one text object, the second with accented letters (WinAnsi).
void WriteLines(const fs::path& file) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "",
                "BT /F1 20 Tf 30 TL 72 700 Td (Words drawn by the first line) Tj "
                "T* (Caf\\351 au lait and cr\\350me br\\373l\\351e) Tj T* (A third line stays unselected) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  KeloTest::WriteFile(file, pdf.Bytes());
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string Read(const char* selection) {
  const auto read = Platform::RunProgram(*Platform::FindProgram("timeout"),
                                         {"5", "xclip", "-o", "-selection", selection, "-t", "UTF8_STRING"});
  return read.exitStatus == 0 ? read.output : std::string();
}

// The share of a word's pixels, inset by one, that the selection tints blue.
double TintedShare(const KeloTest::PageImage& frame, const ShownPage::PagePlace& page, const KeloTest::BoxWord& word) {
  const auto [left, top] = ShownPage::PixelOf(page, kPageHeight, word.xMin, kPageHeight - word.yMin);
  const auto [right, bottom] = ShownPage::PixelOf(page, kPageHeight, word.xMax, kPageHeight - word.yMax);
  int tinted = 0, all = 0;
  for (int y = top + 1; y < bottom - 1 && y < frame.height; ++y)
    for (int x = left + 1; x < right - 1 && x < frame.width; ++x) {
      const std::uint32_t pixel = frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
      ++all;
      if (static_cast<int>(pixel & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF) > 40) ++tinted;
    }
  return all ? static_cast<double>(tinted) / all : 0.0;
}

// One start of the program on the file: the drag, with the tool `tool` picked first (the default one
// when null), then PRIMARY, Ctrl+C's clipboard and the drawn page.
void DragAndCheck(const fs::path& file, const char* tool) {
  const auto pages = KeloTest::PdftotextWords(file);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<KeloTest::BoxWord>& words = pages[0];
  const auto index = [&](const std::string& text) {
    for (std::size_t i = 0; i < words.size(); ++i)
      if (words[i].text == text) return static_cast<int>(i);
    return -1;
  };
  const auto word = [&](int i) -> const KeloTest::BoxWord& { return words[static_cast<std::size_t>(i)]; };
  // From the first letter of "drawn" on the first line along to its last word, "line", and down to
  // the last letter of "lait" on the second.
  const int first = index("drawn"), turn = index("line"), last = index("lait");
  ASSERT_TRUE(first > 0 && turn > first && last > turn) << "pdftotext does not read the lines as written";
  std::vector<std::string> expected;
  for (int i = first; i <= last; ++i) expected.push_back(word(i).text);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {file.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - Café$");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document";
  ASSERT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  // The View tab's Select Text button in the fresh profile's frame.
  if (tool) Xdo({"mousemove", std::to_string(g.x + 86), std::to_string(g.y + 90), "click", "1"});
  const std::optional<ShownPage::PagePlace> page = ShownPage::FindPage(Settled(g), kPageWidth);
  ASSERT_TRUE(page.has_value()) << "the page was not found in the frame";
  // Screen pixels of a point in pdftotext's space (y down from the top).
  const auto screen = [&](double x, double y) {
    const auto [left, top] = ShownPage::PixelOf(*page, kPageHeight, x, kPageHeight - y);
    return std::pair<int, int>{g.x + left, g.y + top};
  };
  const double lineMiddle = (word(first).yMin + word(first).yMax) / 2;
  // Inside the first half of the first letter, and inside the second half of the last one.
  const auto [x0, y0] = screen(word(first).xMin + 2, lineMiddle);
  const auto [xTurn, yTurn] = screen(word(turn).xMax - 2, lineMiddle);
  const auto [x1, y1] = screen(word(last).xMax - 2, (word(last).yMin + word(last).yMax) / 2);
  // One xdotool call from the pointer's arrival to the release: a quick hand's pace.
  std::vector<std::string> drag{"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", "1"};
  const auto moveTo = [&](int x, int y) {
    drag.insert(drag.end(), {"mousemove", std::to_string(x), std::to_string(y)});
  };
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) moveTo(x0 + (xTurn - x0) * i / kSteps, yTurn);
  for (int i = 1; i <= kSteps; ++i) moveTo(xTurn + (x1 - xTurn) * i / kSteps, yTurn + (y1 - yTurn) * i / kSteps);
  drag.insert(drag.end(), {"mouseup", "1"});
  Xdo(drag);

  std::string primary;
  WaitFor([&] { return Split(primary = Read("primary")) == expected; });
  EXPECT_EQ(Join(Split(primary)), Join(expected)) << "PRIMARY after the drag";
  Xdo({"key", "ctrl+c"});
  std::string copied;
  WaitFor([&] { return Split(copied = Read("clipboard")) == expected; });
  EXPECT_EQ(Join(Split(copied)), Join(expected)) << "the clipboard after Ctrl+C";

  // Drawn: every selected word tinted, those before and after the selection not.
  KeloTest::PageImage shown;
  const auto drawnSelected = [&] {
    shown = Settled(g);
    for (int i = first; i <= last; ++i)
      if (TintedShare(shown, *page, word(i)) < 0.5) return false;
    return true;
  };
  EXPECT_TRUE(WaitFor(drawnSelected)) << "a selected word is not drawn selected";
  for (const char* outside : {"Words", "and", "third"}) {
    const int i = index(outside);
    ASSERT_GE(i, 0);
    EXPECT_EQ(TintedShare(shown, *page, word(i)), 0.0) << outside << " is drawn selected";
  }
  EndSession(frame, program, result);
}

// The page's text blocks are built when the pointer first reaches the text (the hand tool looks
// for a web address under it) or at the press (Select Text): the drag goes on meanwhile.
TEST(TextDragXvfbOracleTest, ADragOverTwoLinesSelectsShowsAndCopiesThePdftotextWordsBetweenItsEnds) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  for (const char* tool : {"xdotool", "xclip", "timeout", "kill", "pdftotext"})
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  for (const char* tool : {static_cast<const char*>(nullptr), "select text"}) {
    SCOPED_TRACE(tool ? tool : "the default tool");
    ProgramHome home;
    // The whole page in the view, so that its place in the frame is found.
    Common::Settings::WritePageFitting(kFitPage);
    const fs::path folder = home.scratch / "Документы";
    fs::create_directories(folder);
    const fs::path file = folder / "Café.pdf";
    WriteLines(file);
    DragAndCheck(file, tool);
  }
}

}  // namespace
}  // namespace text_drag_xvfb_test
