// The clipping tool in a real view: clips drawn with the band over an image, selected, moved and
// deleted; a clip that two drawings share is copied before it is edited. Saved copies are read back
// with mutool.

#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "main/tools/edit/clipping_mng.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace clipping_oracle_test {
namespace {

using ContentViewTest::ContentView;

std::size_t ClipCount(Core::PageElement* element) {
  const auto& clipping = static_cast<Core::GraphicsObject*>(element)->GetParams().clipping;
  return clipping ? clipping->GetCount() : 0;
}

Math::Rectangle ClipBox(Core::PageElement* element, std::size_t index) {
  Math::Rectangle box =
      static_cast<Core::GraphicsObject*>(element)->GetParams().clipping->GetClip(index)->GetBoundingBox();
  box.Normalize();
  return box;
}

void PressDelete(ContentView& s) {
  Platform::Ui::InputEvent event;
  event.kind = Platform::Ui::InputKind::KeyDown;
  event.virtualKey = Platform::Ui::VirtualKey::Delete;
  s.view->OnInput(event);
}

// The page x of the first point of every clip path that mutool trace shows, in drawing order (the
// path's own point under the path's transform).
std::vector<double> TracedClipLefts(const std::filesystem::path& pdf) {
  const auto traced = KeloTest::RunTool("mutool", {"trace", pdf.string()});
  std::vector<double> lefts;
  const std::regex clip("<clip_path[^>]*transform=\"([^\"]+)\"[^>]*>\\s*<moveto x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"");
  for (auto it = std::sregex_iterator(traced.output.begin(), traced.output.end(), clip); it != std::sregex_iterator();
       ++it) {
    std::istringstream in((*it)[1].str());
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    in >> a >> b >> c >> d >> e >> f;
    lefts.push_back(a * std::stod((*it)[2]) + c * std::stod((*it)[3]) + e);
  }
  return lefts;
}

TEST(ClippingOracleTest, BandsAddClipsOnlyOverThePageAndPressesSelectTheFirstClipThere) {
  const auto sample = KeloTest::SamplePath("fpdf-images-smask.pdf");
  KELO_REQUIRE_FILE(sample);
  ContentView s(sample);
  ASSERT_TRUE(s.loaded);
  Core::PageElement* image = s.Elements(Core::EPEK_RasterImage)[0];
  const Math::MatrixElements m = static_cast<Core::GraphicsObject*>(image)->GetParams().matrix.GetElements();
  s.Click(m.e + m.a / 2, m.f + m.d / 2);
  s.view->SetTool(View::DocumentView::kClipping);
  ASSERT_EQ(s.tools->GetClipping().GetTarget(), image);
  Core::ActionHistory& history = s.document.GetActionHistory();

  // A band one pixel wide, and one in the margin left of the page: no clip.
  const Math::IntegerPoint corner = s.At(m.e + 10, m.f + m.d - 10);
  s.DragPixels(corner, Math::IntegerPoint{corner.x + 1, corner.y + 30});
  const Math::IntegerPoint pageLeft = s.At(0, 800);
  s.DragPixels(Math::IntegerPoint{pageLeft.x - 40, pageLeft.y}, Math::IntegerPoint{pageLeft.x - 10, pageLeft.y + 30});
  EXPECT_EQ(ClipCount(image), 0u);
  EXPECT_EQ(history.GetLast(), -1);
  // Delete with no clip selected does nothing.
  PressDelete(s);
  EXPECT_EQ(history.GetLast(), -1);

  // Two overlapping bands: two clips, each one undo step, the last one selected.
  s.DragPixels(corner, Math::IntegerPoint{corner.x + 40, corner.y + 30});
  // (The second begins outside the first: a press on a clip selects it.)
  s.DragPixels(Math::IntegerPoint{corner.x + 60, corner.y + 45}, Math::IntegerPoint{corner.x + 20, corner.y + 15});
  ASSERT_EQ(ClipCount(image), 2u);
  EXPECT_EQ(history.GetLast(), 1);
  const auto& clipping = static_cast<Core::GraphicsObject*>(image)->GetParams().clipping;
  ASSERT_NE(s.tools->GetClipping().GetTransformer(), nullptr);
  EXPECT_EQ(s.tools->GetClipping().GetTransformer()->GetClip(), clipping->GetClip(1));
  const Math::Rectangle first = ClipBox(image, 0);
  EXPECT_NEAR(first.left, s.PagePoint(corner).x, 0.6);
  // With no clip selected (the tool entered again), a press where both lie selects the first of
  // the list.
  s.view->SetTool(View::DocumentView::kEdit);
  s.view->SetTool(View::DocumentView::kClipping);
  EXPECT_EQ(s.tools->GetClipping().GetTransformer(), nullptr);
  const Math::Point both = s.PagePoint(Math::IntegerPoint{corner.x + 30, corner.y + 25});
  s.Click(both.x, both.y);
  ASSERT_NE(s.tools->GetClipping().GetTransformer(), nullptr);
  EXPECT_EQ(s.tools->GetClipping().GetTransformer()->GetClip(), clipping->GetClip(0));
  // Delete takes the selected clip away as one step; undo brings it back.
  PressDelete(s);
  EXPECT_EQ(ClipCount(image), 1u);
  EXPECT_EQ(history.GetLast(), 2);
  history.Undo(&s.document);
  EXPECT_EQ(ClipCount(image), 2u);
  const Math::Rectangle second = ClipBox(image, 0).left == first.left ? ClipBox(image, 1) : ClipBox(image, 0);
  // Leaving the clipping tool selects the image again.
  s.view->SetTool(View::DocumentView::kEdit);
  EXPECT_EQ(s.tools->GetSelectedElement(), image);

  // (The save reads the page again: its elements are new.)
  const auto saved = s.Save("clipped.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto lefts = TracedClipLefts(saved);
  ASSERT_GE(lefts.size(), 2u);
  // Both clips are written (the undone removal put the first one back at the list's end); a clip's
  // box holds half a unit around its path.
  for (const double left : {first.left, second.left})
    EXPECT_TRUE(std::any_of(lefts.begin(), lefts.end(), [&](double x) { return std::fabs(x - (left + 0.5)) < 0.01; }))
        << left;
}

TEST(ClippingOracleTest, AClipTwoDrawingsShareIsCopiedBeforeItMoves) {
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(
      scratch.Path() / "shared.pdf",
      "q 100 100 300 300 re W n 0 0 1 rg 150 150 100 100 re f 1 0 0 rg 300 300 100 100 re f Q\n");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  const auto drawings = s.Elements(Core::EPEK_VectorImage);
  ASSERT_EQ(drawings.size(), 2u);
  ASSERT_EQ(ClipCount(drawings[0]), 1u);
  const Math::Rectangle before = ClipBox(drawings[0], 0);
  s.Click(200, 200);
  s.view->SetTool(View::DocumentView::kClipping);
  ASSERT_EQ(s.tools->GetClipping().GetTarget(), drawings[0]);
  // The clip dragged 40 pixels right: only the first drawing's clip moves.
  s.Drag(120, 380, 40, 0);
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);
  const float dx = 40 / s.PixelsPerUnit();
  EXPECT_NEAR(ClipBox(drawings[0], 0).left, before.left + dx, 0.01);
  EXPECT_NEAR(ClipBox(drawings[1], 0).left, before.left, 0.01);
  const auto saved = s.Save("moved.pdf");
  const auto lefts = TracedClipLefts(saved);
  ASSERT_EQ(lefts.size(), 2u);
  EXPECT_NEAR(lefts[0], 100 + dx, 0.01);
  EXPECT_NEAR(lefts[1], 100, 0.01);
}

TEST(ClippingOracleTest, UndoingACopiedClipsMoveGivesBothDrawingsTheSharedClipAgain) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(
      scratch.Path() / "shared.pdf",
      "q 100 100 300 300 re W n 0 0 1 rg 150 150 100 100 re f 1 0 0 rg 300 300 100 100 re f Q\n");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  const auto drawings = s.Elements(Core::EPEK_VectorImage);
  ASSERT_EQ(drawings.size(), 2u);
  const auto& shared = static_cast<Core::GraphicsObject*>(drawings[0])->GetParams().clipping;
  const auto original = shared;
  s.Click(200, 200);
  s.view->SetTool(View::DocumentView::kClipping);
  s.Drag(120, 380, 40, 0);
  EXPECT_NE(static_cast<Core::GraphicsObject*>(drawings[0])->GetParams().clipping, original);
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(static_cast<Core::GraphicsObject*>(drawings[0])->GetParams().clipping, original);
  EXPECT_EQ(static_cast<Core::GraphicsObject*>(drawings[1])->GetParams().clipping, original);
}

}  // namespace
}  // namespace clipping_oracle_test
