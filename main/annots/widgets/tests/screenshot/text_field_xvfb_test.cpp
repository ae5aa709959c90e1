// A text field of a real form filled on the virtual X server: xdotool clicks the field, types a
// text with a non-ASCII letter, presses Tab and Ctrl+S; pdftk reads the value back, and the field
// on the screen is the field pdftoppm draws from the saved page. Runs only under scripts/screenshot
// (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/text_conversion.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/controller/document_view_binding.h"
#include "platform/child_process.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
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

// The server's keyboard layout for the life of the object, the US one again after.
class Xkb {
 public:
  explicit Xkb(const std::string& layout) { Set(layout); }
  ~Xkb() { Set("us"); }
  Xkb(const Xkb&) = delete;
  Xkb& operator=(const Xkb&) = delete;

 private:
  static void Set(const std::string& layout) {
    if (const auto program = Platform::FindProgram("setxkbmap")) Platform::RunProgram(*program, {"-layout", layout});
  }
};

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
    const Xkb albanian("al");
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

}  // namespace
}  // namespace text_field_xvfb_test
