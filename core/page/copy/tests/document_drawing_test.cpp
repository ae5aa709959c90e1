// Pages drawn by index onto a render target: checked indices, loading, and the same picture the
// page draws itself.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/objects/base/core_exception.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_drawing_test {
namespace {

// A page turned by 90 degrees with an off-centre block and a slanted line, so that a missing or
// wrong turn changes the picture.
std::string ShapesBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 0 1 rg 100 100 200 300 re f 1 0 0 RG 4 w 50 50 m 560 740 l S");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

class DocumentDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_.Path() / "shapes.pdf", ShapesBytes());
    ASSERT_TRUE(document_.Load(folder_.Path() / "shapes.pdf"));
  }

  // Members are destroyed in reverse order, so the document goes before the folder that holds its
  // file.
  KeloTest::ScratchFolder folder_;
  KeloTest::OpenDocument document_{KeloTest::XObjectServices()};
};

TEST_F(DocumentDrawingTest, APageDrawnByIndexIsLoadedAndLooksAsItDrawsItself) {
  const auto& page = static_cast<const Page&>(*document_.GetPage(0));
  // Checked before drawing; without it the later check that the page is loaded would not show that
  // Draw did the loading.
  ASSERT_FALSE(page.IsLoaded());
  // 72 dpi: the page turned is 792 x 612 pixels.
  const float zoom = 100.0f / (Page::kInchesPerUnit * Page::kPixelsPerInch);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(792, 612), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  // Pixels the page does not paint need a known colour, here opaque white, before the pictures are
  // compared.
  target->Clear(0xFFFFFFFFu);
  ASSERT_TRUE(document_.Draw(0, target, zoom, 0.0f, Math::Matrix(), true, false));
  target->EndPaint();
  EXPECT_TRUE(page.IsLoaded());
  // The reference takes the other route, drawing the page at 72 dpi through the test helper, which
  // gives the same 792 x 612 size.
  const auto comparison = KeloTest::ComparePages(KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document_, 0, 72)),
                                                 KeloTest::ToPageImage(bitmap));
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  // Two blank pictures would match as well, so the reference must show something. The block alone
  // covers 200 x 300 = 60,000 pixels at 72 dpi.
  EXPECT_GT(comparison.referenceInk, 1000u);
}

// The document has one page, so 1 is the first index past the end and -1 the nearest one below the
// start.
TEST_F(DocumentDrawingTest, AnIndexOutsideThePagesRaisesBeforeAnyPageIsTouched) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(10, 10), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // The calls capture by reference and run within this test, while the target still exists. The
  // pixel copy reports a message of its own.
  const Case cases[] = {
      {"draw at the count", [&] { document_.Draw(1, target, 100.0f, 0.0f, Math::Matrix(), true, true); },
       "Page drawing to device context error"},
      {"draw below 0", [&] { document_.Draw(-1, target, 100.0f, 0.0f, Math::Matrix(), true, true); },
       "Page drawing to device context error"},
      {"copy at the count",
       [&] { document_.PagePixelCopy(1, target, 100.0f, 0.0f, Math::Rectangle(), Math::Point(0.0f, 0.0f)); },
       "Page image bit-block transfer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A call that returns is a failure, and an exception of another type is not caught here, so it
    // fails the test too.
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const CRendering_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), 77);
      EXPECT_EQ(error.GetShortMessage(), c.message);
    }
  }
  // Looked at after all three calls: a call that fell back to the only page and loaded it would
  // show here.
  EXPECT_FALSE(static_cast<const Page&>(*document_.GetPage(0)).IsLoaded());
}

}  // namespace
}  // namespace document_drawing_test
}  // namespace Core
