// The stored signatures' gallery items: where a preview goes in its item, what a draw paints, and
// that the preview is read once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/document/signatures/signature_manager.h"
#include "main/ribbon/galleries/gallery_item_signature.h"
#include "platform/ui/paint_surface.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace gallery_item_signature_test {
namespace {

namespace fs = std::filesystem;
using Ribbon::GalleryItemSignature;

TEST(GalleryItemSignatureTest, ThePictureFitsTheItemLessItsMarginCentredAcrossItsShorterSide) {
  struct Row {
    const char* what;
    Math::RECT item;
    int width, height;
    Math::RECT target;
  };
  // With a margin of 10, a 200 by 200 item leaves 180 by 180. A 200 by 100 picture scales by 0.9
  // to 180 by 90, so its top is 10 + (180 - 90) / 2 = 55. Half pixels widen the target: in the
  // offset row the edges 117.5 and 162.5 are expected as 117 and 163.
  const Row rows[] = {
      {"wider than tall: the full width, centred vertically", {0, 0, 200, 200}, 200, 100, {10, 55, 190, 145}},
      {"taller than wide: the full height, centred across", {0, 0, 200, 200}, 50, 100, {55, 10, 145, 190}},
      {"square: the whole target", {0, 0, 200, 200}, 30, 30, {10, 10, 190, 190}},
      {"an offset item", {100, 40, 300, 240}, 400, 100, {110, 117, 290, 163}},
      {"a line of one pixel keeps a sliver", {0, 0, 200, 200}, 180, 1, {10, 99, 190, 101}},
  };
  for (const Row& row : rows) {
    const Math::RECT got = GalleryItemSignature::FitPicture(row.item, row.width, row.height);
    EXPECT_TRUE(got == row.target) << row.what << ": " << got.left << "," << got.top << "," << got.right << ","
                                   << got.bottom;
  }
}

// A stored signature whose preview is `width` x `height` of one colour.
fs::path StoreWithPreview(const fs::path& folder, const std::wstring& name, int width, int height, std::uint32_t argb) {
  // The PDF is only a header line; the picture is in a PNG of the same stem beside it.
  fs::create_directories(folder);
  KeloTest::WriteFile(folder / (Platform::ToPath(name).string() + ".pdf"), "%PDF-1.4\n");
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  // The target draws into the shared bitmap, so painting has to end before the bitmap is saved.
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(argb);
  target->EndPaint();
  const fs::path png = folder / (Platform::ToPath(name).string() + ".png");
  bitmap->SaveToFile(Platform::FromPath(png), L"png");
  return png;
}

TEST(GalleryItemSignatureTest, AWidePreviewFillsTheWidthAndIsReadOnce) {
  KeloTest::ScratchFolder scratch;
  // The path is kept so that the preview can be deleted between the two draws.
  const fs::path png = StoreWithPreview(scratch.Path(), L"Wide", 200, 100, 0xFF0000FF);
  auto store = std::make_shared<Documents::SignatureManager>(scratch.Path());
  Platform::Ui::GalleryItems items(CommandId::kSignatureGallery);
  Ribbon::FillSignatureGallery(items, store);
  ASSERT_EQ(items.Count(), 1u);
  EXPECT_EQ(items.At(0)->GetCaption(), L"Wide.pdf");
  EXPECT_EQ(items.At(0)->GetTooltip(), L"Wide.pdf");

  // Each call paints a new surface, so pixels left from the first draw cannot make the second one
  // pass. The preview's target here is {10, 55, 190, 145}: x 11 and 188 lie just inside its sides,
  // while y 30 and 170 lie above and below it. The mask drops alpha and compares colour alone.
  const auto drawn = [&] {
    Platform::Ui::PaintSurface surface;
    surface.Resize(200, 200);
    EXPECT_TRUE(items.At(0)->Draw(surface, {0, 0, 200, 200}, {}));
    // Blue across the target's full width in the middle band; the item's white above and below.
    return std::vector<std::uint32_t>{surface.Pixel(100, 100) & 0xFFFFFF, surface.Pixel(11, 100) & 0xFFFFFF,
                                      surface.Pixel(188, 100) & 0xFFFFFF, surface.Pixel(100, 30) & 0xFFFFFF,
                                      surface.Pixel(100, 170) & 0xFFFFFF};
  };
  const std::vector<std::uint32_t> expected{0x0000FF, 0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF};
  EXPECT_EQ(drawn(), expected);
  // The second draw does not read the file again.
  fs::remove(png);
  // With the PNG gone, the same pixels can come only from what the item or its store kept in
  // memory.
  EXPECT_EQ(drawn(), expected);
}

// Two cases share one expectation: Plain.pdf exists but has no PNG beside it, and Gone.pdf was
// never written. Draw still returns true for both, and the centre pixel is opaque white.
TEST(GalleryItemSignatureTest, AnItemWithoutItsEntryOrPreviewDrawsOnlyItsBackground) {
  KeloTest::ScratchFolder scratch;
  fs::create_directories(scratch.Path());
  KeloTest::WriteFile(scratch / "Plain.pdf", "%PDF-1.4\n");
  auto store = std::make_shared<Documents::SignatureManager>(scratch.Path());
  for (const fs::path& pdf : {scratch / "Plain.pdf", scratch / "Gone.pdf"}) {
    GalleryItemSignature item(pdf, store);
    Platform::Ui::PaintSurface surface;
    surface.Resize(50, 50);
    EXPECT_TRUE(item.Draw(surface, {0, 0, 50, 50}, {}));
    EXPECT_EQ(surface.Pixel(25, 25), 0xFFFFFFFFu) << pdf;
  }
}

}  // namespace
}  // namespace gallery_item_signature_test
