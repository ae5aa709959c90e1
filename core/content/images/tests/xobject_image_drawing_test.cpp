// Image XObjects drawn far smaller than their samples: decoded shrunk to about the size drawn,
// kept as a bitmap in the drawing cache (never as whole samples), made finer when drawn larger,
// and data that cannot be decoded told once among the file's repairs, standing in at the size drawn.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_reference.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace xobject_image_drawing_test {
namespace {

constexpr int kWidth = 600, kHeight = 400;

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

// An image declaring 66363 × 66363 samples whose data is no JPEG 2000 or JPEG at all.
std::string HugeDamagedImage(const std::string& entries) {
  const std::string data(64, ';');
  return "<< /Type /XObject /Subtype /Image /Width 66363 /Height 66363 " + entries + " /Length " +
         std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A stencil of 64 × 2147483647 samples with no data of its own and JBIG2 globals that declare
// 805,306,624 symbols and no page (an input the fuzzer found).
std::string HugeJBIG2Stencil() {
  return "<< /Type /XObject /Subtype /Image /Width 64 /Height 2147483647 /ImageMask true /BitsPerComponent 1 "
         "/Filter /JBIG2Decode /DecodeParms << /JBIG2Globals 11 0 R >> /Length 0 >>\nstream\n\nendstream";
}

std::string HugeJBIG2Globals() {
  static const char kHex[] =
      "04004004004001e5c8000000000000000000130000019f0000400103e50000000030000100000013e63123251d283a333d3c393338"
      "374048013a000000000000000000000000000001260101000003a100005c4e40019f0000013a00000000000000000001fe4a4402"
      "0404004051040040";
  std::string data;
  for (std::size_t i = 0; kHex[i] && kHex[i + 1]; i += 2) {
    data += static_cast<char>(std::stoi(std::string(kHex + i, 2), nullptr, 16));
  }
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string ImageObject(const std::string& data) {
  return "<< /Type /XObject /Subtype /Image /Width " + std::to_string(kWidth) + " /Height " + std::to_string(kHeight) +
         " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " + std::to_string(data.size()) +
         " >>\nstream\n" + data + "\nendstream";
}

class XObjectImageDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::PDFCore::Initialize({}, "", L"");
    std::string teal;
    for (int i = 0; i < kWidth * kHeight; ++i) teal += std::string("\x10\x80\xA0", 3);
    const std::filesystem::path file = scratch_ / "images.pdf";
    KeloTest::WriteFile(
        file, KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>", "null",
                                  ImageObject(Deflated(teal)), ImageObject(std::string(200, 'x')),
                                  HugeDamagedImage("/ColorSpace /DeviceGray /Filter /JPXDecode"),
                                  HugeDamagedImage("/ImageMask true /Filter /JPXDecode"),
                                  HugeDamagedImage("/ImageMask true /Decode [1 0] /Filter /DCTDecode"),
                                  HugeJBIG2Stencil(), HugeJBIG2Globals()}));
    Core::DocumentServices services;
    services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
    services.resourceFactories[Core::ERK_XObject] = Core::XObjectImage::Factory();
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(file));
  }

  std::shared_ptr<Core::XObjectImage> Image(int number) {
    const Core::PDFObjectReference reference(number, 0);
    return document_->GetRepository()->GetResourceAs<Core::XObjectImage>(Core::ERK_XObject, &reference);
  }

  // Draws the image's unit square over `width` × `height` pixels of a new target; its pixels.
  std::shared_ptr<Graphics::Bitmap> Draw(Core::XObjectImage& image, float width, float height) {
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height)),
                                           Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->SetTransform(Graphics::Matrix(width, 0, 0, -height, 0, height));
    Core::DrawContext context(target);
    image.Draw(context, Core::GraphicsStateParams(), false);
    EXPECT_TRUE(target->EndPaint());
    return bitmap;
  }

  static Graphics::Size<int> CachedSize(const Core::XObjectImage& image) {
    const auto entry = Core::DrawingBitmapCache::Shared().Find(&image);
    return entry && entry->bitmap ? entry->bitmap->GetSize() : Graphics::Size<int>(0, 0);
  }

  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(XObjectImageDrawingTest, ImagesDrawnSmallAreDecodedShrunkAndKeptOnlyAsBitmaps) {
  auto image = Image(5);
  ASSERT_TRUE(image);
  struct Step {
    const char* what;
    float width, height;
    Graphics::Size<int> cached;
  };
  const Step steps[] = {
      {"a tenth of the size: shrunk ten times", 60, 40, {60, 40}},
      {"larger: shrunk less", 300, 200, {300, 200}},
      {"smaller again: the finer bitmap serves", 30, 20, {300, 200}},
      {"as large as the samples: whole", 600, 400, {600, 400}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const auto drawn = Draw(*image, step.width, step.height);
    EXPECT_EQ(CachedSize(*image), step.cached);
    EXPECT_FALSE(image->IsDecoded()) << "the whole samples are not kept for drawing";
    const KeloTest::PageImage pixels = KeloTest::ToPageImage(drawn);
    ASSERT_FALSE(pixels.pixels.empty());
    const std::uint32_t centre = pixels.pixels[pixels.pixels.size() / 2 + static_cast<std::size_t>(pixels.width) / 2];
    // The imaging library's own shrinking of the bitmap rounds a little.
    for (const int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((centre >> shift) & 0xFF), static_cast<int>((0x1080A0u >> shift) & 0xFF), 3);
    }
  }
  image->DropCache();
  EXPECT_EQ(CachedSize(*image), Graphics::Size<int>(0, 0));
  EXPECT_EQ(document_->GetPDFFile().CountRepairs(Core::FileRepair::Kind::ImageDamaged), 0u);
}

TEST_F(XObjectImageDrawingTest, DataThatCannotBeDecodedIsToldOnceAmongTheRepairs) {
  auto broken = Image(6);
  ASSERT_TRUE(broken);
  Draw(*broken, 60, 40);
  Draw(*broken, 600, 400);
  const auto& file = document_->GetPDFFile();
  ASSERT_EQ(file.CountRepairs(Core::FileRepair::Kind::ImageDamaged), 1u);
  const auto repairs = file.GetRepairs();
  ASSERT_FALSE(repairs.empty());
  EXPECT_EQ(repairs.back().number, 6);
  EXPECT_EQ(repairs.back().text.rfind("image object 6: FlateDecode", 0), 0u) << repairs.back().text;
}

// Data that declares billions of samples and gives none draws as its zero samples would, from a
// stand-in of about the size drawn: an image black, a stencil painted in its fill, or nothing
// where its Decode array inverts it. JBIG2 data without a page fails before it is decoded (the
// decoder's own bounds are shown beside it).
TEST_F(XObjectImageDrawingTest, HugeImagesWithoutDataStandInAtTheSizeDrawn) {
  const struct {
    int number;
    std::uint32_t centre;
  } cases[] = {{7, 0x000000u}, {8, 0x000000u}, {9, 0xFFFFFFu}, {10, 0x000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    auto image = Image(c.number);
    ASSERT_TRUE(image);
    const KeloTest::PageImage pixels = KeloTest::ToPageImage(Draw(*image, 60, 40));
    ASSERT_EQ(pixels.pixels.size(), 60u * 40u);
    EXPECT_EQ(pixels.pixels[20 * 60 + 30], c.centre);
    const Graphics::Size<int> cached = CachedSize(*image);
    EXPECT_GT(cached.width, 0);
    EXPECT_LE(cached.width, 2 * 60);
    EXPECT_LE(cached.height, 2 * 40);
  }
  EXPECT_EQ(document_->GetPDFFile().CountRepairs(Core::FileRepair::Kind::ImageDamaged), 4u);
}

}  // namespace
}  // namespace xobject_image_drawing_test
