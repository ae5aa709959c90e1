// A sticky note made as a user makes it, with the program as a separate process on the virtual X
// server driven by xdotool: Review > Sticky Note and a click on the page open the note's pop-up
// window with the keyboard focus in it, and what is typed is the saved note's /Contents (read by
// qpdf). A right click on the note shows its menu with a text in each row; the first row closes
// the pop-up and a double click opens it again. A right click on a comment of each other kind
// shows its menu with a text in each row too. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/app/tests/screenshot/shown_page.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace sticky_note_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

struct TopWindow {
  std::string id;
  std::string name;
  Rect rect;
};

// The root window's children as `xwininfo -root -children` lists them.
std::vector<TopWindow> TopWindows() {
  const auto listed = KeloTest::RunTool("xwininfo", {"-root", "-children"});
  static const std::regex line(R"re(^\s+(0x[0-9a-f]+) "([^"]*)":.*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s)re");
  std::vector<TopWindow> windows;
  std::istringstream lines(listed.output);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    windows.push_back(
        {match[1].str(),
         match[2].str(),
         {std::stoi(match[5].str()), std::stoi(match[6].str()), std::stoi(match[3].str()), std::stoi(match[4].str())}});
  }
  return windows;
}

bool IsViewable(const std::string& id) {
  return KeloTest::RunTool("xwininfo", {"-id", id}).output.find("Map State: IsViewable") != std::string::npos;
}

// A viewable window of the program that was not there before: the note, then the menu.
std::optional<TopWindow> NewWindow(const std::set<std::string>& known) {
  for (const TopWindow& window : TopWindows())
    if (!known.count(window.id) && window.name == "Kelo PDF 5" && window.rect.width > 20 && IsViewable(window.id))
      return window;
  return std::nullopt;
}

std::set<std::string> Ids() {
  std::set<std::string> ids;
  for (const TopWindow& window : TopWindows()) ids.insert(window.id);
  return ids;
}

// Whether some text is drawn in the band of rows: dark pixels.
bool HasText(const KeloTest::PageImage& image, int top, int bottom) {
  int dark = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height); ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      if (((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60) ++dark;
    }
  return dark >= 10;
}

void Click(int x, int y, const char* button = "1") {
  Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", button});
}

TEST(StickyNoteXvfbOracleTest, ANewNoteOpensItsPopUpTakesTheTypedTextAndItsMenuRowsHaveText) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("xwininfo");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const auto source = home.scratch / "notes.pdf";
  std::filesystem::copy_file(sample, source);
  std::filesystem::permissions(source, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const auto target = home.scratch / "noted.pdf";

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {source.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - notes$");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  // The fresh profile's frame: the Review tab, the Sticky Note button of its comment group, and a
  // spot on the first page's text.
  const Rect g = GeometryOf(frame);
  Click(g.x + 352, g.y + 38);
  Click(g.x + 515, g.y + 67);
  const std::set<std::string> before = Ids();
  const int noteX = g.x + 700, noteY = g.y + 400;
  Click(noteX, noteY);

  std::optional<TopWindow> note;
  ASSERT_TRUE(WaitFor([&] { return (note = NewWindow(before)).has_value(); })) << "no pop-up window appeared";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"getwindowfocus"}) == std::to_string(std::stoul(note->id, nullptr, 16)); }))
      << "the pop-up does not have the keyboard focus";
  Xdo({"type", "--delay", "20", "Typed into the note"});

  // The note's icon hangs from the click point: its menu.
  std::set<std::string> known = Ids();
  Click(noteX + 6, noteY + 6, "3");
  std::optional<TopWindow> menu;
  ASSERT_TRUE(WaitFor([&] { return (menu = NewWindow(known)).has_value(); })) << "no menu opened";
  // Two rows: Show/Hide Popup and Delete, each with its text once the menu has drawn.
  EXPECT_TRUE(WaitFor([&] {
    const KeloTest::PageImage shown = KeloTest::GrabXWindow(std::stoul(menu->id, nullptr, 16));
    return HasText(shown, 0, shown.height / 2) && HasText(shown, shown.height / 2, shown.height);
  })) << "a menu row has no text";
  Click(menu->rect.x + menu->rect.width / 2, menu->rect.y + menu->rect.height / 4);
  EXPECT_TRUE(WaitFor([&] { return !IsViewable(note->id); })) << "the menu's first row did not close the pop-up";
  Xdo({"mousemove", std::to_string(noteX + 6), std::to_string(noteY + 6), "click", "--repeat", "2", "--delay", "80",
       "1"});
  EXPECT_TRUE(WaitFor([&] { return IsViewable(note->id); })) << "a double click did not open the pop-up";

  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+shift+s"});
  const std::string saveAs = WaitForWindow("^Save As$");
  ASSERT_FALSE(saveAs.empty());
  EXPECT_TRUE(Focus(saveAs));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "5", target.string()});
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(target); }, 10s));
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));
  EndSession(frame, program, result);

  const auto json = KeloTest::RunTool("qpdf", {"--json", target.string()});
  ASSERT_TRUE(json.Succeeded()) << json;
  EXPECT_NE(json.output.find("\"/Contents\": \"u:Typed into the note\""), std::string::npos)
      << "the typed text is not the saved note's contents";
  EXPECT_NE(json.output.find("\"/Subtype\": \"/Text\""), std::string::npos);
}

// One comment of each kind in the top part of an empty page of 612 x 792.
void WriteComments(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << >> "
                "/Annots [5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R 11 0 R 12 0 R 13 0 R] >>");
  pdf.AddStream(4, "", "");
  pdf.AddObject(5, "<< /Type /Annot /Subtype /Text /Rect [100 740 120 760] /Contents (old) /Popup 6 0 R >>");
  pdf.AddObject(6, "<< /Type /Annot /Subtype /Popup /Rect [150 560 330 660] /Parent 5 0 R >>");
  pdf.AddObject(7,
                "<< /Type /Annot /Subtype /Highlight /Rect [200 740 300 760] /QuadPoints [200 760 300 760 200 740 300 "
                "740] /C [1 1 0] /Popup 8 0 R >>");
  pdf.AddObject(8, "<< /Type /Annot /Subtype /Popup /Rect [350 560 530 660] /Parent 7 0 R >>");
  pdf.AddObject(9, "<< /Type /Annot /Subtype /Stamp /Rect [350 730 450 770] /Name /Approved >>");
  pdf.AddObject(10,
                "<< /Type /Annot /Subtype /Ink /Rect [95 675 205 725] /InkList [[100 680 150 720 200 680]] /BS << /W 3 "
                ">> >>");
  pdf.AddObject(11, "<< /Type /Annot /Subtype /Square /Rect [300 660 400 720] /C [1 0 0] /IC [1 0 0] >>");
  pdf.AddObject(
      12, "<< /Type /Annot /Subtype /Link /Rect [450 660 550 690] /A << /S /URI /URI (http://example.org/) >> >>");
  pdf.AddObject(13, "<< /Type /Annot /Subtype /Caret /Rect [100 600 120 620] >>");
  pdf.AddXrefSection("/Size 14 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
}

TEST(StickyNoteXvfbOracleTest, ARightClickOnEachCommentKindShowsOnlyRowsWithText) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("xwininfo");
  KELO_REQUIRE_TOOL("timeout");
  ProgramHome home;
  // The whole page in the view.
  constexpr std::uint32_t kFitPage = 4;
  Common::Settings::WritePageFitting(kFitPage);
  const auto source = home.scratch / "comments.pdf";
  WriteComments(source);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {source.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - comments$");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  // The edit tool, as the note tool leaves it: the Review tab's Edit button.
  Click(g.x + 352, g.y + 38);
  Click(g.x + 133, g.y + 95);
  const std::optional<ShownPage::PagePlace> page = ShownPage::FindPage(Settled(g), 612);
  ASSERT_TRUE(page.has_value()) << "the page was not found in the frame";
  const auto screen = [&](double x, double y) {
    const auto [left, top] = ShownPage::PixelOf(*page, 792, x, y);
    return std::pair<int, int>{g.x + left, g.y + top};
  };
  const struct {
    const char* what;
    double x, y;
    int rows;
  } cases[] = {{"note", 110, 750, 2},  {"highlight", 250, 750, 2}, {"stamp", 400, 750, 2}, {"ink", 125, 700, 2},
               {"shape", 350, 690, 2}, {"link", 500, 675, 1},      {"caret", 110, 610, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::set<std::string> known = Ids();
    const auto [x, y] = screen(c.x, c.y);
    Click(x, y, "3");
    std::optional<TopWindow> menu;
    ASSERT_TRUE(WaitFor([&] { return (menu = NewWindow(known)).has_value(); })) << "no menu opened";
    // The comment's own menu, not the page's long one.
    EXPECT_LE(menu->rect.height, 30 * c.rows);
    EXPECT_TRUE(WaitFor([&] {
      const KeloTest::PageImage shown = KeloTest::GrabXWindow(std::stoul(menu->id, nullptr, 16));
      for (int row = 0; row < c.rows; ++row)
        if (!HasText(shown, shown.height * row / c.rows, shown.height * (row + 1) / c.rows)) return false;
      return shown.height > 0;
    })) << "a menu row has no text";
    Xdo({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return !IsViewable(menu->id); }));
  }
  EndSession(frame, program, result);
}

}  // namespace
}  // namespace sticky_note_xvfb_test
