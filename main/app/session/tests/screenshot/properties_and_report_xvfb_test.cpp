// The program started as a subprocess on the virtual X server, driven by xdotool as a user drives
// it: the ribbon's Document Properties, a title beyond ASCII typed and OK, Ctrl+S (pdfinfo reads
// the title); then the bug report: a description typed, a document attached through the file
// dialog and sent to the test's report service, which gets the document's bytes. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/ribbon_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/webservices/tests/report_server.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace properties_and_report_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

const std::string kTitle = "Документы Café";

std::string PdfinfoTitle(const std::filesystem::path& pdf) {
  const auto info = KeloTest::RunTool("pdfinfo", {"-enc", "UTF-8", pdf.string()});
  const auto at = info.output.find("Title:");
  if (at == std::string::npos) return {};
  const auto start = info.output.find_first_not_of(' ', at + 6);
  return info.output.substr(start, info.output.find('\n', start) - start);
}

bool Visible(const std::string& window) {
  std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--classname", "."}));
  for (std::string shown; std::getline(windows, shown);)
    if (shown == window) return true;
  return false;
}

// The names of the visible windows, for a failure's message.
std::string VisibleNames() {
  std::string names;
  std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--name", "."}));
  for (std::string window; std::getline(windows, window);) names += "\"" + Xdo({"getwindowname", window}) + "\" ";
  return names;
}

std::string Field(const ReportTest::Request& request, const std::string& name) {
  for (const auto& [key, value] : request.fields)
    if (key == name) return value;
  return "<missing " + name + ">";
}

// The screen point at the middle of a control laid out at (x, y, w, h) dialog units in a dialog
// of `units` whose window is `window`: where a user clicks it.
std::pair<int, int> Middle(const Rect& window, std::pair<int, int> units, int x, int y, int w, int h) {
  const double across = static_cast<double>(window.width) / units.first;
  const double down = static_cast<double>(window.height) / units.second;
  return {window.x + static_cast<int>((x + w / 2.0) * across), window.y + static_cast<int>((y + h / 2.0) * down)};
}

TEST(PropertiesAndReportXvfbOracleTest, TitleTypedInPropertiesIsSavedAndAnAttachedDocumentIsSent) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfinfo");
  ReportTest::ReportServer server;
  REPORT_REQUIRE_SERVER(server);

  ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));
  const auto root = Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath);
  root->SetString(L"WebServiceHost", Common::Utf8ToWide(server.Url("/r12")));
  root->SetString(L"WebServiceNamespace", L"http://services.test/");
  const auto folder = home.scratch / "Документы";
  std::filesystem::create_directories(folder);
  // A page written by reportlab, which the program saves in place.
  const auto document = folder / "Café.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {"-c",
                           "import sys\nfrom reportlab.pdfgen import canvas\nc = canvas.Canvas(sys.argv[1])\n"
                           "c.drawString(72, 720, 'A page to describe')\nc.save()",
                           document.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the page)";
  const auto attached = folder / "Приложение.pdf";
  std::filesystem::copy_file(document, attached);

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {document.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - .");
  ASSERT_FALSE(frame.empty()) << "no frame showing the document";
  ASSERT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);

  // Document Properties from the application menu under the file button; the title box has the
  // focus.
  ClickAt({g.x + 20, g.y + 12});
  std::optional<std::pair<int, int>> properties;
  ASSERT_TRUE(WaitFor([&] { return (properties = FindCommand(g, CommandId::kDocumentProperties)).has_value(); }, 5s))
      << "the application menu shows no Document Properties: " << VisibleNames();
  ClickAt(*properties);
  const std::string dialog = WaitForWindow("Properties$");
  ASSERT_FALSE(dialog.empty()) << "Document Properties did not open: " << VisibleNames();
  ASSERT_TRUE(Focus(dialog));
  {
    // The template is 240 x 228 units: the title box at 72, 44 (146 x 13), OK at 121, 209 (50 x 15).
    const Rect d = GeometryOf(dialog);
    ClickAt(Middle(d, {240, 228}, 72, 44, 146, 13));
    const KeyboardLayout withCyrillic("us,ru");
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "--delay", "30", kTitle});
    ClickAt(Middle(d, {240, 228}, 121, 209, 50, 15));
    EXPECT_TRUE(WaitFor([&] { return !Visible(dialog); }, 10s)) << "Document Properties stayed";
  }
  ASSERT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+s"});
  EXPECT_TRUE(WaitFor([&] { return PdfinfoTitle(document) == kTitle; }, 20s))
      << "pdfinfo reads the title \"" << PdfinfoTitle(document) << "\"";

  // The bug report: its description has the focus.
  // The bug report is on the last tab, Help.
  const auto tabs = TabCaptions(TabRowOf(g));
  ASSERT_FALSE(tabs.empty()) << "no tabs";
  ClickAt(tabs.back());
  std::optional<std::pair<int, int>> report;
  ASSERT_TRUE(WaitFor([&] { return (report = FindCommand(RibbonOf(g), CommandId::kBugReport)).has_value(); }, 5s))
      << "the Help tab shows no bug report";
  ClickAt(*report);
  const std::string reportDialog = WaitForWindow("Error Report$");
  ASSERT_FALSE(reportDialog.empty()) << "the bug report did not open: " << VisibleNames();
  ASSERT_TRUE(Focus(reportDialog));
  Xdo({"type", "--delay", "20", "Saving loses nothing"});
  // The dialog's template is 380 x 185 units: "Attach documents" at 202, 148 (171 x 10); the
  // documents page opens 10 pixels below the screenshot box with Browse... at its 316, 0 (50 x 14).
  const Rect before = GeometryOf(reportDialog);
  ClickAt(Middle(before, {380, 185}, 202, 148, 30, 10));
  ASSERT_TRUE(WaitFor([&] { return GeometryOf(reportDialog).height > before.height; }, 5s))
      << "the documents page did not open";
  const double across = before.width / 380.0, down = before.height / 185.0;
  const int pageTop = before.y + static_cast<int>(158 * down) + 10;
  ClickAt({before.x + static_cast<int>((7 + 316 + 25) * across), pageTop + static_cast<int>(7 * down)});
  std::string fileDialog;
  ASSERT_TRUE(WaitFor(
      [&] {
        fileDialog = Xdo({"getwindowfocus"});
        return !fileDialog.empty() && fileDialog != reportDialog;
      },
      10s))
      << "no file dialog took the focus: " << VisibleNames();
  {
    const KeyboardLayout withCyrillic("us,ru");
    Xdo({"type", "--delay", "20", attached.string()});
    Xdo({"key", "Return"});
  }
  // There is no window manager to give the focus back.
  ASSERT_TRUE(WaitFor([&] { return !Visible(fileDialog); }, 10s)) << "the file dialog stayed";
  ASSERT_TRUE(Focus(reportDialog));
  // Send Error Report (209, 164, 111 x 14), moved down by the documents page: clicked, since the
  // Browse button may keep the dialog's focus and take a Return as its own. The confirmation
  // ("Kelo PDF 5", listing what goes) is answered with its OK.
  const Rect grown = GeometryOf(reportDialog);
  const auto [sendX, sendY] = Middle(before, {380, 185}, 209, 164, 111, 14);
  ClickAt({sendX, sendY + grown.height - before.height});
  const std::string confirmation = WaitForWindow("^Kelo PDF 5$");
  ASSERT_FALSE(confirmation.empty()) << "no confirmation of what is sent: " << VisibleNames();
  ASSERT_TRUE(Focus(confirmation));
  Xdo({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return server.Requests().size() >= 2; }, 20s));
  // The thanks once the upload is in.
  if (const std::string thanks = WaitForWindow("^Kelo PDF 5$"); !thanks.empty() && Focus(thanks))
    Xdo({"key", "Return"});
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u) << "the service got the report and its upload";
  EXPECT_EQ(Field(requests[0], "description"), "Saving loses nothing");
  ASSERT_GE(requests[1].parts.size(), 2u);
  EXPECT_EQ(requests[1].parts[0].contents, KeloTest::ReadFile(attached));
  EXPECT_EQ(requests[1].parts[1].contents, "Приложение.pdf");
  EndSession(frame, program, result);
}

}  // namespace
}  // namespace properties_and_report_xvfb_test
