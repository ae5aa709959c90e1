// A form signed by pdfsig, filled in the program as a separate process on the virtual X server:
// xdotool clicks a text field (placed from its rectangle in the file and the fitted page on the
// screen), types, and presses Ctrl+S. The save asks nothing and leaves nothing modified; pdfsig
// still finds the signature valid, the signed bytes are the saved file's start (cmp), and pdftk
// reads the typed value. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/settings/settings_values.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/shown_page.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/pdfsig_fixture.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace signed_form_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

constexpr std::uint32_t kFitPage = 4;
constexpr char kField[] = "txtHashStr";

// The rectangle of the widget of the field named `name` as qpdf reads the file; empty for none.
std::vector<double> FieldRect(const std::filesystem::path& pdf, const std::string& name) {
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  for (const auto& [key, object] : objects.items()) {
    const auto& value = object.contains("value") ? object["value"] : object;
    if (value.is_object() && value.value("/T", std::string()) == "u:" + name && value.contains("/Rect"))
      return value["/Rect"].get<std::vector<double>>();
  }
  return {};
}

std::optional<double> MediaBoxHeight(const std::filesystem::path& pdf, double& width) {
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  for (const auto& [key, object] : objects.items()) {
    const auto& value = object.contains("value") ? object["value"] : object;
    if (value.is_object() && value.value("/Type", std::string()) == "/Page" && value.contains("/MediaBox")) {
      const auto box = value["/MediaBox"].get<std::vector<double>>();
      width = box[2] - box[0];
      return box[3] - box[1];
    }
  }
  return std::nullopt;
}

TEST(SignedFormXvfbOracleTest, AFieldFilledAndSavedWithCtrlSKeepsThePdfsigSignatureAndAsksNothing) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(KeloTest::SamplePath(SignatureTest::kSignedSample));
  ProgramHome home;
  Common::Settings::WritePageFitting(kFitPage);
  const auto folder = home.scratch / "Документы";
  std::filesystem::create_directories(folder);
  const auto form = folder / "Café.pdf";
  const auto signedPdf = home.scratch / "signed.pdf";
  std::filesystem::create_directories(home.scratch / "fixture");
  if (std::string why; !SignatureTest::MakePdfsigFixture(home.scratch / "fixture", signedPdf, why)) GTEST_SKIP() << why;
  std::filesystem::copy_file(signedPdf, form);
  const auto signedSize = std::filesystem::file_size(signedPdf);
  const std::vector<double> rect = FieldRect(form, kField);
  ASSERT_EQ(rect.size(), 4u) << "qpdf finds no " << kField;
  double pageWidth = 0;
  const std::optional<double> pageHeight = MediaBoxHeight(form, pageWidth);
  ASSERT_TRUE(pageHeight.has_value());

  Platform::ProgramResult result;
  ProgramThread program = Start(result, {form.string()});
  const std::string title = "Kelo PDF 5 - Café";
  const std::string frame = WaitForFrame("^" + title + "$");
  ASSERT_FALSE(frame.empty()) << "no frame named after the document";
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);
  const std::optional<ShownPage::PagePlace> page = ShownPage::FindPage(Settled(g), pageWidth);
  ASSERT_TRUE(page.has_value()) << "the page was not found in the frame";
  const auto [x, y] = ShownPage::PixelOf(*page, *pageHeight, (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2);
  Xdo({"mousemove", std::to_string(g.x + x), std::to_string(g.y + y), "click", "1"});
  Xdo({"type", "--delay", "30", "Typed 42"});
  // Tab commits the text to the field.
  Xdo({"key", "Tab"});

  const auto written = std::filesystem::last_write_time(form);
  Xdo({"key", "ctrl+s"});
  // A question would hold the save: the file is written without an answer, and once the progress
  // dialog has gone no message box (captioned with the product's name) stands over the frame.
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::last_write_time(form) != written; })) << "Ctrl+S wrote nothing";
  EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "saving"}).empty(); }));
  EXPECT_EQ(Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5$"}), "") << "a question was asked";
  // The end closes the frame as a user would: a document still modified would ask to be saved and
  // the program would not end by itself.
  EndSession(frame, program, result);

  EXPECT_GT(std::filesystem::file_size(form), signedSize) << "the fill is not appended";
  const auto compared = KeloTest::RunTool("cmp", {"-n", std::to_string(signedSize), form.string(), signedPdf.string()});
  EXPECT_TRUE(compared.Succeeded()) << "the signed bytes changed: " << compared.output;
  const auto check = KeloTest::RunTool("pdfsig", {"-nocert", form.string()});
  EXPECT_NE(check.output.find("Signature is Valid."), std::string::npos) << check.output;
  EXPECT_EQ(FormFillTest::PdftkValue(form, kField), "Typed 42");
}

}  // namespace
}  // namespace signed_form_xvfb_test
