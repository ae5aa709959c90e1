// Images placed on pages: a form of the image's pixel box, an image stretched over a page's crop
// box wherever the box lies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <zlib.h>

#include "core/content/color/color_space_device_rgb.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_images_test {
namespace {

// No pixels are filled in: the tests using this look only at sizes, names and placement.
std::shared_ptr<Image> RgbImage(int width, int height) {
  return std::make_shared<Image>(width, height, 8, ColorSpaceDeviceRgb::Instance());
}

// Page 0 has no boxes at all (it shows as Letter), page 1 a crop box away from the origin.
std::string PagesBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [10 20 510 720] >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// Each test gets its own fixture object, so the pages start out empty and unmodified every time.
class PageImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_.Path() / "pages.pdf", PagesBytes());
    ASSERT_TRUE(document_.Load(folder_.Path() / "pages.pdf"));
  }

  // Declared before the document, so it is destroyed after it and the folder outlives the document
  // loaded from it.
  KeloTest::ScratchFolder folder_;
  KeloTest::OpenDocument document_{KeloTest::XObjectServices()};
};

TEST_F(PageImagesTest, AFormOfAnImageHasItsPixelBox) {
  const std::shared_ptr<XObjectForm> form = document_.CreateFormXObjectFromImage(RgbImage(100, 50));
  ASSERT_NE(form, nullptr);
  // One pixel becomes one unit of form space. Rectangle takes left, top, right, bottom, so 100 x
  // 50 pixels read 0, 50, 100, 0.
  EXPECT_EQ(form->GetFormBBox(), Math::Rectangle(0.0f, 50.0f, 100.0f, 0.0f));
  ASSERT_NE(form->GetContent(), nullptr);
  ASSERT_EQ(form->GetContent()->GetCount(), 1u);
  auto* image = dynamic_cast<RasterImage*>(form->GetContent()->GetChild(0));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBoundingRect(), form->GetFormBBox());
  ASSERT_NE(form->GetResources(), nullptr);
  // The element refers to its image by name, so the form's own resources must hold that name for
  // the drawing to find it.
  EXPECT_TRUE(form->GetResources()->HasResource(ERK_XObject, image->GetName()));
  ASSERT_NE(form->GetGroup(), nullptr);
  EXPECT_TRUE(form->GetGroup()->isolated);
}

TEST_F(PageImagesTest, AnImageAddedToAPageCoversItsCropBox) {
  // The crop box [10 20 510 720] is left, bottom, right, top in the file and so becomes 10, 720,
  // 510, 20 here.
  const Math::Rectangle expected[] = {Math::Rectangle(0.0f, 792.0f, 612.0f, 0.0f),
                                      Math::Rectangle(10.0f, 720.0f, 510.0f, 20.0f)};
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    // A 4 x 3 image has neither page's proportions, so matching the whole box shows that it is
    // stretched and not fitted.
    document_.AddImageToPage(index, RgbImage(4, 3));
    auto& page = static_cast<Page&>(*document_.GetPage(index));
    EXPECT_TRUE(page.IsModified());
    // The lock ends with the loop body, before the next page is given its image.
    Page::ContentLock content(page);
    ASSERT_EQ(content.GetContent().GetCount(), 1u);
    EXPECT_EQ(content.GetContent().GetChild(0)->GetBoundingRect(), expected[index]);
  }
  // No page, nothing happens.
  document_.AddImageToPage(2, RgbImage(4, 3));
  EXPECT_EQ(document_.GetPageCount(), 2);
}

// A PNG whose header claims 100000 x 100000 pixels: refused from the header, nothing decoded.
TEST_F(PageImagesTest, AnImageFileClaimingAHugeSizeIsRefusedBeforeDecoding) {
  // PNG stores its integers with the high byte first: 13 becomes 00 00 00 0D.
  const auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  // The length 5 is passed because the literal holds zero bytes; without it the string would end
  // at the first of them.
  const std::string ihdr = "IHDR" + be32(100000) + be32(100000) + std::string("\x08\x02\x00\x00\x00", 5);
  // A PNG chunk's checksum covers its type and data but not its length. It is computed properly so
  // that the claimed size, not a bad checksum, is what gets the file refused.
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), static_cast<uInt>(ihdr.size())));
  // The chunk length 13 is two four-byte sizes plus five more bytes; the "IHDR" type is not
  // counted. The file ends after this chunk, with no pixel data.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc);
  KeloTest::WriteFile(folder_.Path() / "huge.png", png);
  EXPECT_EQ(Image::LoadFromFile(folder_.Path() / "huge.png"), nullptr);
}

}  // namespace
}  // namespace page_images_test
}  // namespace Core
