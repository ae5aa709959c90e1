// A page of stamps, ink and shapes made through the API and saved: qpdf's check and reading of
// the saved objects, three save rounds, the page drawn with its annotations against pdftoppm and
// mutool, the standard stamps inking only inside their rectangles, and the dynamic stamp's text
// where pdftotext finds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/move_annotation_action.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/annots/shapes/block_arrow_annotation.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/shape_frame.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/content/color/color.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace shape_page_oracle_test {
namespace {

using KeloTest::Json;

// Same size as the MediaBox in BlankPagePdf. kHeight also turns top-down pixel rows and word boxes
// into the page's bottom-up coordinates, so both must change together.
constexpr float kWidth = 400.0f;
constexpr float kHeight = 300.0f;

// Object numbers follow the position in the list: the catalog is 1, the page tree 2, the page 3.
// The page's Annots is a reference to object 4, an empty array.
std::string BlankPagePdf() {
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots 4 0 R >>",
      "[]",
  });
}

// Fixes the clock for each test and gives it a scratch folder for the saved files and the
// renderings. The drawing helpers put our own output and that of the two outside tools into the
// same PageImage form, so ComparePages can take any pair.
class ShapePageOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    // A fixed time keeps the dates in the annotations the same from run to run. The clock outlives
    // a test, so TearDown puts an empty one back.
    Annotation::SetClock([] { return PDFDate("D:20261217120000Z"); });
  }
  void TearDown() override { Annotation::SetClock({}); }

  static KeloTest::PageImage Draw(KeloTest::MarkupDocument& document, int dpi) {
    return KeloTest::DrawMarkupPage(document, kWidth, kHeight, dpi);
  }
  KeloTest::PageImage Poppler(const std::filesystem::path& pdf, int dpi, bool annotations) {
    return KeloTest::PdftoppmPage(pdf, dpi, annotations, folder_ / ("poppler-" + std::to_string(++renders_)));
  }
  KeloTest::PageImage Mupdf(const std::filesystem::path& pdf, int dpi) {
    // The running number keeps a second rendering at another resolution from overwriting the
    // first.
    const auto out = folder_ / ("mupdf-" + std::to_string(++renders_) + ".png");
    const auto result =
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", std::to_string(dpi), "-o", out.string(), pdf.string(), "1"});
    // EXPECT and not ASSERT, since a fatal assertion only compiles in a function returning void.
    // After a failed run the load below is still tried.
    EXPECT_TRUE(result.Succeeded()) << result;
    return KeloTest::LoadPageImage(out);
  }

  KeloTest::ScratchFolder folder_;
  // Counts the renderings of both tools, so names differ within a test whichever tool is called.
  int renders_ = 0;
};

// Makes nine annotations on an empty page, saves once and then checks that one file in turn: its
// objects, repeated saves, the drawing against two other renderers, the stamps' ink and the
// stamp's text. The rectangles are repeated as plain numbers in the later checks, so moving a
// shape means changing both places.
TEST_F(ShapePageOracleTest, ShapesMadeThroughTheApiRenderLikePdftoppmAndMutoolAndKeepTheirGeometry) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::MarkupDocument document;
  ASSERT_TRUE(document.OpenText(folder_ / "in.pdf", BlankPagePdf()));
  AnnotationsManager& manager = document.Manager();
  Repository* repository = document.Repository();

  // One zigzag of four points and one stroke of a single point, the edge case of a line with no
  // length.
  InkAnnotation::Strokes strokes = {
      std::make_shared<InkAnnotation::Stroke>(InkAnnotation::Stroke{{30, 250}, {60, 280}, {90, 250}, {120, 280}}),
      std::make_shared<InkAnnotation::Stroke>(InkAnnotation::Stroke{{40, 230}})};
  manager.AddMarkup(std::make_shared<InkAnnotation>(repository, strokes, L"Zoë", 0x0000FF, 2.0f, 1.0f));

  auto square = SquareAnnotation::CreateSquare(repository);
  // Edges on pixel centres at 72 dpi: pdftoppm snaps thin straight lines to whole pixels.
  square->SetRect(Math::Rectangle(160.5f, 289.5f, 239.5f, 230.5f));
  square->SetInteriorColor(Color::CreateRGB(1.0f, 1.0f, 0.0f));
  manager.AddMarkup(square);
  auto circle = SquareAnnotation::CreateCircle(repository);
  circle->SetRect(Math::Rectangle(270, 290, 380, 240));
  manager.AddMarkup(circle);
  // The turning point (90, 30) is the centre of the rectangle, (40 + 140) / 2 and (50 + 10) / 2,
  // so the ellipse turns in place. SetRect has to come first, because the rotation is added to the
  // matrix that the rectangle gave.
  auto turned = SquareAnnotation::CreateCircle(repository);
  turned->SetRect(Math::Rectangle(40, 50, 140, 10));
  Math::Matrix matrix = turned->GetMatrix();
  matrix.RotateAt(30.0f, Math::Point(90, 30), false);
  turned->SetMatrix(matrix);
  turned->SetColor(0xFF0000);
  manager.AddMarkup(turned);

  // The last point repeats the first, which closes the triangle; the saved subtype is expected to
  // be Polygon. The line after it ends away from its start and is expected to stay open.
  auto polygon = PolylineAnnotation::CreateShape(repository, {{20, 150}, {120, 150}, {70, 210}, {20, 150}});
  polygon->SetInteriorColor(Color::CreateRGB(0.0f, 1.0f, 0.0f));
  manager.AddMarkup(polygon);
  auto polyline = PolylineAnnotation::CreateShape(repository, {{150, 150}, {190, 210}, {230, 160}});
  polyline->SetColor(0x00FF00);
  manager.AddMarkup(polyline);
  auto arrow = BlockArrowAnnotation::CreateBlockArrow(
      repository, {{260, 160}, {330, 160}, {330, 150}, {380, 175}, {330, 200}, {330, 190}, {260, 190}, {260, 160}});
  manager.AddMarkup(arrow);

  // The popups made for the two stamps are saved as annotations of their own, which is why the
  // geometry reader below leaves out the Popup subtype.
  auto standard = std::make_shared<StampAnnotation>(repository, document.Get().GetPredefinedAppStreamsMan());
  standard->CreatePopup();
  standard->SetStandardStamp(0);
  // The qualified name picks the base class's SetRect, whatever StampAnnotation declares itself.
  standard->Annotation::SetRect(StampAnnotation::GetStandardStampRect(Math::Point(20, 120), 0));
  manager.AddMarkup(standard);
  auto dynamic = std::make_shared<StampAnnotation>(repository, document.Get().GetPredefinedAppStreamsMan());
  dynamic->CreatePopup();
  dynamic->SetAuthor(L"Zoë");
  dynamic->SetText(L"REVIEWED");
  dynamic->MakeDynamic();
  // The text check at the end uses these same edges: 220 to 370 across and 70 to 120 up.
  dynamic->Annotation::SetRect(Math::Rectangle(220, 120, 370, 70));
  manager.AddMarkup(dynamic);

  const auto saved = folder_ / "saved.pdf";
  ASSERT_TRUE(document.SaveAs(saved));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));

  // Three rounds of reading and saving keep Rect and Vertices as the first save wrote them.
  const auto geometry = [](const std::filesystem::path& pdf) {
    // Yields one string for each annotation with a Rect: its subtype, the Rect and, where present,
    // the Vertices. Form XObjects have a subtype too but drop out for want of a Rect.
    const Json report = KeloTest::QpdfObjectsReport(pdf);
    std::vector<std::string> shapes;
    for (const auto& [key, value] : report.items()) {
      // The report may give an object directly or wrapped under "value"; both forms are read the
      // same way.
      const Json& entry = value.contains("value") ? value.at("value") : value;
      if (!entry.is_object() || !entry.contains("/Subtype") || entry.at("/Subtype") == "/Popup" ||
          !entry.contains("/Rect"))
        continue;
      std::string shape = entry.at("/Subtype").get<std::string>() + " " + entry.at("/Rect").dump();
      if (entry.contains("/Vertices")) shape += " " + entry.at("/Vertices").dump();
      shapes.push_back(shape);
    }
    // Sorted so that a save that renumbers or reorders objects still compares equal.
    std::sort(shapes.begin(), shapes.end());
    return shapes;
  };
  const std::vector<std::string> first = geometry(saved);
  // Ink, square, two circles, triangle, open line, block arrow and two stamps make nine.
  ASSERT_EQ(first.size(), 9u);
  // The triangle and the block arrow are closed; the open line stays a polyline.
  EXPECT_EQ(std::count_if(first.begin(), first.end(),
                          [](const std::string& shape) { return shape.rfind("/Polygon", 0) == 0; }),
            2);
  // Each round opens the file the round before wrote, while the comparison stays with the first
  // save, so small rounding errors would add up and show.
  std::filesystem::path previous = saved;
  for (int round = 1; round <= 3; ++round) {
    KeloTest::MarkupDocument again;
    ASSERT_TRUE(again.Open(previous));
    // Rewritten in full, not kept as read.
    for (const auto& entry : again.Manager().GetMarkups()) entry->SetModified(true);
    previous = folder_ / ("round-" + std::to_string(round) + ".pdf");
    ASSERT_TRUE(again.SaveAs(previous));
    EXPECT_EQ(geometry(previous), first) << "round " << round;
  }

  // Our drawing starts from the saved file too, so all three renderers work from the same bytes
  // and not from what is still in memory.
  KeloTest::MarkupDocument reopened;
  ASSERT_TRUE(reopened.Open(saved));
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    const KeloTest::PageImage ours = Draw(reopened, dpi);
    const auto poppler = KeloTest::ComparePages(Poppler(saved, dpi, true), ours);
    EXPECT_TRUE(poppler.Matches()) << "pdftoppm: " << poppler.Describe();
    const auto mupdf = KeloTest::ComparePages(Mupdf(saved, dpi), ours);
    EXPECT_TRUE(mupdf.Matches()) << "mutool: " << mupdf.Describe();
  }

  // The stamps ink nothing outside their rectangles.
  const int dpi = 72;
  // The same renderer with and without annotations: a pixel that differs between the two was inked
  // by an annotation.
  const KeloTest::PageImage plain = Poppler(saved, dpi, false);
  const KeloTest::PageImage marked = Poppler(saved, dpi, true);
  // One index is used for both images below, so a difference in size has to end the test here.
  ASSERT_EQ(plain.pixels.size(), marked.pixels.size());
  for (const auto& stamp : {standard, dynamic}) {
    const Math::Rectangle rect = stamp->GetRect();
    std::size_t inside = 0;
    for (int y = 0; y < marked.height; ++y) {
      for (int x = 0; x < marked.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * marked.width + x);
        if (plain.pixels[at] == marked.pixels[at]) continue;
        // At 72 dpi a pixel is one unit wide, so half a pixel leads to its centre. Column 20 in
        // row 180 lies at x = 20.5 and y = 300 - 180.5 = 119.5, just under the standard stamp's
        // top left corner (20, 120).
        const float px = static_cast<float>(x) + 0.5f;
        const float py = kHeight - (static_cast<float>(y) + 0.5f);
        if (px >= rect.left - 1 && px <= rect.right + 1 && py >= rect.bottom - 1 && py <= rect.top + 1) ++inside;
      }
    }
    EXPECT_GT(inside, 100u);
  }

  // REVIEWED centred in the dynamic stamp's rectangle, above the author and date lines.
  const auto pages = KeloTest::PdftotextWords(saved);
  // Must be fatal, as pages.front() is read below.
  ASSERT_FALSE(pages.empty());
  bool found = false;
  float reviewedBottom = 0.0f;
  std::vector<float> lowerLines;
  for (const KeloTest::BoxWord& word : pages.front()) {
    const auto left = static_cast<float>(word.xMin);
    const auto right = static_cast<float>(word.xMax);
    // Word boxes are measured down from the top of the page, so yMin becomes the upper edge and
    // yMax the lower one.
    const float top = kHeight - static_cast<float>(word.yMin);
    const float bottom = kHeight - static_cast<float>(word.yMax);
    if (word.text == "REVIEWED") {
      found = true;
      reviewedBottom = bottom;
      // The middle of the stamp is x = 295, with two units allowed on either side.
      EXPECT_NEAR((left + right) / 2.0f, (220.0f + 370.0f) / 2.0f, 2.0f);
    } else if (left >= 220 && right <= 370 && bottom >= 70 && top <= 120) {
      lowerLines.push_back(top);
    }
  }
  EXPECT_TRUE(found);
  EXPECT_FALSE(lowerLines.empty()) << "author and date lines";
  for (const float top : lowerLines) EXPECT_LE(top, reviewedBottom + 0.5f);
}

// Squares and circles read from a file, with the file's appearance or one built on loading, moved
// as the edit tool moves them (their placement shifted) and the move undone and redone: the size
// never changes, whatever the border width, and the saved Rect lies exactly where it was moved.
TEST_F(ShapePageOracleTest, ShapesReadFromAFileMoveWithoutChangingSize) {
  KELO_REQUIRE_TOOL("qpdf");
  // The name is written as the annotation's NM and finds its saved Rect again at the end. The
  // rectangle holds what the file says before the move.
  struct Case {
    std::string name;
    const char* subtype;
    int width;
    bool appearance;
    Math::Rectangle rect;
  };
  std::vector<Case> cases;
  // Entry i becomes object i + 1. The page, entry 2, stays empty until the loop has gathered its
  // annotations, and object 4 is the empty form shared by the shapes that bring an appearance.
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "",
      "<< /Type /XObject /Subtype /Form /BBox [0 0 60 30] /Length 0 >>\nstream\n\nendstream"};
  std::string kids;
  for (const char* subtype : {"Square", "Circle"})
    for (const int width : {0, 1, 3})
      for (const bool appearance : {false, true}) {
        // Five shapes to a row, the integer division giving the row. With seven cases already
        // made, x = 20 + 70 * 2 = 160 and y = 40 + 80 * 1 = 120. The twelve shapes stay on the
        // page even after the move.
        const float x = 20.0f + 70.0f * static_cast<float>(cases.size() % 5);
        const float y = 40.0f + 80.0f * static_cast<float>(cases.size() / 5);
        Case c{std::string(subtype) + std::to_string(width) + (appearance ? "-kept" : "-built"), subtype, width,
               appearance, Math::Rectangle(x, y + 30, x + 60, y)};
        bodies.push_back("<< /Type /Annot /Subtype /" + std::string(subtype) + " /NM (" + c.name + ") /Rect [" +
                         std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + " " +
                         std::to_string(static_cast<int>(x) + 60) + " " + std::to_string(static_cast<int>(y) + 30) +
                         "] /C [1 0 0] /BS << /W " + std::to_string(width) + " >>" +
                         (appearance ? " /AP << /N 4 0 R >>" : "") + " >>");
        // Read after the push, the size is the number of the object just added: the first shape is
        // "5 0 R".
        kids += std::to_string(bodies.size()) + " 0 R ";
        cases.push_back(c);
      }
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Annots [" + kids + "] >>";
  KeloTest::MarkupDocument document;
  ASSERT_TRUE(document.OpenText(folder_ / "shapes.pdf", KeloTest::BuildPdf(bodies)));
  const auto markups = document.Manager().GetMarkups();
  // Shapes and cases are paired by index from here on, so a missing or extra one has to stop the
  // test.
  ASSERT_EQ(markups.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto& shape = markups[i];
    // Placed by the frame the file gave, whether or not the rectangle shown holds the border.
    const Math::Rectangle before = ShapeFrame::Bound(shape->GetMatrix());
    EXPECT_EQ(before, cases[i].rect);
    EXPECT_EQ(shape->GetPlacementRect(), before);
    Math::Rectangle moved = before;
    moved.Offset(10, -5);
    shape->SetRect(moved);
    // Created after the shape has been moved and given the old rectangle, so the first step to try
    // is Revert and not Apply.
    CMove_Annotation_Action move(0, 0, shape, before);
    EXPECT_EQ(shape->GetPlacementRect(), moved);
    // The second round starts from what the first left behind, which shows any change of size that
    // builds up with each undo and redo.
    for (int round = 0; round < 2; ++round) {
      move.Revert(nullptr);
      EXPECT_EQ(shape->GetPlacementRect(), before);
      move.Apply(nullptr);
      EXPECT_EQ(shape->GetPlacementRect(), moved);
    }
  }
  const auto saved = folder_ / "moved.pdf";
  ASSERT_TRUE(document.SaveAs(saved));
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  // The four numbers are appended under the annotation's name, so an annotation stored twice would
  // give eight and fail the comparison.
  std::map<std::string, std::vector<double>> rects;
  const Json report = KeloTest::QpdfObjectsReport(saved);
  for (const auto& [key, value] : report.items()) {
    const Json& entry = value.contains("value") ? value.at("value") : value;
    if (!entry.is_object() || !entry.contains("/NM") || !entry.contains("/Rect")) continue;
    for (const auto& number : entry.at("/Rect"))
      rects[entry.at("/NM").get<std::string>()].push_back(number.get<double>());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A saved Rect runs left, bottom, right, top, unlike the Rectangle constructor. The first
    // case, 20 40 80 70, is expected as 30 35 90 65, with no tolerance.
    const std::vector<double> expected{c.rect.left + 10.0, c.rect.bottom - 5.0, c.rect.right + 10.0, c.rect.top - 5.0};
    // qpdf's JSON marks text strings with "u:". A name absent from the file yields an empty list
    // here and so fails.
    EXPECT_EQ(rects["u:" + c.name], expected);
  }
}

}  // namespace
}  // namespace shape_page_oracle_test
}  // namespace Core
