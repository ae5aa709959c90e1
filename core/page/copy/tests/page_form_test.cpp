// Pages of another document made into forms: drawn on a page of this one they look like the page
// itself, turned as it is shown; their content streams join into one.

#include <gtest/gtest.h>

#include <string>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_form_test {
namespace {

// Filled and stroked shapes and an inline image, spread over a Letter page.
constexpr const char* kShapes =
    "0 0 1 rg 100 100 200 300 re f 0 g 300 600 100 100 re f 1 0 0 RG 4 w 50 50 m 560 740 l S\n"
    "q 100 0 0 50 450 100 cm BI /W 2 /H 1 /CS /G /BPC 8 ID \x80\x80 EI Q";

// Page 0 the shapes; page 1 the same turned by /Rotate 90, its MediaBox inherited from its node;
// page 2 a blue block whose content is split over three streams.
std::string SourceBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 /MediaBox [0 0 612 792] >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
  pdf.AddStream(4, "", kShapes);
  pdf.AddObject(5, "<< /Type /Page /Parent 2 0 R /Rotate 90 /Contents 4 0 R >>");
  pdf.AddObject(7, "<< /Type /Page /Parent 2 0 R /Contents [8 0 R 9 0 R 10 0 R] >>");
  pdf.AddStream(8, "", "0 0 1 rg");
  pdf.AddStream(9, "", "100 100 200 300 re");
  pdf.AddStream(10, "", "f");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  return pdf.Bytes();
}

// Empty pages to draw the forms on: upright, and turned as page 1 is shown.
std::string DestinationBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 792 612] >>");
  pdf.AddObject(5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

class PageFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_.Path() / "source.pdf", SourceBytes());
    KeloTest::WriteFile(folder_.Path() / "destination.pdf", DestinationBytes());
    ASSERT_TRUE(source_.Load(folder_.Path() / "source.pdf"));
    ASSERT_TRUE(destination_.Load(folder_.Path() / "destination.pdf"));
  }
  // The form drawn alone over destination page `index`.
  void Place(const std::shared_ptr<XObjectForm>& form, int index) {
    auto& page = static_cast<Page&>(*destination_.GetPage(index));
    page.Load();
    Page::ContentLock content(page);
    const std::string name = page.GetRepository().AddResource(form);
    content.GetContent().Append(std::make_unique<RasterImage>(name, form, GraphicsStateParams()));
  }

  KeloTest::ScratchFolder folder_;
  KeloTest::OpenDocument source_{KeloTest::XObjectServices()};
  KeloTest::OpenDocument destination_{KeloTest::XObjectServices()};
};

TEST_F(PageFormTest, AFormOfAPageDrawsLikeThePageAsShown) {
  for (const int index : {0, 1, 2}) {
    SCOPED_TRACE("page " + std::to_string(index));
    const std::shared_ptr<XObjectForm> form = destination_.CreateFormXObjectFromPage(source_, index);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetFormBBox(), Math::Rectangle(0.0f, 792.0f, 612.0f, 0.0f));
    ASSERT_NE(form->GetGroup(), nullptr);
    EXPECT_TRUE(form->GetGroup()->isolated);
    EXPECT_FALSE(form->GetGroup()->knockout);
    if (index == 1) {
      // Turned clockwise as /Rotate 90 shows it: the page's bottom-left corner ends top-left.
      Math::Point corner(0.0f, 0.0f), top(0.0f, 792.0f);
      form->GetMatrix().TransformPoint(corner);
      form->GetMatrix().TransformPoint(top);
      EXPECT_NEAR(corner.x, 0.0f, 0.01f);
      EXPECT_NEAR(corner.y, 612.0f, 0.01f);
      EXPECT_NEAR(top.x, 792.0f, 0.01f);
      EXPECT_NEAR(top.y, 612.0f, 0.01f);
    }
    Place(form, index);
    const auto expected = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(source_, index, 72));
    const auto drawn = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(destination_, index, 72));
    const KeloTest::PageComparison comparison = KeloTest::ComparePages(expected, drawn);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    EXPECT_GT(comparison.referenceInk, 1000u);
  }
}

TEST_F(PageFormTest, ContentStreamsJoinInOrderAndPagesOutsideTheListGiveNothing) {
  const std::shared_ptr<XObjectForm> form = destination_.CreateFormXObjectFromPage(source_, 2);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->GetReference(), nullptr);
  PDFObjectStream* stream = destination_.GetPDFFile().LoadObjByRef(*form->GetReference())->ToStream(nullptr);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetData(&destination_.GetPDFFile()), "0 0 1 rg\n100 100 200 300 re\nf\n");
  EXPECT_EQ(destination_.CreateFormXObjectFromPage(source_, 3), nullptr);
  EXPECT_EQ(destination_.CreateFormXObjectFromPage(source_, -1), nullptr);
}

}  // namespace
}  // namespace page_form_test
}  // namespace Core
