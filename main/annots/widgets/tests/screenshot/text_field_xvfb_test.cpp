// A text field of a real form filled on the virtual X server: xdotool clicks the field, types a
// text with a non-ASCII letter, presses Tab and Ctrl+S; pdftk reads the value back, and the field
// on the screen is the field pdftoppm draws from the saved page; once in the test's own program, once
// in one started as a subprocess, which then also copies and pastes the field with the edit tool.
// Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/ribbon_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/child_process.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace text_field_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

// txtPINNum of form-text-js-qdf.pdf and the field after it in reading order, as qpdf shows them.
const Math::Rectangle kPinRect(248.329f, 152.36f, 275.235f, 139.36f);
const Math::Rectangle kNextRect(31.944f, 87.285f, 249.944f, 72.285f);
constexpr int kSlack = 2;

KeloTest::PageImage Crop(const KeloTest::PageImage& image, int x, int y, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(row * image.width + column)]);
  return part;
}

TEST(TextFieldXvfbOracleTest, TypedOnTheServerTheValueIsSavedAndTheFieldShowsTheSavedPage) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("setxkbmap");
  const auto sample = KeloTest::SamplePath("form-text-js-qdf.pdf");
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  const auto form = home.scratch / "form.pdf";
  std::filesystem::copy_file(sample, form);
  std::filesystem::permissions(form, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(form));
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
  auto& widgets = *binding->GetAnnotationManagers().widget;

  const Math::IntegerPoint middle =
      Platform::Ui::ClientToScreen(view.GetWindow(), FormFillTest::Middle(view, kPinRect));
  Xdo({"mousemove", std::to_string(middle.x), std::to_string(middle.y)});
  KeloTest::ProcessEvents();
  Xdo({"click", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return widgets.GetActive() != nullptr; }, 10s)) << "the field took no focus";
  EXPECT_EQ(widgets.GetActive()->GetRect(), kPinRect);
  // The server's US layout has no key for the letter, and a key xdotool maps for it on the fly
  // reaches the program as nothing: an Albanian layout has one, the US one comes back after.
  {
    const XdotoolDriver::KeyboardLayout albanian("al");
    Xdo({"type", "--delay", "50", "Zo\xC3\xAB 42"});
    // The program reads the keys by the layout it has when they come.
    const auto* text = dynamic_cast<Annots::GUITextWidgetAnnotation*>(widgets.GetActive());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return text->GetTextWidget()->GetText() == L"Zo\u00EB 42"; }, 10s))
        << "typed: " << Common::WideToUtf8(text->GetTextWidget()->GetText());
  }
  Xdo({"key", "Tab"});
  ASSERT_TRUE(KeloTest::WaitUntil(
      [&] { return widgets.GetActive() != nullptr && widgets.GetActive()->GetRect() == kNextRect; }, 10s))
      << "Tab did not reach the next field";
  ASSERT_TRUE(program.SaveWithCtrlS()) << "no save";
  EXPECT_EQ(FormFillTest::PdftkValue(form, "txtPINNum"), "Zo\xC3\xAB 42");

  // The field on the screen, beside pdftoppm's page at the view's scale.
  const Math::Point topLeft = view.PageToView(0, Math::Point(kPinRect.left, kPinRect.top), true);
  const Math::Point bottomRight = view.PageToView(0, Math::Point(kPinRect.right, kPinRect.bottom), true);
  const float scale = (bottomRight.x - topLeft.x) / (kPinRect.right - kPinRect.left);
  const Math::IntegerPoint corner = Platform::Ui::ClientToScreen(
      view.GetWindow(), {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y))});
  const int width = static_cast<int>(std::lround(bottomRight.x - topLeft.x));
  const int height = static_cast<int>(std::lround(bottomRight.y - topLeft.y));
  ASSERT_GT(width, 10);
  const KeloTest::PageImage shown = XdotoolDriver::Settled({corner.x, corner.y, width, height});
  program.Close();

  const auto drawn = home.scratch / "drawn";
  const std::string dpi = std::to_string(72.0f * scale);
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm",
                                {"-r", dpi, "-f", "1", "-l", "1", "-singlefile", "-png", form.string(), drawn.string()})
                  .Succeeded());
  const KeloTest::PageImage page = KeloTest::LoadPageImage(drawn.string() + ".png");
  ASSERT_GT(page.width, 0);
  const float pageHeight = static_cast<float>(page.height) / scale;
  // The two place the field on their pixel grids each by its own rounding: the best of the
  // placements a pixel or two apart is compared.
  const int left = static_cast<int>(std::lround(kPinRect.left * scale));
  const int top = static_cast<int>(std::lround((pageHeight - kPinRect.top) * scale));
  KeloTest::PageComparison best;
  for (int dy = -kSlack; dy <= kSlack; ++dy)
    for (int dx = -kSlack; dx <= kSlack; ++dx) {
      const KeloTest::PageComparison compared =
          KeloTest::ComparePages(Crop(page, left + dx, top + dy, width, height), shown);
      if (best.compared == 0 || compared.differing < best.differing) best = compared;
    }
  EXPECT_TRUE(best.Matches()) << best.Describe();
  EXPECT_GT(best.referenceInk, 0u);
}

// The text fields of form-text-js-qdf.pdf as qpdf reports them, by name.
std::map<std::string, Math::Rectangle> TextFieldRects(const std::filesystem::path& pdf) {
  std::map<std::string, Math::Rectangle> rects;
  const auto listed = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", "--json-key=qpdf", pdf.string()});
  const KeloTest::Json report = KeloTest::Json::parse(listed.output, nullptr, false);
  const KeloTest::Json& objects = report["qpdf"][1];
  for (const auto& field : report["acroform"]["fields"]) {
    if (field.value("fieldtype", "") != "/Tx") continue;
    const KeloTest::Json& rect = objects["obj:" + field["annotation"]["object"].get<std::string>()]["value"]["/Rect"];
    if (rect.size() != 4) continue;
    rects[field.value("fullname", "")] =
        Math::Rectangle(rect[0].get<float>(), rect[3].get<float>(), rect[2].get<float>(), rect[1].get<float>());
  }
  return rects;
}

// The same run by a program started as the desktop starts it, on a copy in a folder named beyond
// ASCII; then the edit tool, picked on the ribbon, copies the field and pastes it beside the Reset
// button. Where the page and the ribbon's commands lie is found on the screen.
TEST(TextFieldXvfbOracleTest, AStartedProgramFillsTheFieldThenCopiesAndPastesIt) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftk");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("setxkbmap");
  const auto sample = KeloTest::SamplePath("form-text-js-qdf.pdf");  // one page, 432 × 324
  KELO_REQUIRE_FILE(sample);
  XdotoolDriver::ProgramHome home;
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1260, 990}, false, false}));
  const auto form = home.scratch / "Документы" / "Café.pdf";
  std::filesystem::create_directories(form.parent_path());
  std::filesystem::copy_file(sample, form);
  std::filesystem::permissions(form, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  Platform::ProgramResult result;
  XdotoolDriver::ProgramThread program = XdotoolDriver::Start(result, {form.string()});
  const std::string frame = XdotoolDriver::WaitForFrame("^Kelo PDF 5 - .");
  ASSERT_FALSE(frame.empty()) << "no frame showing the document";
  EXPECT_TRUE(XdotoolDriver::Focus(frame));
  const XdotoolDriver::Rect g = XdotoolDriver::GeometryOf(frame);
  const XdotoolDriver::Rect band{g.x, g.y + 200, g.width, g.height - 260};
  // The whole page in the view, as the Fit Page command on the ribbon shows it.
  const auto fitPage = XdotoolDriver::FindCommand(XdotoolDriver::RibbonOf(g), CommandId::kFitPage);
  ASSERT_TRUE(fitPage) << "the ribbon shows no Fit Page command";
  const KeloTest::PageImage unfitted = XdotoolDriver::Settled(band);
  XdotoolDriver::ClickAt(*fitPage);
  XdotoolDriver::WaitFor([&] { return !XdotoolDriver::Alike(XdotoolDriver::Grab(band), unfitted); }, 5s);
  const auto page = XdotoolDriver::FindPage(band, form, 1, 432, 10, 320, home.scratch.Path());
  ASSERT_TRUE(page) << "the page was not found on the screen";
  {
    // As above, the letter needs a layout that has it; the keys after it read alike in both.
    const XdotoolDriver::KeyboardLayout albanian("al");
    XdotoolDriver::ClickAt(page->ToScreen((kPinRect.left + kPinRect.right) / 2, (kPinRect.top + kPinRect.bottom) / 2));
    Xdo({"type", "--delay", "50", "Zo\xC3\xAB 42"});
    Xdo({"key", "Tab"});
    Xdo({"key", "ctrl+s"});
    EXPECT_TRUE(
        XdotoolDriver::WaitFor([&] { return FormFillTest::PdftkValue(form, "txtPINNum") == "Zo\xC3\xAB 42"; }, 20s))
        << "txtPINNum: " << FormFillTest::PdftkValue(form, "txtPINNum");
  }

  // Inside the Rect the window shows what pdftoppm draws of the saved page at the placed size.
  const auto [fieldLeft, fieldTop] = page->ToScreen(kPinRect.left, kPinRect.top);
  const auto [fieldRight, fieldBottom] = page->ToScreen(kPinRect.right, kPinRect.bottom);
  const int width = fieldRight - fieldLeft, height = fieldBottom - fieldTop;
  ASSERT_GT(width, 10);
  const KeloTest::PageImage shown = XdotoolDriver::Settled({fieldLeft, fieldTop, width, height});
  const auto drawn = home.scratch / "saved";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-singlefile", "-png", "-scale-to-x",
                                             std::to_string(static_cast<int>(std::lround(432 * page->scale))),
                                             "-scale-to-y", "-1", form.string(), drawn.string()})
                  .Succeeded());
  const KeloTest::PageImage saved = KeloTest::LoadPageImage(drawn.string() + ".png");
  KeloTest::PageComparison best;
  for (int dy = -kSlack; dy <= kSlack; ++dy)
    for (int dx = -kSlack; dx <= kSlack; ++dx) {
      const int x = fieldLeft - page->left + dx, y = fieldTop - page->top + dy;
      if (x < 0 || y < 0 || x + width > saved.width || y + height > saved.height) continue;
      const KeloTest::PageComparison compared = KeloTest::ComparePages(Crop(saved, x, y, width, height), shown);
      if (best.compared == 0 || compared.differing < best.differing) best = compared;
    }
  EXPECT_TRUE(best.Matches()) << best.Describe();
  EXPECT_GT(best.referenceInk, 0u);

  // The edit tool from the ribbon; the field selected, copied, and pasted where the pointer is.
  const XdotoolDriver::Rect ribbon = XdotoolDriver::RibbonOf(g);
  const auto edit = XdotoolDriver::FindCommand(ribbon, CommandId::kEditMode);
  ASSERT_TRUE(edit) << "the ribbon shows no Edit command";
  XdotoolDriver::ClickAt(*edit);
  XdotoolDriver::ClickAt(page->ToScreen((kPinRect.left + kPinRect.right) / 2, (kPinRect.top + kPinRect.bottom) / 2));
  Xdo({"key", "ctrl+c"});
  XdotoolDriver::ClickAt(page->ToScreen(300, 25));
  Xdo({"key", "ctrl+v"});
  Xdo({"key", "ctrl+s"});
  std::map<std::string, Math::Rectangle> fields;
  EXPECT_TRUE(XdotoolDriver::WaitFor(
      [&] {
        fields = TextFieldRects(form);
        return fields.size() == 5;
      },
      20s))
      << fields.size() << " text fields";
  const std::set<std::string> before{"txtHashStr", "txtPINNum", "txtdeclPINId", "txtdeclRePINId"};
  for (const auto& [name, rect] : fields) {
    if (before.count(name)) continue;
    SCOPED_TRACE(name);
    EXPECT_NEAR(rect.GetWidth(), kPinRect.GetWidth(), 0.01);
    EXPECT_NEAR(std::fabs(rect.GetHeight()), std::fabs(kPinRect.GetHeight()), 0.01);
  }
  XdotoolDriver::EndSession(frame, program, result);
}

}  // namespace
}  // namespace text_field_xvfb_test
