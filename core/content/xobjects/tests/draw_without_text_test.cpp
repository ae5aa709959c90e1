// Drawing with text left out (DrawContext::SetDrawText(false)), as the conversions draw the
// picture of a form whose text they write as text: the form's fills and a nested form's fills are
// painted, no text object of either is, on the output path and on the screen path (whose cached
// rendering of the form holds its text); with text on, the same drawing paints the text.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/content/elements/draw_context.h"
#include "core/content/xobjects/tests/text_pages.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"

namespace Core::XObjectTest {
namespace draw_without_text_test {
namespace {

struct Counts {
  int grey = 0;  // the fills (0.8 g)
  int black = 0;  // the text's glyph boxes (0 g)
};

Counts Draw(const PageElementSequence& page, bool screen, bool text) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(200, 200), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  DrawContext context(target);
  context.SetScreen(screen);
  context.SetDrawText(text);
  const bool cancel = false;
  const_cast<PageElementSequence&>(page).Draw(context, cancel);
  target->EndPaint();
  Counts counts;
  for (const std::uint32_t pixel : KeloTest::ToPageImage(bitmap).pixels) {
    const int level = static_cast<int>(pixel & 0xFF);
    if (level < 60) ++counts.black;
    if (level > 190 && level < 220) ++counts.grey;
  }
  return counts;
}

TEST(DrawWithoutTextTest, FormsPaintTheirFillsButNotTheirTextOnEveryPath) {
  TextPages pages;
  const auto inner = TextPages::Form(pages.Parse("0.8 g 0 0 40 20 re f 0 g BT /F1 10 Tf 2 25 Td (cd) Tj ET"));
  inner->SetFormBBox(Math::Rectangle(0, 0, 40, 40));
  std::shared_ptr<PageElementSequence> outer = pages.Parse("0.8 g 0 0 60 20 re f 0 g BT /F1 10 Tf 0 30 Td (ab) Tj ET");
  TextPages::Draw(*outer, inner, Math::Matrix(1, 0, 0, 1, 80, 0));
  const auto figure = TextPages::Form(outer);
  figure->SetFormBBox(Math::Rectangle(0, 0, 120, 45));
  PageElementSequence page;
  TextPages::Draw(page, figure, Math::Matrix(2, 0, 0, 2, 10, 10));

  for (const bool screen : {false, true}) {
    SCOPED_TRACE(screen ? "screen" : "output");
    const Counts with = Draw(page, screen, true);
    const Counts without = Draw(page, screen, false);
    EXPECT_GT(with.black, 100) << "both forms' text is drawn";
    EXPECT_EQ(without.black, 0);
    EXPECT_GT(without.grey, 2 * (60 * 20 + 40 * 20)) << "both forms' fills are drawn";
    EXPECT_EQ(without.grey, with.grey);
  }
  // A drawing with text after one without it (the screen path keeps a rendering) has the text.
  EXPECT_GT(Draw(page, true, true).black, 100);
}

}  // namespace
}  // namespace draw_without_text_test
}  // namespace Core::XObjectTest
