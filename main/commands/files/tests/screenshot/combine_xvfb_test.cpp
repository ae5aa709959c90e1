// Combining two files as a user does, with the program as a separate process on the virtual X
// server driven by xdotool: Create & Convert > Combine Files, Add Files with both paths typed into
// the file dialog, Combine, then Ctrl+Shift+S on the result that opens; pdfinfo gives the saved
// file the pages of both. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace combine_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;
namespace fs = std::filesystem;

void Click(int x, int y) { Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

int Pages(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  const std::size_t at = info.output.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.output.substr(at + 6));
}

// A visible window named as `pattern` that is none of `others`, waiting up to `limit`; empty
// when none came.
std::string NewWindow(const std::string& pattern, const std::vector<std::string>& others,
                      std::chrono::milliseconds limit = 15s) {
  std::string found;
  WaitFor(
      [&] {
        std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--name", pattern}));
        for (std::string window; std::getline(windows, window);) {
          if (std::find(others.begin(), others.end(), window) != others.end()) continue;
          found = window;
          return true;
        }
        return false;
      },
      limit);
  return found;
}

TEST(CombineXvfbOracleTest, TwoTypedFilesCombineIntoAResultSavedWithBothFilesPages) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  const fs::path one = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  const fs::path two = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(one);
  KELO_REQUIRE_FILE(two);
  ProgramHome home;
  const fs::path folder = home.scratch / fs::path(u8"Документы");
  fs::create_directories(folder);
  fs::copy_file(one, folder / fs::path(u8"Café one.pdf"));
  fs::copy_file(two, folder / fs::path(u8"Café two.pdf"));
  // Typed into Save As: xdotool's typing of Cyrillic there comes out as other letters.
  const fs::path target = home.scratch / "combined.pdf";

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  // The fresh profile's frame: the Create & Convert tab, then Combine Files in its Create PDF group.
  const Rect g = GeometryOf(frame);
  Click(g.x + 142, g.y + 37);
  Click(g.x + 507, g.y + 91);
  const std::string dialog = WaitForWindow("^Kelo PDF 5 - Combine Files$");
  ASSERT_FALSE(dialog.empty()) << "Combine Files did not open its dialog";
  EXPECT_TRUE(Focus(dialog));

  // Add Files, top left; its file dialog takes both paths, quoted.
  const Rect d = GeometryOf(dialog);
  const auto at = [&](int x, int y) { Click(d.x + d.width * x / 352, d.y + d.height * y / 274); };
  Settled(d);
  at(58, 45);
  const std::string files = WaitForWindow("^Open$");
  ASSERT_FALSE(files.empty()) << "Add Files did not open the file dialog";
  // Typed once it has drawn its folder's files.
  Settled(GeometryOf(files));
  EXPECT_TRUE(Focus(files));
  Xdo({"type", "--delay", "40",
       "\"" + (folder / fs::path(u8"Café one.pdf")).string() + "\" \"" +
           (folder / fs::path(u8"Café two.pdf")).string() + "\""});
  Xdo({"key", "Return"});
  ASSERT_TRUE(WaitFor([&] {
    return Xdo({"search", "--onlyvisible", "--name", "^Open$"}).empty();
  })) << "the file dialog did not close";

  // Combine, bottom right beside Stop and Cancel; pressed until the loaded rows let it start and
  // "Combine is complete" takes the focus.
  std::string done;
  ASSERT_TRUE(WaitFor([&] {
    at(187, 260);
    done = NewWindow("^Kelo PDF 5$", {frame}, 2s);
    return !done.empty();
  })) << "the combine did not end with its message";
  EXPECT_TRUE(Focus(done));
  Xdo({"key", "Return"});
  const std::string combined = WaitForFrame("^Kelo PDF 5 - Combine Result 1$");
  ASSERT_FALSE(combined.empty()) << "the result did not open as Combine Result 1";

  EXPECT_TRUE(Focus(combined));
  Xdo({"key", "ctrl+shift+s"});
  const std::string saveAs = WaitForWindow("^Save As$");
  ASSERT_FALSE(saveAs.empty());
  EXPECT_TRUE(Focus(saveAs));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "--delay", "40", target.string()});
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return fs::exists(target); }, 10s));
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));
  EndSession(combined, program, result);

  EXPECT_EQ(Pages(target), Pages(one) + Pages(two));
}

}  // namespace
}  // namespace combine_xvfb_test
