// Soft masks drawn under elements: where the mask lies on the target (a group partly off the
// left edge, larger than the target, entirely outside), alpha and luminosity masks with their
// backdrop and transfer function, one rendering per zoom shared by the elements under it, each
// use keeping its own matrix, and what is written back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/functions/function.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/xobjects/soft_mask.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"

namespace Core {
namespace soft_mask_test {
namespace {

// Draws a red rectangle through a soft mask onto a small white bitmap and judges the result by the
// green channel of single pixels. A group form and a mask are built in code, the mask is tied to a
// matrix through InForce, and what that returns travels in the extras of the rectangle's graphics
// state until Draw uses it. Where the mask lets paint through, green falls from 255 towards 0. The
// render count shows how often the group itself was drawn. The last test leaves drawing aside and
// checks Save and Load on the mask's dictionary.
constexpr int kSize = 100;

// A group form whose content is one rectangle in the colour and alpha given.
std::shared_ptr<XObjectForm> Group(const Math::Rectangle& box, const Math::Rectangle& painted,
                                   std::shared_ptr<Color> colour = Color::CreateGray(0), float alpha = 1) {
  auto form = std::make_shared<XObjectForm>();
  // The box and the painted rectangle are separate, so a case can leave part of the group empty: a
  // box of 0 to 100 with a square of 20 to 40 has unpainted group all round the square.
  form->SetFormBBox(box);
  GraphicsStateParams params;
  // The default black is enough for an alpha mask, which looks at coverage alone. In a luminosity
  // mask black counts as 0 and hides what lies under it.
  params.fillColor = std::move(colour);
  params.fillAlpha = alpha;
  auto rectangle = std::make_unique<VectorImage>(params);
  rectangle->AppendRectangle(painted);
  rectangle->SetPaintKind(EPK_Fill);
  auto content = std::make_shared<PageElementSequence>();
  content->Append(std::move(rectangle));
  form->SetContent(content);
  return form;
}

// A canvas is in the painting state from construction on, and fills add up on it. A check that
// must not see earlier red needs a new canvas.
struct Canvas {
  Canvas() {
    bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(kSize, kSize), Graphics::PixelFormat::PARGB32,
                                                96.0f, 96.0f);
    target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    // Opaque white puts green at 255 before any fill, which the thresholds in the tests rely on.
    target->Clear(0xFFFFFFFFu);
  }
  // Fills the whole target red under the mask in force.
  void Fill(std::shared_ptr<SoftMaskServices> mask) {
    GraphicsStateParams params;
    params.fillColor = Color::CreateRGB(1, 0, 0);
    params.EditExtras().softMask = std::move(mask);
    VectorImage rectangle(params);
    rectangle.AppendRectangle(0, 0, kSize, kSize);
    rectangle.SetPaintKind(EPK_Fill);
    const bool cancel = false;
    rectangle.Draw(DrawContext(target), cancel);
  }
  // The green channel at a pixel: 255 where nothing was painted, 0 under full red.
  int Green(int x, int y) {
    // Painting is closed before the bitmap is read and opened again afterwards, so Fill and Green
    // can follow each other in any order.
    target->EndPaint();
    const auto image = KeloTest::ToPageImage(bitmap);
    target->BeginPaint();
    // Pixels are stored row by row, so (30, 30) in an image 100 wide is entry 3030. Shifting by 8
    // brings green to the low byte.
    return static_cast<int>((image.pixels[static_cast<std::size_t>(y * image.width + x)] >> 8) & 0xFF);
  }
  // Shared with the render target, which is how Green finds here what Fill drew.
  std::shared_ptr<Graphics::Bitmap> bitmap;
  std::shared_ptr<Graphics::BitmapRenderTarget> target;
};

// Without a backdrop argument the mask gets a null one, and no transfer function is set; a test
// that wants one adds it before calling InForce.
std::shared_ptr<SoftMask> Mask(bool luminosity, std::shared_ptr<XObject> group, std::shared_ptr<Color> backdrop = {}) {
  auto mask = std::make_shared<SoftMask>();
  mask->SetLuminosity(luminosity);
  mask->SetGroup(std::move(group));
  mask->SetBackdrop(std::move(backdrop));
  return mask;
}

struct PlacementCase {
  const char* name;
  // A function rather than a finished mask, so each case builds its own when the loop reaches it.
  std::function<std::shared_ptr<SoftMask>()> mask;
  // Pixels and whether each is painted.
  std::vector<std::tuple<int, int, bool>> pixels;
};

TEST(SoftMaskTest, MasksWhereTheGroupPaints) {
  const PlacementCase cases[] = {
      {"alpha mask of a square, no backdrop: only the square shows",
       [] { return Mask(false, Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(20, 40, 40, 20))); },
       {{30, 30, true}, {10, 10, false}, {60, 60, false}}},
      {"group partly left of the target",
       [] { return Mask(false, Group(Math::Rectangle(-30, 40, 30, 0), Math::Rectangle(-30, 40, 30, 0))); },
       {{0, 10, true}, {28, 10, true}, {33, 10, false}, {10, 60, false}}},
      {"group larger than the target",
       [] { return Mask(false, Group(Math::Rectangle(-50, 150, 150, -50), Math::Rectangle(-50, 150, 150, -50))); },
       {{0, 0, true}, {50, 50, true}, {99, 99, true}}},
      {"group entirely outside: the empty mask hides everything",
       [] { return Mask(false, Group(Math::Rectangle(200, 240, 240, 200), Math::Rectangle(200, 240, 240, 200))); },
       {{0, 0, false}, {50, 50, false}}},
      {"luminosity over a white backdrop: a black square masks out",
       [] {
         // The backdrop has luminosity 1 and the black square 0, so the result is the reverse of
         // the alpha case with the same square.
         return Mask(true, Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(20, 40, 40, 20)),
                     Color::CreateGray(1));
       },
       {{30, 30, false}, {10, 10, true}, {60, 60, true}}},
      {"luminosity over a white backdrop, group entirely outside: the backdrop lets everything through",
       [] {
         // Same place as the alpha case outside the target, opposite result: with nothing of the
         // group in view, the white backdrop alone decides.
         return Mask(true, Group(Math::Rectangle(200, 240, 240, 200), Math::Rectangle(200, 240, 240, 200)),
                     Color::CreateGray(1));
       },
       {{0, 0, true}, {50, 50, true}}},
      {"luminosity without backdrop: only what the group paints light shows",
       [] {
         // The square has to be light here. With no backdrop the unpainted part counts as black,
         // and the default black square could not be told from it.
         return Mask(true,
                     Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(20, 40, 40, 20), Color::CreateGray(1)));
       },
       {{30, 30, true}, {10, 10, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    canvas.Fill(c.mask()->InForce(Math::Matrix()));
    for (const auto& [x, y, painted] : c.pixels) {
      // Below 40 counts as painted. A half masked pixel, near 128, therefore reads as not painted.
      EXPECT_EQ(canvas.Green(x, y) < 40, painted) << x << "," << y << ": " << canvas.Green(x, y);
    }
  }
}

TEST(SoftMaskTest, AlphaOfTheGroupAndTheTransferFunctionGradeTheMask) {
  Canvas half;
  half.Fill(
      Mask(false, Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(0, 100, 100, 0), Color::CreateGray(0), 0.5f))
          ->InForce(Math::Matrix()));
  // Red at half strength over white leaves green at 255 * (1 - 0.5) = 127.5; the tolerance of 6
  // absorbs rounding.
  EXPECT_NEAR(half.Green(50, 50), 128, 6);

  // An exponential function giving C0 + x^N * (C1 - C0), here 1 - x: the white backdrop goes from
  // 1 to 0 and the black square from 0 to 1.
  PDFObjectDictionary inverting;
  inverting.Set("FunctionType", std::make_unique<PDFObjectInt>(2));
  auto domain = std::make_unique<PDFObjectArray>();
  domain->Add(std::make_unique<PDFObjectInt>(0));
  domain->Add(std::make_unique<PDFObjectInt>(1));
  inverting.Set("Domain", std::move(domain));
  auto c0 = std::make_unique<PDFObjectArray>();
  c0->Add(std::make_unique<PDFObjectInt>(1));
  inverting.Set("C0", std::move(c0));
  auto c1 = std::make_unique<PDFObjectArray>();
  c1->Add(std::make_unique<PDFObjectInt>(0));
  inverting.Set("C1", std::move(c1));
  inverting.Set("N", std::make_unique<PDFObjectInt>(1));
  auto mask = Mask(true, Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(20, 40, 40, 20)), Color::CreateGray(1));
  mask->SetTransfer(Function::Create(&inverting, nullptr));
  // Without a transfer function the mask would not be inverted and the pixel checks below would
  // mean nothing, so the test stops here.
  ASSERT_TRUE(mask->GetTransfer());
  Canvas inverted;
  inverted.Fill(mask->InForce(Math::Matrix()));
  EXPECT_LT(inverted.Green(30, 30), 40) << "the black square shows through the inverted mask";
  EXPECT_GT(inverted.Green(10, 10), 215);
}

TEST(SoftMaskTest, UsesShareRenderingsPerZoomButKeepTheirOwnMatrices) {
  auto mask = Mask(false, Group(Math::Rectangle(0, 20, 20, 0), Math::Rectangle(0, 20, 20, 0)));
  const auto here = mask->InForce(Math::Matrix());
  // Moves the 20 by 20 square to 50 to 70 on both axes, clear of the first use.
  const auto moved = mask->InForce(Math::Matrix(1, 0, 0, 1, 50, 50));
  Canvas canvas;
  canvas.Fill(here);
  canvas.Fill(here);
  EXPECT_EQ(mask->GetRenderCount(), 1u) << "the same element drawn twice renders the group once";
  // The first canvas is already red at (10, 10), which would hide a failure of the second use of
  // `here`.
  Canvas other;
  other.Fill(moved);
  // Drawn after `moved`, so a matrix kept in the shared mask instead of in each use would show up
  // at (10, 10). Both fills together may add just one rendering.
  other.Fill(here);
  EXPECT_EQ(mask->GetRenderCount(), 2u);
  EXPECT_LT(other.Green(10, 10), 40) << "the first use still masks at its own place";
  EXPECT_LT(other.Green(60, 60), 40);
  // Right of the first square, which ends at 20, and above the second, which starts at 50.
  EXPECT_GT(other.Green(40, 10), 215);
}

TEST(SoftMaskTest, AGroupThatUsesItsOwnMaskEnds) {
  auto group = Group(Math::Rectangle(0, 100, 100, 0), Math::Rectangle(0, 100, 100, 0));
  auto mask = Mask(false, group);
  // The group's rectangle is drawn under the very mask it makes.
  auto element = std::make_unique<VectorImage>(GraphicsStateParams());
  // The mask already holds the group, so giving the group this element afterwards closes the loop.
  element->EditParams().EditExtras().softMask = mask->InForce(Math::Matrix());
  element->AppendRectangle(0, 0, 100, 100);
  element->SetPaintKind(EPK_Fill);
  auto content = std::make_shared<PageElementSequence>();
  content->Append(std::move(element));
  group->SetContent(content);
  Canvas canvas;
  canvas.Fill(mask->InForce(Math::Matrix()));
  // The inner use fails and its rectangle is drawn unmasked into the one rendering.
  EXPECT_EQ(mask->GetRenderCount(), 1u);
  EXPECT_LT(canvas.Green(50, 50), 40);
  // Cuts the loop of group, content, element and mask, so shared ownership cannot keep them alive
  // after the test. The checks above are EXPECT and not ASSERT, so this line is reached even when
  // they fail.
  group->SetContent(nullptr);
}

TEST(SoftMaskTest, LoadsAndSavesTheMaskDictionary) {
  SoftMask empty;
  EXPECT_EQ(empty.Save(nullptr), nullptr) << "no group, nothing to write";
  PDFObjectDictionary identity;
  identity.Set("S", std::make_unique<PDFObjectName>("Luminosity"));
  identity.Set("TR", std::make_unique<PDFObjectName>("Identity"));
  auto backdrop = std::make_unique<PDFObjectArray>();
  for (int i = 0; i < 3; ++i) backdrop->Add(std::make_unique<PDFObjectReal>(0.5f));
  identity.Set("BC", std::move(backdrop));
  SoftMask loaded;
  // Every entry is a direct object, so no repository is needed to resolve references.
  loaded.Load(&identity, nullptr);
  EXPECT_TRUE(loaded.IsLuminosity());
  // The name Identity means no change, and it loads as no transfer function at all.
  EXPECT_EQ(loaded.GetTransfer(), nullptr);
  ASSERT_TRUE(loaded.GetBackdrop());
  // Three components are read as red, green and blue. 0.5 * 255 = 127.5 is cut to 127, which is
  // 0x7F, and the mask drops the alpha byte.
  EXPECT_EQ(loaded.GetBackdrop()->GetRGB(0) & 0xFFFFFFu, 0x7F7F7Fu);
  // The dictionary has no group entry, and loading accepts that and leaves the group null.
  EXPECT_EQ(loaded.GetGroup(), nullptr);
}

}  // namespace
}  // namespace soft_mask_test
}  // namespace Core
