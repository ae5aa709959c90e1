// Rearranging pages as a user does, with the program as a separate process on the virtual X
// server driven by xdotool, from a fresh profile: a document in a "Документы" folder opened from
// the command line, a right click on the third thumbnail and Delete Pages from its menu (the
// status bar's page count changes), Ctrl+Z (it shows 17 again), then Rotate Pages from the second thumbnail's menu with
// "2" typed into the dialog's range and a quarter turn right, and Ctrl+S. pdfinfo and qpdf read the saved file: all 17
// pages, the third one's text back in its place, and /Rotate 90 on the second page only. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_operations_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;
namespace fs = std::filesystem;

// Where the fresh profile's frame (960 x 768, the thumbnail pane slid out from its tab) shows
// things, from the frame's top left corner.
constexpr int kThumbnailsTabX = 70, kThumbnailsTabY = 183;
constexpr int kThumbnailX = 226, kSecondThumbnailY = 412, kThirdThumbnailY = 567;
// The thumbnail menu's rows: Move, Insert, Extract, Delete, Rotate, ...
constexpr int kDeleteRow = 4, kRotateRow = 5;

using R = Dialogs::RotatePagesDialog;
using P = Dialogs::PagesRangeDialog;

void Click(int x, int y, const char* button = "1") {
  Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", button});
}

// Each page's rotation as pdfinfo lists it ("Page    2 size: ... rot: 90").
std::vector<int> Rotations(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", "9999", pdf.string()});
  std::vector<int> rotations;
  const std::regex row(R"(Page +\d+ rot: +(\d+))");
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) rotations.push_back(std::stoi(match[1]));
  }
  return rotations;
}

std::string PageText(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  return KeloTest::RunTool("pdftotext", {"-f", number, "-l", number, pdf.string(), "-"}).output;
}

// Page `page`'s dictionary as qpdf shows it.
std::string PageDictionary(const fs::path& pdf, int page) {
  const std::string list = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()}).output;
  std::smatch match;
  const std::regex row("page " + std::to_string(page) + R"(: (\d+) (\d+) R)");
  if (!std::regex_search(list, match, row)) return {};
  return KeloTest::RunTool("qpdf", {"--show-object=" + match[1].str() + "," + match[2].str(), pdf.string()}).output;
}

// A visible window other than `others`, waiting up to 10 seconds (the thumbnail menu has no name
// of its own).
std::string NewWindow(const std::vector<std::string>& others) {
  std::string found;
  WaitFor(
      [&] {
        std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--class", "."}));
        for (std::string window; std::getline(windows, window);) {
          if (std::find(others.begin(), others.end(), window) != others.end()) continue;
          found = window;
          return true;
        }
        return false;
      },
      10s);
  return found;
}

TEST(PageOperationsXvfbOracleTest, ThumbnailDeleteUndoneAndARotationFromTheDialogAreSaved) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const fs::path folder = home.scratch / fs::path(u8"Документы");
  fs::create_directories(folder);
  const fs::path document = folder / fs::path(u8"Café.pdf");
  fs::copy_file(sample, document);
  // The samples are read-only; Ctrl+S saves in place only a file that may be written.
  fs::permissions(document, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(Rotations(sample), std::vector<int>(17, 0));

  // Where the rotate dialog puts its controls in its client area, the same dialog shown in this
  // process first: the range panel's ones offset by the panel's place.
  Math::RECT rangeChoice{}, rangeText{}, right{}, rotateButton{};
  {
    R layout(17, 1, 0);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      auto& panel = dynamic_cast<R&>(d).RangePanel();
      const Math::RECT at = panel.WindowRect();
      const auto inDialog = [&](Math::RECT r) {
        return Math::RECT{r.left + at.left, r.top + at.top, r.right + at.left, r.bottom + at.top};
      };
      rangeChoice = inDialog(panel.ItemRect(P::RangeChoiceId));
      rangeText = inDialog(panel.ItemRect(P::RangeTextId));
      right = d.ItemRect(R::RightId);
      rotateButton = d.ItemRect(Platform::Ui::DialogResult::Ok);
      d.Click(Platform::Ui::DialogResult::Cancel);
    });
    layout.DoModal();
  }
  KeloTest::ProcessEvents();
  ASSERT_GT(rangeText.right, rangeText.left);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {document.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - Caf");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document";
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  const Rect thumbnails{g.x + 140, g.y + 170, 240, 620};
  // The status bar's "of 17" beside the page number.
  const Rect pageCount{g.x + 445, g.y + 742, 45, 24};
  Settled(g);
  const KeloTest::PageImage seventeen = Settled(pageCount);

  // The page menu of a thumbnail, its row `row` chosen with the keys; the dialog it opens. The
  // pane stays out while its own menu and dialogs have the focus: it is slid out the first time.
  const auto fromThumbnail = [&](int thumbnailY, int row, const std::string& dialogName, bool slideOut) {
    EXPECT_TRUE(Focus(frame));
    if (slideOut) Click(g.x + kThumbnailsTabX, g.y + kThumbnailsTabY);
    Settled(thumbnails);
    Click(g.x + kThumbnailX, g.y + thumbnailY, "3");
    const std::string menu = NewWindow({frame});
    EXPECT_FALSE(menu.empty()) << "no page menu on the thumbnail";
    for (int i = 0; i < row; ++i) Xdo({"key", "Down"});
    Xdo({"key", "Return"});
    const std::string dialog = WaitForWindow("^Kelo PDF 5 - " + dialogName + "$");
    EXPECT_FALSE(dialog.empty()) << "the page menu did not open " << dialogName;
    if (!dialog.empty()) {
      EXPECT_TRUE(Focus(dialog));
    }
    return dialog;
  };
  const auto closed = [&](const std::string& dialogName) {
    return WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - " + dialogName + "$"}).empty();
    });
  };

  // Delete Pages opens on the thumbnail's page; its button deletes it.
  const std::string remove = fromThumbnail(kThirdThumbnailY, kDeleteRow, "Delete Pages", true);
  ASSERT_FALSE(remove.empty());
  Xdo({"key", "Return"});
  ASSERT_TRUE(closed("Delete Pages"));
  // A save would end the undo history: the status bar's page count shows the deletion instead.
  EXPECT_TRUE(WaitFor([&] { return !Alike(Grab(pageCount), seventeen); })) << "the page count did not change";
  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+z"});
  EXPECT_TRUE(WaitFor([&] { return Alike(Grab(pageCount), seventeen); })) << "the undo did not restore 17 pages";

  const std::string rotate = fromThumbnail(kSecondThumbnailY, kRotateRow, "Rotate Pages", false);
  ASSERT_FALSE(rotate.empty());
  const Rect d = GeometryOf(rotate);
  Settled(d);
  const auto click = [&](const Math::RECT& r) { Click(d.x + (r.left + r.right) / 2, d.y + (r.top + r.bottom) / 2); };
  click(rangeChoice);
  click(rangeText);
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "40", "2"});
  click(right);
  click(rotateButton);
  ASSERT_TRUE(closed("Rotate Pages"));

  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+s"});
  std::vector<int> expected(17, 0);
  expected[1] = 90;
  EXPECT_TRUE(WaitFor([&] { return Rotations(document) == expected; }, 20s)) << "the saved file's rotations differ";
  EndSession(frame, program, result);

  EXPECT_EQ(Rotations(document), expected);
  // The deleted page came back in its place.
  EXPECT_EQ(PageText(document, 3), PageText(sample, 3));
  EXPECT_EQ(PageText(document, 4), PageText(sample, 4));
  // qpdf reads the same: 17 pages, the second one's dictionary turned, the first one's not.
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", document.string()});
  EXPECT_TRUE(check.Succeeded()) << check.output << check.errors;
  const std::string json = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", document.string()}).output;
  std::ptrdiff_t pages = 0;
  for (auto at = json.find("\"pageposfrom1\""); at != std::string::npos; at = json.find("\"pageposfrom1\"", at + 1))
    ++pages;
  EXPECT_EQ(pages, 17);
  EXPECT_NE(PageDictionary(document, 2).find("/Rotate 90"), std::string::npos) << PageDictionary(document, 2);
  EXPECT_EQ(PageDictionary(document, 1).find("/Rotate 90"), std::string::npos) << PageDictionary(document, 1);
}

}  // namespace
}  // namespace page_operations_xvfb_test
