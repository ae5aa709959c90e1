// The security settings as a user sets them, with the program as a separate process on the virtual
// X server driven by xdotool: Secure & Sign > Permissions opens the dialog with its lock picture, a
// permissions password typed twice and printing None are applied, and Ctrl+S writes a file that
// qpdf opens with that password and reports encrypted with those permissions, and that pdfinfo
// reports as refusing printing. The file lies in a folder and under a name that are not ASCII. Runs
// only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/dialogs/security/permission_choices.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace security_settings_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

// The fresh profile's frame: the Secure & Sign tab, and the Secure Permissions button under it.
constexpr int kTabY = 38, kSecureTabX = 562, kButtonY = 90, kPermissionsX = 454;

void Click(int x, int y) { Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

// The rest of the line of qpdf's --show-encryption report that starts with `prefix`.
std::string ShownAfter(const std::string& report, const std::string& prefix) {
  const std::size_t line = report.compare(0, prefix.size(), prefix) == 0 ? 0 : report.find("\n" + prefix);
  if (line == std::string::npos) return "";
  const std::size_t start = line + (line == 0 ? 0 : 1) + prefix.size();
  return report.substr(start, report.find('\n', start) - start);
}

TEST(SecuritySettingsXvfbOracleTest, APermissionsPasswordAndNoPrintingAreSavedAsSet) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdfinfo");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  ProgramHome home;
  const auto folder = home.scratch / "Документы";
  std::filesystem::create_directories(folder);
  const auto path = folder / "Café.pdf";
  std::filesystem::copy_file(sample, path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {path.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - Caf");
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  Click(g.x + kSecureTabX, g.y + kTabY);
  Settled(g);  // the tab drawn before its button is clicked
  Click(g.x + kPermissionsX, g.y + kButtonY);

  const std::string dialog = WaitForWindow("Security Settings$");
  ASSERT_FALSE(dialog.empty()) << "the security settings did not open";
  ASSERT_TRUE(Focus(dialog));
  const Rect d = GeometryOf(dialog);
  // Places in the dialog's units (298 by 242 across its client area).
  const auto at = [&](double x, double y) {
    Click(d.x + static_cast<int>(x * d.width / 298), d.y + static_cast<int>(y * d.height / 242));
  };
  const KeloTest::PageImage shown = Settled(d);
  // The lock's orange body lies 10 pixels right of the picture's left edge and 30 below its top.
  ASSERT_GT(shown.width, 22);
  const std::uint32_t body = shown.pixels[static_cast<std::size_t>(7 + 30) * shown.width + 12 + 10] & 0xFFFFFF;
  EXPECT_GT(static_cast<int>(body >> 16) - static_cast<int>(body & 0xFF), 100) << std::hex << body;

  // The require box (its square at the left of its first line), then the password twice and the
  // printing list's first entry by the keys the focus moves with, then Apply.
  const std::string password = "Qz7-owner";
  at(19, 75);
  Xdo({"key", "Tab"});
  Xdo({"type", "--delay", "20", password});
  Xdo({"key", "Tab"});
  Xdo({"type", "--delay", "20", password});
  Xdo({"key", "Tab"});
  Xdo({"key", "Home"});
  at(207, 229);
  ASSERT_TRUE(WaitFor([&] {
    return Xdo({"search", "--onlyvisible", "--name", "Security Settings$"}).empty();
  })) << "Apply did not close the dialog";

  EXPECT_TRUE(Focus(frame));
  const auto written = std::filesystem::last_write_time(path);
  Xdo({"key", "ctrl+s"});
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::last_write_time(path) != written; })) << "Ctrl+S wrote nothing";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));
  EndSession(frame, program, result);

  Dialogs::PermissionChoices choices = Dialogs::PermissionChoices::FromFlags(Dialogs::PermissionChoices::kUnrestricted);
  choices.printing = Dialogs::PermissionChoices::kPrintNone;
  const auto shownEncryption =
      KeloTest::RunTool("qpdf", {"--password=" + password, "--show-encryption", path.string()});
  ASSERT_TRUE(shownEncryption.Succeeded()) << shownEncryption;
  EXPECT_EQ(ShownAfter(shownEncryption.output, "P = "), std::to_string(static_cast<std::int32_t>(choices.ToFlags())))
      << shownEncryption.output;
  EXPECT_EQ(ShownAfter(shownEncryption.output, "R = "), "4") << shownEncryption.output;
  const auto check = KeloTest::RunTool("qpdf", {"--password=" + password, "--check", path.string()});
  EXPECT_TRUE(check.Succeeded()) << check;
  const auto info = KeloTest::RunTool("pdfinfo", {path.string()});
  ASSERT_TRUE(info.Succeeded()) << info;
  EXPECT_NE(info.output.find("print:no"), std::string::npos) << info.output;
}

}  // namespace
}  // namespace security_settings_xvfb_test
