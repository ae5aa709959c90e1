// A sticky note made as a user makes it, with the program as a separate process on the virtual X
// server driven by xdotool: Review > Sticky Note and a click on the page open the note's pop-up
// window with the keyboard focus in it, and what is typed is the saved note's /Contents (read by
// qpdf). A right click on the note shows its menu with a text in each row; the first row closes
// the pop-up and a double click opens it again. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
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

}  // namespace
}  // namespace sticky_note_xvfb_test
