/*
 * Checks page sizes, unit factors, the page-to-device matrix and the stored render scale against
 * numbers worked out by hand. Each test opens a fresh copy of the fixture document, whose pages
 * differ in rotation, crop box and user unit, and reads them through Core::Page. Some tests then
 * change the page or its leaf and read the sizes again, so the order of steps inside them matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/page/page.h"
#include "core/page/page/tests/page_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_geometry_test {
namespace {

using Math::Point;
using PageTest::FixturePage;

constexpr float kTolerance = 0.01f;

void ExpectPoint(const Point& actual, const Point& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// TransformPoint changes its argument in place, so the point is taken by value and the caller's
// corner stays as it was.
Point Map(const Math::Matrix& matrix, Point point) {
  matrix.TransformPoint(point);
  return point;
}

class PageGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "fixture.pdf", PageTest::FixtureBytes());
    document_ = PageTest::OpenWithPages(folder_ / "fixture.pdf");
  }
  Core::Page& PageAt(int index) { return PageTest::PageOf(*document_, index); }

  // Declared before the document so that it is destroyed after it: the document goes first, then
  // the folder that holds its file.
  KeloTest::ScratchFolder folder_{"kelo_page_geometry_"};
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

// 1.333344 device pixels per unit (96 per inch, with the single-precision 1/72).
TEST_F(PageGeometryTest, SizesInEveryUnitAndTheCornersOfThePageToDeviceMatrix) {
  struct Case {
    FixturePage page;
    int rotation;
    Point size;  // units
    Point millimetres;  // turned by /Rotate
    Point pixels;  // GetPixelSize(false)
    Point swappedPixels;  // GetPixelSize(true)
    Point rotated;  // GetRotatedSize
    float inchFactor;
    float millimetreFactor;
    Point deviceTopLeft;  // the page point shown at the device's top-left corner
    Point deviceBottomRight;  // the one shown at (W, H)
  };
  // The size is that of the crop box, unturned and without the user unit; the other sizes apply
  // both. The second page is 510 - 10 = 500 by 720 - 20 = 700 units, and turned by 90 degrees its
  // pixel width is 700 * 1.333344 = 933.341. The third is 300 by 400 with user unit 2, so its
  // turned width is 400 * 2 * 1.333344 = 1066.675 pixels.
  const Case cases[] = {
      {PageTest::kPlain,
       0,
       {612, 792},
       {215.9f, 279.4f},
       {816.007f, 1056.008f},
       {1056.008f, 816.007f},
       {816.007f, 1056.008f},
       0.013889f,
       0.35278f,
       {0, 792},
       {612, 0}},
      {PageTest::kTurned90,
       90,
       {500, 700},
       {246.944f, 176.389f},
       {933.341f, 666.672f},
       {666.672f, 933.341f},
       {933.341f, 666.672f},
       0.013889f,
       0.35278f,
       {10, 20},
       {510, 720}},
      {PageTest::kTurned270UserUnit2,
       270,
       {300, 400},
       {282.222f, 211.667f},
       {1066.675f, 800.006f},
       {800.006f, 1066.675f},
       {1066.675f, 800.006f},
       0.027778f,
       0.70556f,
       {300, 400},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Core::Page& page = PageAt(c.page);
    EXPECT_EQ(page.GetRotation(), c.rotation);
    ExpectPoint(page.GetSize(), c.size, "size");
    ExpectPoint(page.GetSizeInMillimetres(), c.millimetres, "millimetres");
    ExpectPoint(page.GetSizeInCentimetres(), Point(c.millimetres.x / 10, c.millimetres.y / 10), "centimetres");
    ExpectPoint(page.GetPixelSize(false), c.pixels, "pixels");
    ExpectPoint(page.GetPixelSize(true), c.swappedPixels, "swapped pixels");
    ExpectPoint(page.GetRotatedSize(), c.rotated, "rotated size");
    // The factors are close to kTolerance in size (0.013889 against 0.01), so they need much
    // tighter bounds of their own.
    EXPECT_NEAR(page.GetInchFactor(), c.inchFactor, 1e-6f);
    EXPECT_NEAR(page.GetMillimetreFactor(), c.millimetreFactor, 1e-5f);
    ExpectPoint(page.ToInches(72, 144), Point(72 * c.inchFactor, 144 * c.inchFactor), "inches");

    const Math::Matrix device = page.GetPageToDeviceMatrix(100, 0, true);
    // Two opposite corners show the turn, the crop offset and the scale together. On the page
    // turned by 90 degrees the lower left crop corner (10, 20) comes to the device's top left, and
    // (510, 720) to its bottom right.
    ExpectPoint(Map(device, c.deviceTopLeft), Point(0, 0), "top-left corner at 100 %");
    ExpectPoint(Map(device, c.deviceBottomRight), c.rotated, "bottom-right corner at 100 %");
    const Math::Matrix doubled = page.GetPageToDeviceMatrix(200, 0, true);
    ExpectPoint(Map(doubled, c.deviceBottomRight), Point(c.rotated.x * 2, c.rotated.y * 2),
                "bottom-right corner at 200 %");
  }
}

// Every quarter turn of the view keeps the turned page in the device rectangle from (0, 0).
TEST_F(PageGeometryTest, TheViewAngleTurnsThePageIntoTheDeviceRectangle) {
  for (const FixturePage index : {PageTest::kPlain, PageTest::kTurned90, PageTest::kTurned270UserUnit2}) {
    Core::Page& page = PageAt(index);
    const Math::Rectangle crop = page.GetCropBox();
    const Point rotated = page.GetRotatedSize();
    for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
      SCOPED_TRACE(std::to_string(index) + " at " + std::to_string(angle));
      const Math::Matrix device = page.GetPageToDeviceMatrix(100, angle, true);
      // Which corner lands at the origin changes with the angle, so all four are mapped and their
      // bounding rectangle is compared.
      std::vector<Point> corners = {Map(device, crop.GetTopLeft()), Map(device, crop.GetTopRight()),
                                    Map(device, crop.GetBottomLeft()), Map(device, crop.GetBottomRight())};
      const Math::Rectangle bounds(corners);
      // The view angle adds to the page's own rotation, which the rotated size already contains.
      // The plain page viewed at 90 degrees is therefore 1056.008 wide and 816.007 high.
      const bool odd = angle == 90.0f || angle == 270.0f;
      const Point expected = odd ? Point(rotated.y, rotated.x) : rotated;
      EXPECT_NEAR(std::min(bounds.left, bounds.right), 0, kTolerance);
      EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 0, kTolerance);
      EXPECT_NEAR(bounds.GetWidth(), expected.x, kTolerance);
      EXPECT_NEAR(bounds.GetHeight(), expected.y, kTolerance);
    }
  }
}

// The crop box is emptied first and stays empty, so the size falls back in two steps: 500 by 700,
// then the media box's 595 by 842, then 612 by 792. Neither is turned by the page's /Rotate 90.
TEST_F(PageGeometryTest, AnEmptyCropBoxReadsAsTheMediaBoxThenLetterWithoutBeingStored) {
  Core::Page& page = PageAt(PageTest::kTurned90);
  Core::PdfPage& leaf = page.GetLeaf();
  leaf.SetCropBox(Math::Rectangle());
  ExpectPoint(page.GetSize(), Point(595, 842), "media box");
  EXPECT_TRUE(leaf.GetCropBox().IsEmpty()) << "a getter must not write the page";
  leaf.SetMediaBox(Math::Rectangle());
  ExpectPoint(page.GetSize(), Point(612, 792), "letter");
  EXPECT_TRUE(leaf.GetMediaBox().IsEmpty());
}

TEST_F(PageGeometryTest, SetRotationTurnsTheSizesAndAPageWithoutLeafHasNoScale) {
  Core::Page& page = PageAt(PageTest::kPlain);
  page.SetRotation(180);
  ExpectPoint(page.GetRotatedSize(), Point(816.007f, 1056.008f), "180 keeps the size");
  page.SetRotation(270);
  ExpectPoint(page.GetRotatedSize(), Point(1056.008f, 816.007f), "270 swaps it");

  // A page made with a null leaf answers its measurements with zeros and empty boxes; only asking
  // for the leaf itself throws.
  Core::Page layout(nullptr, *document_);
  ExpectPoint(layout.GetScale(), Point(0, 0), "scale");
  ExpectPoint(layout.GetRotatedSize(), Point(0, 0), "rotated size");
  EXPECT_TRUE(layout.GetCropBox().IsEmpty());
  EXPECT_EQ(layout.GetRotation(), 0);
  EXPECT_THROW(layout.GetLeaf(), std::logic_error);
}

TEST_F(PageGeometryTest, MeasuringATargetStoresItsAreaAndTheScale) {
  Core::Page& page = PageAt(PageTest::kTurned270UserUnit2);
  // Must be read before MeasureTarget, which replaces this initial area.
  EXPECT_EQ(page.GetScreenPixelArea(), 1920u * 1080u);
  // The sides are multiplied before the fraction is dropped: 100.4 * 10 gives 1004, where whole
  // sides would give 1000. The scale is 2 * 1.333344 = 2.666688 on both axes.
  page.MeasureTarget(Point(100.4f, 10.0f));
  EXPECT_EQ(page.GetScreenPixelArea(), 1004u);
  ExpectPoint(page.GetScale(), Point(2.666688f, 2.666688f), "scale follows the user unit");
}

}  // namespace
}  // namespace page_geometry_test
