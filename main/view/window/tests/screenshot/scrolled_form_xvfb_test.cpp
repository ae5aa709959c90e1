// A Letter form at 100 % scrolled by the wheel under a reparenting window manager: after every
// turn each field shows where its page now lies (the box on the screen matches pdftoppm's drawing
// of the field), and a click on the box drawn gives that field the focus. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/window_manager.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/document/controller/document_view_binding.h"
#include "main/view/window/tests/letter_form_fixture.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace scrolled_form_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

// The fields of make_letter_form_fixture.py: 220 x 24 at x = 200, by their bottoms.
struct Field {
  const char* name;
  Math::Rectangle rect;
};
const Field kFields[] = {
    {"name", {200, 744, 420, 720}},  {"street", {200, 624, 420, 600}}, {"city", {200, 504, 420, 480}},
    {"phone", {200, 384, 420, 360}}, {"email", {200, 264, 420, 240}},  {"notes", {200, 144, 420, 120}},
};
constexpr float kPageHeight = 792;
constexpr int kSlack = 2;
constexpr float kEdge = 40;

KeloTest::PageImage Crop(const KeloTest::PageImage& image, int x, int y, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      const bool inside = row >= 0 && row < image.height && column >= 0 && column < image.width;
      part.pixels.push_back(inside ? image.pixels[static_cast<std::size_t>(row * image.width + column)] : 0xFFFFFFFFu);
    }
  return part;
}

TEST(ScrolledFormXvfbOracleTest, FieldsFollowThePageAsTheWheelTurnsAndTakeClicksWhereTheyShow) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("openbox");
  const XdotoolDriver::WindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox did not take the screen";
  XdotoolDriver::ProgramHome home;
  const auto form = home.scratch / "Формуляр.pdf";
  const Platform::ProgramResult made = KeloTest::MakeLetterForm(form);
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";

  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(form));
  Documents::DocumentViewBinding* binding = program.binding;
  binding->SetZoomFactor(100);
  binding->GoToPage(1);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
  auto& widgets = *binding->GetAnnotationManagers().widget;

  // pdftoppm's page at the view's scale.
  const Math::Point origin = view.PageToView(0, Math::Point(0, kPageHeight), true);
  const Math::Point far = view.PageToView(0, Math::Point(100, kPageHeight - 100), true);
  const float scale = (far.x - origin.x) / 100.0f;
  ASSERT_GT(scale, 0.5f);
  const auto drawn = home.scratch / "drawn";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", std::to_string(72.0f * scale), "-singlefile", "-png", form.string(),
                                             drawn.string()})
                  .Succeeded());
  const KeloTest::PageImage page = KeloTest::LoadPageImage(drawn.string() + ".png");
  ASSERT_GT(page.width, 0);

  const Math::Point client = view.GetClientSize();
  const Math::IntegerPoint middle =
      Platform::Ui::ClientToScreen(view.GetWindow(), {static_cast<int>(client.x / 2), static_cast<int>(client.y / 2)});
  // Notches down (button 5) and up (button 4): 1 and 3 each way, the page moving every time.
  const struct {
    int notches;
    const char* button;
  } turns[] = {{1, "5"}, {3, "5"}, {1, "4"}, {3, "4"}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(std::to_string(turn.notches) + (std::string(turn.button) == "5" ? " down" : " up"));
    Xdo({"mousemove", std::to_string(middle.x), std::to_string(middle.y)});
    const int before = view.GetPageManager().GetLayoutState().GetScrollY();
    Xdo({"click", "--repeat", std::to_string(turn.notches), "--delay", "80", turn.button});
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.GetPageManager().GetLayoutState().GetScrollY() != before; }, 10s))
        << "the wheel did not scroll";
    ASSERT_TRUE(InProcessProgram::PagesShown(view));

    int checked = 0;
    const Field* clickable = nullptr;
    for (const Field& field : kFields) {
      const Math::Point topLeft = view.PageToView(0, Math::Point(field.rect.left, field.rect.top), true);
      const Math::Point bottomRight = view.PageToView(0, Math::Point(field.rect.right, field.rect.bottom), true);
      // Fields wholly inside the view, clear of its edges and the rulers along them.
      if (topLeft.y < kEdge || bottomRight.y > client.y - kEdge) continue;
      SCOPED_TRACE(field.name);
      ++checked;
      if (!clickable) clickable = &field;
      const int width = static_cast<int>(std::lround(bottomRight.x - topLeft.x));
      const int height = static_cast<int>(std::lround(bottomRight.y - topLeft.y));
      const Math::IntegerPoint corner = Platform::Ui::ClientToScreen(
          view.GetWindow(), {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y))});
      // A grab of the root window: what the screen shows there, frames and all.
      const KeloTest::PageImage shown = XdotoolDriver::Settled({corner.x, corner.y, width, height});
      const int left = static_cast<int>(std::lround(field.rect.left * scale));
      const int top = static_cast<int>(std::lround((kPageHeight - field.rect.top) * scale));
      KeloTest::PageComparison best;
      for (int dy = -kSlack; dy <= kSlack; ++dy)
        for (int dx = -kSlack; dx <= kSlack; ++dx) {
          const KeloTest::PageComparison compared =
              KeloTest::ComparePages(Crop(page, left + dx, top + dy, width, height), shown);
          if (best.compared == 0 || compared.differing < best.differing) best = compared;
        }
      // The two draw the field's text with their own hinting and sub-pixel placement: nine tenths of
      // each one's ink lies within a pixel of the other's. A box left where the page was lacks it all.
      EXPECT_GT(best.referenceInk, 100u);
      EXPECT_LE(best.referenceInkMissing * 10, best.referenceInk) << best.Describe();
      EXPECT_LE(best.candidateInkMissing * 10, best.candidateInk) << best.Describe();
    }
    ASSERT_GT(checked, 0) << "no field in view";
    // A click on the middle of a box drawn focuses its field.
    const Math::IntegerPoint at =
        Platform::Ui::ClientToScreen(view.GetWindow(), FormFillTest::Middle(view, clickable->rect));
    Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y)});
    KeloTest::ProcessEvents();
    Xdo({"click", "1"});
    EXPECT_TRUE(KeloTest::WaitUntil(
        [&] { return widgets.GetActive() != nullptr && widgets.GetActive()->GetRect() == clickable->rect; }, 10s))
        << "the click did not focus " << clickable->name
        << "; focused: " << (widgets.GetActive() ? widgets.GetActive()->GetRect().top : -1.0f);
    // A click on the page beside the box (left of it, right of its label) takes the focus away.
    const Math::Point besidePoint =
        view.PageToView(0, Math::Point(170, (clickable->rect.top + clickable->rect.bottom) / 2), true);
    const Math::IntegerPoint beside = Platform::Ui::ClientToScreen(
        view.GetWindow(), {static_cast<int>(std::lround(besidePoint.x)), static_cast<int>(std::lround(besidePoint.y))});
    Xdo({"mousemove", std::to_string(beside.x), std::to_string(beside.y)});
    KeloTest::ProcessEvents();
    Xdo({"click", "1"});
    EXPECT_TRUE(KeloTest::WaitUntil([&] { return widgets.GetActive() == nullptr; }, 10s)) << "the focus stayed";
  }
  program.Close();
}

}  // namespace
}  // namespace scrolled_form_xvfb_test
