// The picture helpers of the converters on images of a written page: the enlargement test at the
// edge of needing more pixels, the file type by the image's filter, and the cropping of a group's
// bitmap to its bounds and the page.

#include "main/convert/preprocessing/images/image_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/content/images/raster_image.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/preprocessing/classify/simple_element_extractor.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace image_renderer_test {
namespace {

// One 400 x 400 page drawing each (XObject name, cm operands) in order; the XObjects are 100 x 100
// grey images: /Flate, /Dct, /Jpx and /Jbig2 by their filter (the data only needs to be there).
std::filesystem::path WritePage(const std::filesystem::path& path, const std::vector<std::string>& draws) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Resources << /XObject << /Flate 5 0 R "
                "/Dct 6 0 R /Jpx 7 0 R /Jbig2 8 0 R >> >> /Contents 4 0 R >>");
  std::string content;
  for (const auto& draw : draws) content += "q " + draw + " Q\n";
  pdf.AddStream(4, "", content);
  const std::string image =
      "/Type /XObject /Subtype /Image /Width 100 /Height 100 /BitsPerComponent 8 "
      "/ColorSpace /DeviceGray";
  pdf.AddStream(5, image, std::string(10000, '\x80'));
  pdf.AddStream(6, image + " /Filter /DCTDecode", "not a jpeg");
  pdf.AddStream(7, image + " /Filter /JPXDecode", "not a jpx");
  pdf.AddStream(8, image + " /Filter /JBIG2Decode", "not a jbig2");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

class ImageRendererTest : public ::testing::Test {
 protected:
  std::vector<const Core::RasterImage*> Images(const std::vector<std::string>& draws) {
    document_ = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    EXPECT_TRUE(document_->Load(WritePage(folder_ / "images.pdf", draws)));
    page_ = static_cast<Core::Page*>(document_->GetPage(0));
    page_->Load();
    elements_ = Converter::SimpleElementExtractor::ExtractElements(*page_);
    return elements_->rasterImages;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Core::Page* page_ = nullptr;
  std::shared_ptr<Converter::SimpleElementExtractor::Elements> elements_;
};

TEST_F(ImageRendererTest, AnImageIsEnlargedWhenItsShownSizeNeedsMorePixels) {
  // 100 pixels at 96 dpi fill 75 points; 76 need 1.3 % more; 1600 points are beyond the limit.
  const auto images = Images({"75 0 0 75 10 10 cm /Flate Do", "76 0 0 76 10 100 cm /Flate Do",
                              "1600 0 0 50 0 200 cm /Flate Do", "40 0 0 40 300 300 cm /Flate Do"});
  ASSERT_EQ(images.size(), 4u);
  EXPECT_FALSE(Converter::Preprocessing::IsShownEnlarged(*images[0]));
  EXPECT_TRUE(Converter::Preprocessing::IsShownEnlarged(*images[1]));
  EXPECT_FALSE(Converter::Preprocessing::IsShownEnlarged(*images[2]));
  EXPECT_FALSE(Converter::Preprocessing::IsShownEnlarged(*images[3]));
}

TEST_F(ImageRendererTest, CodecFiltersNameJpegAndOthersPng) {
  const auto images = Images({"10 0 0 10 0 0 cm /Flate Do", "10 0 0 10 0 0 cm /Dct Do", "10 0 0 10 0 0 cm /Jpx Do",
                              "10 0 0 10 0 0 cm /Jbig2 Do"});
  ASSERT_EQ(images.size(), 4u);
  const wchar_t* expected[] = {L"png", L"jpeg", L"jpeg", L"jpeg"};
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(Converter::Preprocessing::ChooseImageExtension(*document_, *images[i]), expected[i]) << i;
  }
  // Not DeviceRGB: never passed through.
  EXPECT_TRUE(Converter::Preprocessing::GetJpegPassThroughData(*document_, *images[1]).empty());
}

TEST_F(ImageRendererTest, AGroupIsCutToItsBoundsAndThePage) {
  const auto images = Images({"100 0 0 50 20 30 cm /Flate Do", "100 0 0 100 350 350 cm /Flate Do"});
  ASSERT_EQ(images.size(), 2u);
  // Output space in points here, y downwards from the top.
  const Math::Matrix transform = Converter::Preprocessing::BuildPageTransform(1.0f, 0, page_->GetCropBox(), true, 1.0f);
  const auto inside = Converter::Preprocessing::ImageRenderer::RenderElements({images[0]}, transform, *page_);
  ASSERT_TRUE(inside.bitmap);
  EXPECT_NEAR(inside.bounds.left, 20, 0.01);
  EXPECT_NEAR(inside.bounds.top, 320, 0.01);
  EXPECT_NEAR(inside.bounds.bottom, 370, 0.01);
  // 96 dpi: 100 x 50 points are 133.3 x 66.7 pixels, cut at whole pixels around them.
  EXPECT_NEAR(inside.bitmap->GetSize().width, 134, 1);
  EXPECT_NEAR(inside.bitmap->GetSize().height, 67, 1);
  const auto edge = Converter::Preprocessing::ImageRenderer::RenderElements({images[1]}, transform, *page_);
  ASSERT_TRUE(edge.bitmap);
  EXPECT_NEAR(edge.bounds.right, 400, 0.01);
  EXPECT_NEAR(edge.bounds.top, 0, 0.01);
  EXPECT_NEAR(edge.bitmap->GetSize().width, 67, 1);
  const auto none = Converter::Preprocessing::ImageRenderer::RenderElements({}, transform, *page_);
  EXPECT_FALSE(none.bitmap);
  EXPECT_TRUE(none.bounds.IsEmpty());
}

}  // namespace
}  // namespace image_renderer_test
