// The print job's pages with a fake printer: which pages go out in which order, the progress, how
// each page lies on its sheet, a stop, and the low-quality picture.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/page/page/page_support.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/dialogs/progress/print_progress_sink.h"
#include "main/print/print_job.h"
#include "main/print/print_sheets.h"
#include "main/view/print/print_placement.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace print_job_test {

using Printing::PrintJob;
using Printing::PrintSettings;

// Pages of 200 x 300 points, the last of `count` lying across (300 x 200).
std::filesystem::path WritePages(const std::filesystem::path& path, int count) {
  // Objects 1 and 2 are the catalog and the page tree, so page i is object 3 + i. With ten pages
  // the kids are objects 3 to 12 and /Size is 13, one more than the highest number. The three
  // loops and sums must keep to this numbering, or the page tree points at the wrong objects.
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(3 + i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  for (int i = 0; i < count; ++i) {
    // The page at count - 1 alone gets the wide box; with a count of one, the single page is the
    // wide one.
    const std::string box = i == count - 1 ? "[0 0 300 200]" : "[0 0 200 300]";
    pdf.AddObject(3 + i, "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>");
  }
  pdf.AddXrefSection("/Size " + std::to_string(3 + count) + " /Root 1 0 R");
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the path goes back to a caller that loads it.
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// The services are filled in completely before they are moved into the document; after the move
// the local object must not be used for further registration.
std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

// Sheets drawn into bitmaps at a low resolution; what was asked of them is kept.
class FakeSheets : public Printing::PrintSheets {
 public:
  // One pixel covers two points, which keeps the bitmaps small: an A4 sheet of 2100 x 2970 becomes
  // 298 x 421 pixels.
  static constexpr float kDpi = 36.0f;

  // Width and height come in tenths of a millimetre, 254 to the inch. A part of a pixel is rounded
  // up, so that the bitmap is not smaller than the sheet. A new target replaces the last one here,
  // and Run's draw hook compares against it to tell drawing on the sheet from drawing on a
  // picture.
  bool BeginSheet(float width, float height) override {
    sheets.emplace_back(width, height);
    const Graphics::Size<int> pixels(static_cast<int>(std::ceil(width / 254.0f * kDpi)),
                                     static_cast<int>(std::ceil(height / 254.0f * kDpi)));
    target = std::make_shared<Graphics::BitmapRenderTarget>(
        std::make_shared<Graphics::Bitmap>(pixels, Graphics::PixelFormat::RGB32, kDpi, kDpi),
        Graphics::RuntimeMode::Software);
    return true;
  }
  std::shared_ptr<Graphics::RenderTarget> Target() override { return target; }
  float Dpi() const override { return kDpi; }
  bool EndSheet() override { return true; }
  bool Finish() override {
    // Finish and Abort are counted rather than flagged, so a test can tell that a job ended
    // exactly once and in one way only.
    ++finished;
    return true;
  }
  void Abort() override { ++aborted; }

  std::vector<Math::Point> sheets;
  std::shared_ptr<Graphics::BitmapRenderTarget> target;
  int finished = 0, aborted = 0;
};

// One call of the draw hook. Run fills it by position in braces, so the order of the members must
// match the order there; `index` counts from 0.
struct Drawn {
  int index;
  float zoom;
  float angle;
  Math::Matrix extra;
  bool onSheet;  // drawn on the sheet's own target, not on a picture of it
  bool content, annotations;
};

class Percents : public Dialogs::PrintProgressSink {
 public:
  void PostPercent(float percent) override { posted.push_back(percent); }
  std::vector<float> posted;
};

class PrintJobTest : public ::testing::Test {
 protected:
  // Ten pages give valid indices 0 to 9, with page 9 the wide one. The placement cases rely on 9
  // being wide and the failing job on 10 being outside.
  void SetUp() override { document_ = Open(WritePages(folder_.Path() / "Café.pdf", 10)); }

  // Runs the job; `stopAfter` pages drawn, the job is asked to stop.
  PrintJob::Outcome Run(PrintSettings settings, bool highQuality = true, int stopAfter = -1) {
    PrintJob::Hooks hooks;
    hooks.percent = &percents_;
    hooks.progressText = [this](const std::wstring& text) { texts_.push_back(text); };
    // An empty label makes the job fall back on the page's number, so one labelled page covers
    // both forms of the progress text.
    hooks.label = [](int index) { return index == 1 ? std::wstring(L"ii-Документы") : std::wstring(); };
    hooks.highQuality = [highQuality] { return highQuality; };
    // Stands in for the real drawing: it notes the call and reports success. The target has to be
    // compared now, since the next sheet replaces it.
    hooks.draw = [this](int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                        const Math::Matrix& extra, bool content, bool annotations) {
      drawn_.push_back({index, zoom, angle, extra, target == sheets_.target, content, annotations});
      return true;
    };
    PrintJob job(*document_, std::move(settings), sheets_, hooks);
    // Counts what is in `drawn_`, which Run does not clear; a test that runs several jobs empties
    // it in between. A negative `stopAfter` never stops the job.
    return job.PrintPages([this, stopAfter] { return stopAfter >= 0 && static_cast<int>(drawn_.size()) >= stopAfter; });
  }

  static PrintSettings AllOf(std::vector<int> pages) {
    PrintSettings settings;
    settings.pages = std::move(pages);
    return settings;
  }

  std::vector<int> DrawnPages() const {
    std::vector<int> pages;
    for (const Drawn& d : drawn_) pages.push_back(d.index + 1);
    return pages;
  }

  // Declared before the document so that it is destroyed after it: the document's file lies in
  // this folder.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  FakeSheets sheets_;
  Percents percents_;
  std::vector<std::wstring> texts_;
  std::vector<Drawn> drawn_;
};

TEST_F(PrintJobTest, PagesGoOutInTheChosenOrderWithTheirProgress) {
  struct Case {
    const char* name;
    std::vector<int> list;
    int subset;
    bool reverse;
    std::vector<int> printed;  // page numbers
    // Posted before each printed page: the share of the list already passed, with pages the subset
    // skips counted too. Page 2 is second of ten, so the even pages start at 10, not 0; 100 is
    // never posted.
    std::vector<float> percents;
  };
  const std::vector<int> oneToTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const Case& c : {
           Case{"odd", oneToTen, PrintSettings::Subset::Odd, false, {1, 3, 5, 7, 9}, {0, 20, 40, 60, 80}},
           Case{"even", oneToTen, PrintSettings::Subset::Even, false, {2, 4, 6, 8, 10}, {10, 30, 50, 70, 90}},
           Case{"reversed", {1, 2, 6}, PrintSettings::Subset::All, true, {7, 3, 2}, {0, 100.0f / 3, 200.0f / 3}},
           // The list's duplicates print as often as they are listed.
           Case{"duplicates", {2, 2}, PrintSettings::Subset::All, false, {3, 3}, {0, 50}},
           Case{"unknown subset", {0, 1}, 7, false, {}, {}},
       }) {
    SCOPED_TRACE(c.name);
    drawn_.clear();
    percents_.posted.clear();
    // Fresh sheets reset the counters, which would otherwise add up over the cases.
    sheets_ = FakeSheets();
    PrintSettings settings = AllOf(c.list);
    settings.subset = c.subset;
    settings.reverse = c.reverse;
    // Holds for the unknown subset as well: it matches no page, yet the job finishes as printed,
    // with no sheets.
    EXPECT_EQ(Run(settings), PrintJob::Outcome::Printed);
    EXPECT_EQ(DrawnPages(), c.printed);
    ASSERT_EQ(percents_.posted.size(), c.percents.size());
    for (std::size_t i = 0; i < c.percents.size(); ++i) EXPECT_FLOAT_EQ(percents_.posted[i], c.percents[i]);
    EXPECT_EQ(sheets_.sheets.size(), c.printed.size());
    EXPECT_EQ(sheets_.finished, 1);
    EXPECT_EQ(sheets_.aborted, 0);
  }
}

TEST_F(PrintJobTest, TheProgressTextNamesThePageByItsLabelOrNumber) {
  Run(AllOf({0, 1}));
  // The total of 2 is the number of pages in the job, not the ten of the document.
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0], L"\"1\" (Page 1 of 2) ");
  EXPECT_EQ(texts_[1], L"\"ii-Документы\" (Page 2 of 2) ");
}

TEST_F(PrintJobTest, EachPageLiesOnItsSheetAsChosen) {
  // A4 in hundredths of a millimetre; the pages are 200 x 300 points, the last 300 x 200.
  const float w = 200 * 254.0f / 72, h = 300 * 254.0f / 72;
  // A zoom of 100 means 96 dots per inch, so true size on these sheets is 36 / 96 * 100 = 37.5.
  // Each case multiplies this by its scale: "fit" takes the smaller of 2100 / 705.6 and 2970 /
  // 1058.3, about 2.81, for a zoom near 105.2.
  const float zoomAtOne = FakeSheets::kDpi / 96.0f * 100.0f;
  struct Case {
    const char* name;
    int page;
    bool autoRotate;
    int scaling;
    bool paperFromPage;
    bool landscape;
    Math::Point sheet;
    float angle;
    float scale;
  };
  for (const Case& c : {
           // Fit enlarges a small page, against the sheet.
           Case{"fit",
                0,
                false,
                PrintSettings::Scaling::Fit,
                false,
                false,
                {2100, 2970},
                0,
                std::min(2100 / w, 2970 / h)},
           Case{"none", 0, true, PrintSettings::Scaling::None, false, false, {2100, 2970}, 0, 1},
           // A page across a portrait sheet turns, and is fitted to the turned sheet.
           Case{"turned",
                9,
                true,
                PrintSettings::Scaling::Fit,
                false,
                false,
                {2100, 2970},
                -90,
                std::min(2970 / h, 2100 / w)},
           Case{"not turned",
                9,
                false,
                PrintSettings::Scaling::Fit,
                false,
                false,
                {2100, 2970},
                0,
                std::min(2100 / h, 2970 / w)},
           Case{"landscape sheet",
                9,
                true,
                PrintSettings::Scaling::Fit,
                false,
                true,
                {2970, 2100},
                0,
                std::min(2970 / h, 2100 / w)},
           // The paper is the page, whatever the orientation chosen.
           Case{"paper from page", 9, true, PrintSettings::Scaling::Fit, true, true, {h, w}, 0, 1},
       }) {
    SCOPED_TRACE(c.name);
    drawn_.clear();
    sheets_ = FakeSheets();
    PrintSettings settings = AllOf({c.page});
    // Settings give the paper in hundredths of a millimetre and upright; the sheet receives
    // tenths, so 21000 arrives as 2100, and `landscape` swaps the two sides.
    settings.paperWidth = 21000;
    settings.paperLength = 29700;
    settings.autoRotate = c.autoRotate;
    settings.scaling = c.scaling;
    settings.paperFromPage = c.paperFromPage;
    settings.landscape = c.landscape;
    ASSERT_EQ(Run(settings), PrintJob::Outcome::Printed);
    ASSERT_EQ(drawn_.size(), 1u);
    ASSERT_EQ(sheets_.sheets.size(), 1u);
    EXPECT_NEAR(sheets_.sheets[0].x, c.sheet.x, 0.5f);
    EXPECT_NEAR(sheets_.sheets[0].y, c.sheet.y, 0.5f);
    EXPECT_FLOAT_EQ(drawn_[0].angle, c.angle);
    EXPECT_NEAR(drawn_[0].zoom, zoomAtOne * c.scale, 1e-3f);
    EXPECT_TRUE(drawn_[0].onSheet);
  }
}

// The offset is in the page's own units and axes, y pointing up. Unscaled, the spare 1000 x 1000
// gives 500 right and 500 down, hence -500. Fitted, the scale is 1.5 and the spare width 500; its
// half, 250, divided by 1.5 is 500 / 3. Turned, the same move right and down reads (500, 500)
// along the page's turned axes.
TEST(PrintPlacementTest, ACentredPageIsShiftedByHalfTheSpareSheet) {
  struct Case {
    const char* name;
    Math::Point page;
    Math::Point sheet;
    bool fit;
    float angle;
    Math::Point offset;  // user-space units of 0.1 mm
  };
  for (const Case& c : {
           Case{"unscaled", {1000, 2000}, {2000, 3000}, false, 0, {500, -500}},
           Case{"fitted", {1000, 2000}, {2000, 3000}, true, 0, {500.0f / 3, 0}},
           // Turned by -90 degrees, the page's top left goes to where its top right was.
           Case{"turned", {2000, 1000}, {2000, 3000}, false, -90, {500, 500}},
       }) {
    SCOPED_TRACE(c.name);
    const auto placement = View::PrintPlacement::Compute(c.page, 1.0f, 0, c.sheet, true, c.fit);
    EXPECT_FLOAT_EQ(placement.angle, c.angle);
    EXPECT_NEAR(placement.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(placement.offset.y, c.offset.y, 1e-3f);
  }
}

TEST_F(PrintJobTest, WhatToPrintChoosesContentAndMarkups) {
  struct Case {
    int content;
    bool drawsContent, drawsAnnotations;
  };
  for (const Case& c : {Case{PrintSettings::Content::Document, true, false},
                        Case{PrintSettings::Content::DocumentAndMarkups, true, true},
                        Case{PrintSettings::Content::MarkupsOnly, false, true}}) {
    drawn_.clear();
    PrintSettings settings = AllOf({0});
    settings.content = c.content;
    Run(settings);
    ASSERT_EQ(drawn_.size(), 1u);
    EXPECT_EQ(drawn_[0].content, c.drawsContent) << c.content;
    EXPECT_EQ(drawn_[0].annotations, c.drawsAnnotations) << c.content;
  }
}

TEST_F(PrintJobTest, AStopAbandonsTheJobBeforeTheNextPage) {
  // The job asks before each page: after two drawings the answer turns true, so the third page is
  // not drawn and the sheets are aborted rather than finished.
  EXPECT_EQ(Run(AllOf({0, 1, 2, 3}), true, 2), PrintJob::Outcome::Stopped);
  EXPECT_EQ(DrawnPages(), (std::vector<int>{1, 2}));
  EXPECT_EQ(sheets_.aborted, 1);
  EXPECT_EQ(sheets_.finished, 0);
}

TEST_F(PrintJobTest, APageOutsideTheDocumentFailsTheJob) {
  // Index 10 is one past the last page. The bad entry sits in the middle to show that the page
  // before it is drawn and the valid one after it is not.
  EXPECT_EQ(Run(AllOf({0, 10, 1})), PrintJob::Outcome::Failed);
  EXPECT_EQ(DrawnPages(), (std::vector<int>{1}));
  EXPECT_EQ(sheets_.aborted, 1);
  EXPECT_EQ(sheets_.finished, 0);
}

TEST_F(PrintJobTest, WithoutHighQualityEachPageGoesAsAPictureAtTheLowResolution) {
  PrintSettings settings = AllOf({0});
  // At true size the zoom depends on the resolution alone, so the check below shows that the
  // picture uses kLowQualityDpi and not the sheet's 36.
  settings.scaling = PrintSettings::Scaling::None;
  ASSERT_EQ(Run(settings, false), PrintJob::Outcome::Printed);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_FALSE(drawn_[0].onSheet);
  EXPECT_NEAR(drawn_[0].zoom, PrintJob::kLowQualityDpi / 96.0f * 100.0f, 1e-3f);
  EXPECT_EQ(sheets_.finished, 1);
}

}  // namespace print_job_test
