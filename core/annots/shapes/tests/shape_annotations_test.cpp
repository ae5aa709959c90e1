// Squares, circles, polylines, block arrows, ink and stamps: what they read, what they build and
// what a save writes, on small files of object lines.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/border_style.h"
#include "core/annots/markup/tests/markup_test_document.h"
#include "core/annots/shapes/block_arrow_annotation.h"
#include "core/annots/shapes/border_effect.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/pe_subpath.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace shape_annotations_test {
namespace {

using KeloTest::MarkupPdf;

// Null in two cases: the annotation has no appearance, or the appearance draws something other
// than a form. Tests that dereference the result directly count on a form being there.
std::shared_ptr<XObjectForm> FormOf(const Annotation& annotation) {
  return annotation.GetAppearance() ? std::dynamic_pointer_cast<XObjectForm>(annotation.GetAppearance()->GetXObject())
                                    : nullptr;
}

// The points of every path drawn directly in the form.
std::vector<Math::Point> PathPoints(const Annotation& annotation) {
  // Looks only at the form's direct children, so paths inside nested forms or marked sections are
  // not collected. No form and a form without paths both give an empty list.
  std::vector<Math::Point> points;
  const std::shared_ptr<XObjectForm> form = FormOf(annotation);
  if (!form) return points;
  for (std::size_t i = 0; i < form->GetContent()->GetCount(); ++i) {
    const auto* path = dynamic_cast<const VectorImage*>(form->GetContent()->GetChild(i));
    if (path && path->GetPath()) path->GetPath()->CollectPoints(points);
  }
  return points;
}

// ASSERT_EQ ends only this helper, so the calling test runs on after a size mismatch. It also
// keeps the loop from reading past the shorter list.
void ExpectNumbers(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << i;
}

// The expected sides come in the order of a PDF Rect: left, bottom, right, top. The
// Math::Rectangle constructor takes left, top, right, bottom, so the same box is spelled
// differently in the two calls.
void ExpectRect(const Math::Rectangle& actual, float left, float bottom, float right, float top) {
  EXPECT_NEAR(actual.left, left, 0.01f);
  EXPECT_NEAR(actual.bottom, bottom, 0.01f);
  EXPECT_NEAR(actual.right, right, 0.01f);
  EXPECT_NEAR(actual.top, top, 0.01f);
}

// GoogleTest makes a new fixture object for each test, so the folder, the document and the file
// counters start afresh. A test builds its input with Open or Load, edits the annotation, and
// checks the written result through Resave.
class ShapeAnnotationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    // A fixed clock makes dates taken from "now" comparable with a literal. It is static, shared
    // by all annotations, and so outlives the test unless it is reset.
    Annotation::SetClock([] { return PDFDate("D:20261217120000Z"); });
  }
  // An empty function drops the test's clock, including one that a test put in place of the one
  // from SetUp.
  void TearDown() override { Annotation::SetClock({}); }

  // The annotation becomes object 5, the one the page lists, and the entries of `more` follow from
  // object 6 on. That is why test input can say "/AP << /N 6 0 R >>" for its first extra body, or
  // "5 0 R" to point at the annotation itself.
  AnnotationsManager& Open(const std::string& annotation, const std::vector<std::string>& more = {}) {
    std::vector<std::string> bodies = {annotation};
    bodies.insert(bodies.end(), more.begin(), more.end());
    // EXPECT_TRUE, because the ASSERT macros return without a value and do not compile in a
    // function that returns one. The counter gives each opened file a name of its own: in-1.pdf,
    // in-2.pdf.
    EXPECT_TRUE(document_.OpenText(folder_ / ("in-" + std::to_string(++opens_) + ".pdf"), MarkupPdf("5 0 R", bodies)));
    return document_.Manager();
  }
  template <typename T>
  std::shared_ptr<T> Load(const std::string& annotation, const std::vector<std::string>& more = {}) {
    // Searches the markups first, then the other annotations, by C++ type and not by subtype name.
    // Null means that no annotation of type T came out of the file, which the tests use to show
    // that input was refused.
    AnnotationsManager& manager = Open(annotation, more);
    for (const auto* list : {&manager.GetMarkups(), &manager.GetOthers()}) {
      for (const auto& entry : *list) {
        if (auto found = std::dynamic_pointer_cast<T>(entry)) return found;
      }
    }
    return nullptr;
  }
  // Saves, reopens and answers the first annotation of the page as the type, with its dictionary.
  template <typename T>
  std::shared_ptr<T> Resave(const PDFObjectDictionary** dictionary = nullptr) {
    // The annotation returned is a new object read from the saved file, not the one that was
    // edited. Loops therefore assign it back to their variable before the next edit.
    EXPECT_TRUE(document_.SaveAndReopen(folder_ / ("saved-" + std::to_string(++saves_) + ".pdf")));
    AnnotationsManager& manager = document_.Manager();
    for (const auto* list : {&manager.GetMarkups(), &manager.GetOthers()}) {
      for (const auto& entry : *list) {
        auto found = std::dynamic_pointer_cast<T>(entry);
        if (!found) continue;
        // Written only when a match is found; otherwise the caller's pointer keeps its null. It is
        // a raw pointer to an object of the reopened file, so read it before the next save or
        // open.
        if (dictionary) {
          const PDFObject* object = document_.Get().GetPDFFile().LoadObjByRef(*found->GetReference());
          *dictionary = static_cast<const PDFObjectDictionary*>(object);
        }
        return found;
      }
    }
    return nullptr;
  }
  void Add(const std::shared_ptr<Annotation>& annotation) { document_.Manager().AddMarkup(annotation); }
  Repository* Repo() { return document_.Repository(); }
  // A missing entry or one that is not an array gives an empty list, and elements that are not
  // numbers are left out. A comparison with the expected list then fails on its length.
  static std::vector<float> Numbers(const PDFObjectDictionary& dictionary, const char* key) {
    std::vector<float> numbers;
    const PDFObject* entry = dictionary.Get(key);
    if (!entry || entry->GetType() != EPOT_Array) return numbers;
    const auto& array = static_cast<const PDFObjectArray&>(*entry);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      if (const PDFObjectNumber* number = array.Get(i)->ToNumber(nullptr)) numbers.push_back(number->AsReal());
    }
    return numbers;
  }
  // A missing entry and one of another type both give the empty string, so callers that must tell
  // them apart test Get themselves.
  static std::string NameOf(const PDFObjectDictionary& dictionary, const char* key) {
    const PDFObject* entry = dictionary.Get(key);
    return entry && entry->GetType() == EPOT_Name ? static_cast<const PDFObjectName&>(*entry).GetName() : "";
  }

  // Declared before the document, so it is destroyed after it: the files are still in place while
  // the document closes.
  KeloTest::ScratchFolder folder_;
  KeloTest::MarkupDocument document_;
  int opens_ = 0;
  int saves_ = 0;
};

TEST_F(ShapeAnnotationsTest, BorderEffectsKeepOnlyTheStylesAndIntensitiesTheyKnow) {
  struct Case {
    const char* be;
    const char* saved;
  };
  // Style and intensity are judged separately. With "/S /C /I 3" the style stays and the 3 is
  // dropped; with "/S /c /I 2" the lower-case style is dropped and the 2 stays. A fraction such as
  // 1.5 is dropped too, and an effect with nothing left is still written as an empty dictionary.
  const Case cases[] = {
      {"<< /S /C /I 3 >>", "S=C"},
      {"<< /S /S /I 0 >>", "S=S I=0"},
      {"<< /S /c /I 2 >>", "I=2"},
      {"<< /S /Cloudy /I 1.5 >>", ""},
      {"<< >>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.be);
    Open("<< /Type /Annot /Subtype /Square /Rect [10 10 60 40] /BE " + std::string(c.be) + " >>");
    const PDFObjectDictionary* dictionary = nullptr;
    // An edit before the save, so that the BE checked below is the one the annotation writes from
    // what it kept. at(0) throws when the square failed to load, which fails the test at this
    // point.
    document_.Manager().GetMarkups().at(0)->SetColor(0xFF);
    ASSERT_TRUE(Resave<SquareAnnotation>(&dictionary));
    // A static_cast of a null pointer stays null, so the check on the next line still catches a
    // missing entry. The cast itself does not check the object's type.
    const auto* be = static_cast<const PDFObjectDictionary*>(dictionary->Get("BE"));
    ASSERT_TRUE(be);
    std::string saved;
    // Puts the entries into one string for comparison: both present give "S=S I=0", an intensity
    // alone gives "I=2" without a leading space.
    if (be->Get("S")) saved += "S=" + NameOf(*be, "S");
    if (const PDFObject* intensity = be->Get("I")) {
      saved += std::string(saved.empty() ? "" : " ") +
               "I=" + std::to_string(static_cast<const PDFObjectNumber&>(*intensity).AsInteger());
    }
    EXPECT_EQ(saved, c.saved);
  }
}

TEST_F(ShapeAnnotationsTest, ACircleDrawsOnItsFrameWithTheLineWidthAndIsWrittenOnTheFrame) {
  auto circle = Load<SquareAnnotation>("<< /Type /Annot /Subtype /Circle /Rect [0 0 100 50] >>");
  ASSERT_TRUE(circle);
  EXPECT_TRUE(circle->IsCircle());
  EXPECT_FALSE(circle->IsModified()) << "building the missing appearance is no edit";
  circle->SetColor(0x0000FF);
  // The frame 0..100 by 0..50 grows by a line width of 1 on each side, giving -1..101 by -1..51.
  // The curves stay on the frame itself, which is why the ellipse's top is checked at 50 and not
  // at 51.
  ExpectRect(circle->GetRect(), -1, -1, 101, 51);
  ExpectRect(FormOf(*circle)->GetFormBBox(), -1, -1, 101, 51);
  // Four curves from the top of the ellipse: 13 points, the first on (50, 50).
  const std::vector<Math::Point> points = PathPoints(*circle);
  ASSERT_GE(points.size(), 13u);
  EXPECT_NEAR(points[0].x, 50, 0.01);
  EXPECT_NEAR(points[0].y, 50, 0.01);
  // Repeated saves would reveal a drift: if the outer box were written as Rect, the first round
  // would already show -1 -1 101 51, and later rounds would grow further.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const PDFObjectDictionary* dictionary = nullptr;
    circle = Resave<SquareAnnotation>(&dictionary);
    ASSERT_TRUE(circle && dictionary);
    EXPECT_EQ(NameOf(*dictionary, "Subtype"), "Circle");
    EXPECT_EQ(Numbers(*dictionary, "Rect"), (std::vector<float>{0, 0, 100, 50}));
    // An edit between the saves: the frame stays.
    circle->SetColor(0x00FF00 + static_cast<std::uint32_t>(round));
  }
}

TEST_F(ShapeAnnotationsTest, SquaresReadTheirBorderAndRefuseOtherSubtypes) {
  // Without a BS entry the border comes from the Border array: its third number is the width, 3,
  // and the inner array makes the style dashed. The width also sets how far the outer box reaches
  // beyond the frame, here from 0..40 to -3..43.
  auto square = Load<SquareAnnotation>("<< /Type /Annot /Subtype /Square /Rect [0 0 40 40] /Border [0 0 3 [2 1]] >>");
  ASSERT_TRUE(square);
  ASSERT_TRUE(square->GetBorderStyle());
  EXPECT_EQ(square->GetBorderStyle()->GetWidth(), 3.0f);
  EXPECT_EQ(square->GetBorderStyle()->GetStyle(), BorderStyle::kDashed);
  EXPECT_EQ(square->GetBorderStyle()->GetDashArray(), (std::vector<float>{2, 1}));
  ExpectRect(square->GetRect(), -3, -3, 43, 43);
  // Without CreationDate the markup was created now, by the annotations' clock.
  EXPECT_EQ(square->GetCreationDate()->ToString(), PDFDate("D:20261217120000Z").ToString());

  // Registered under Square, the lower-case name is no square.
  AnnotationsManager& manager = Open("<< /Type /Annot /Subtype /square /Rect [0 0 40 40] >>");
  // Holds whether the annotation is left out or loaded as some other type; only a SquareAnnotation
  // fails it.
  for (const auto& entry : manager.GetMarkups()) EXPECT_FALSE(std::dynamic_pointer_cast<SquareAnnotation>(entry));
}

TEST_F(ShapeAnnotationsTest, ToolSquaresAndCirclesCarryTheDefaultsAndKeepTheirFrameWhenMoved) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  auto square = SquareAnnotation::CreateSquare(Repo());
  // SetRect takes the frame, 20..120 both ways, and the outer box comes out one line width larger,
  // 19..121.
  square->SetRect(Math::Rectangle(20, 120, 120, 20));
  ExpectRect(square->GetRect(), 19, 19, 121, 121);
  // A move places the frame; its size stays (undo and redo give it back).
  Math::Rectangle moved = square->GetPlacementRect();
  moved.Offset(10, 0);
  // Shifted by 10, the frame must be 30..130 and the outer box 29..131. A line width added once
  // more during the move would show as a wider frame.
  square->SetRect(moved);
  ExpectRect(square->GetRect(), 29, 19, 131, 121);
  ExpectRect(square->GetFrameRect(), 30, 20, 130, 120);
  auto circle = SquareAnnotation::CreateSquare(Repo());
  circle->MakeCircle();
  // This circle is checked in memory only and is not added to the page, so the Resave below finds
  // the square.
  circle->SetRect(SquareAnnotation::GetDefaultShapeBox());
  EXPECT_EQ(circle->GetSubject(), L"Oval");
  EXPECT_EQ(square->GetSubject(), L"Rectangle");
  Add(square);
  const PDFObjectDictionary* dictionary = nullptr;
  ASSERT_TRUE(Resave<SquareAnnotation>(&dictionary));
  const auto* be = static_cast<const PDFObjectDictionary*>(dictionary->Get("BE"));
  ASSERT_TRUE(be);
  EXPECT_EQ(NameOf(*be, "S"), "S");
  ASSERT_TRUE(be->Get("I"));
  const auto* bs = static_cast<const PDFObjectDictionary*>(dictionary->Get("BS"));
  ASSERT_TRUE(bs);
  EXPECT_EQ(NameOf(*bs, "S"), "S");
  EXPECT_EQ(Numbers(*dictionary, "Rect"), (std::vector<float>{30, 20, 130, 120}));
}

TEST_F(ShapeAnnotationsTest, ATurnedSquareKeepsItsFrameAndTurnThroughSaves) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  auto square = SquareAnnotation::CreateSquare(Repo());
  square->SetRect(Math::Rectangle(50, 150, 150, 100));
  Math::Matrix turned = square->GetMatrix();
  // Turns about the frame's own centre: (50 + 150) / 2 = 100 and (100 + 150) / 2 = 125. The centre
  // stays put and only the direction changes.
  turned.RotateAt(30.0f, Math::Point(100, 125), false);
  square->SetMatrix(turned);
  // The form's matrix is read next, so the appearance is rebuilt first with the new matrix.
  square->UpdateAppearance();
  EXPECT_NEAR(FormOf(*square)->GetMatrix().Decompose().rotation, 30.0f, 0.01f);
  Add(square);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const PDFObjectDictionary* dictionary = nullptr;
    square = Resave<SquareAnnotation>(&dictionary);
    ASSERT_TRUE(square);
    // Rect holds the unturned frame. The upright box around the turned shape would be 100 * cos 30
    // + 50 * sin 30 = 111.6 wide, about 44.2 to 155.8; written as Rect, it would enlarge the
    // square with each save.
    ExpectNumbers(Numbers(*dictionary, "Rect"), {50, 100, 150, 150});
    EXPECT_NEAR(square->GetMatrix().Decompose().rotation, 30.0f, 0.01f);
    square->SetColor(0x0000FF);
  }
}

TEST_F(ShapeAnnotationsTest, VerticesReadInPairsAndPolygonsStayPolygons) {
  struct Case {
    const char* vertices;
    std::vector<Math::Point> expected;
  };
  // A left-over last number is dropped, and a pair with a non-number is skipped whole, so "1 /x 3
  // 4" gives (3, 4) and not a shifted pair. A repeated closing vertex is kept. "5 0 R" is the
  // annotation's own dictionary, not an array: the shape loads with no vertices.
  const Case cases[] = {
      {"[1 2 3]", {{1, 2}}},
      {"[1 /x 3 4]", {{3, 4}}},
      {"[0 0 10 0 5 8 0 0]", {{0, 0}, {10, 0}, {5, 8}, {0, 0}}},
      {"5 0 R", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertices);
    auto shape = Load<PolylineAnnotation>("<< /Type /Annot /Subtype /Polygon /Rect [0 0 10 8] /Vertices " +
                                          std::string(c.vertices) + " >>");
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->GetVertices().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(shape->GetVertices()[i], c.expected[i]);
  }

  // A polygon from another producer, its first vertex not repeated: closed, and still a Polygon.
  auto polygon = Load<PolylineAnnotation>(
      "<< /Type /Annot /Subtype /Polygon /Rect [0 0 100 80] "
      "/Vertices [0 0 100 0 50 80] >>");
  ASSERT_TRUE(polygon);
  // Closed although the last vertex differs from the first, and so it accepts an interior colour,
  // unlike the PolyLine with the same vertices below.
  EXPECT_TRUE(polygon->IsClosed());
  polygon->SetInteriorColor(Color::CreateRGB(1, 0, 0));
  EXPECT_TRUE(polygon->GetInteriorColor());
  const PDFObjectDictionary* dictionary = nullptr;
  ASSERT_TRUE(Resave<PolylineAnnotation>(&dictionary));
  EXPECT_EQ(NameOf(*dictionary, "Subtype"), "Polygon");
  EXPECT_EQ(Numbers(*dictionary, "Rect"), (std::vector<float>{0, 0, 100, 80}));
  // Still three vertices: closing the polygon is a matter of drawing, and no repeated first vertex
  // is added to the file.
  EXPECT_EQ(Numbers(*dictionary, "Vertices"), (std::vector<float>{0, 0, 100, 0, 50, 80}));

  auto open = Load<PolylineAnnotation>(
      "<< /Type /Annot /Subtype /PolyLine /Rect [0 0 100 80] "
      "/Vertices [0 0 100 0 50 80] >>");
  ASSERT_TRUE(open);
  open->SetInteriorColor(Color::CreateRGB(1, 0, 0));
  EXPECT_FALSE(open->GetInteriorColor()) << "an open line takes no interior colour";
}

TEST_F(ShapeAnnotationsTest, ShapesMadeByTheToolsAreNamedByTheirVertexCount) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  const std::vector<Math::Point> square = {{0, 0}, {10, 0}, {5, 8}, {0, 0}};
  auto shape = PolylineAnnotation::CreateShape(Repo(), square);
  EXPECT_EQ(shape->GetSubject(), L"Multipoint shape");
  EXPECT_TRUE(shape->IsClosed());
  const std::vector<Math::Point> points = PathPoints(*shape);
  EXPECT_EQ(points.size(), 5u) << "a move and four lines";
  // The name depends on the number of vertices alone, not on their positions. Counts outside the
  // table, such as 3 or the 4 used above, fall back to "Multipoint shape". The name matters on
  // reading too, since "Block Arrow" decides which class is created.
  for (const auto& [count, subject] : std::vector<std::pair<std::size_t, std::wstring>>{{5, L"Triangle"},
                                                                                        {8, L"Block Arrow"},
                                                                                        {12, L"Star"},
                                                                                        {14, L"Multiply"},
                                                                                        {26, L"Explosion"},
                                                                                        {44, L"Braces"},
                                                                                        {3, L"Multipoint shape"}}) {
    EXPECT_EQ(PolylineAnnotation::SubjectForVertexCount(count), subject);
  }
  Add(shape);
  const PDFObjectDictionary* dictionary = nullptr;
  ASSERT_TRUE(Resave<PolylineAnnotation>(&dictionary));
  const auto* be = static_cast<const PDFObjectDictionary*>(dictionary->Get("BE"));
  ASSERT_TRUE(be);
  EXPECT_EQ(NameOf(*be, "S"), "S");
}

TEST_F(ShapeAnnotationsTest, FlatShapesNeverDivideByZero) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  // In turn: no width, no height, neither, and no vertices at all. Scaling to the new box by new
  // size over old size would give 100 / 0, an infinity, or 0 / 0, a NaN; isfinite rejects both.
  // With the empty list the loops have nothing to check, and the case only shows that the calls
  // return.
  for (const std::vector<Math::Point>& vertices :
       std::vector<std::vector<Math::Point>>{{{10, 10}, {10, 60}}, {{10, 10}, {80, 10}}, {{5, 5}, {5, 5}}, {}}) {
    auto shape = PolylineAnnotation::CreateShape(Repo(), vertices);
    shape->SetRect(Math::Rectangle(0, 50, 100, 0));
    for (const Math::Point& point : PathPoints(*shape)) {
      EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    }
    for (const Math::Point& vertex : shape->GetVertices()) {
      EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));
    }
  }
}

TEST_F(ShapeAnnotationsTest, ABlockArrowKeepsItsHeadHalfTheShorterSide) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  // Pointing right: tail 0..60, head base at 60, tip at 100.
  const std::vector<Math::Point> arrow = {{0, 10}, {60, 10}, {60, 0}, {100, 20}, {60, 40}, {60, 30}, {0, 30}, {0, 10}};
  auto block = BlockArrowAnnotation::CreateBlockArrow(Repo(), arrow);
  EXPECT_EQ(block->GetSubject(), L"Block Arrow");
  // Both frames are 40 high and much wider, so the head must be 20 long in each. Plain stretching
  // of the 100 wide arrow to 200 would make the 40 long head 80.
  for (const Math::Rectangle& frame : {Math::Rectangle(0, 40, 200, 0), Math::Rectangle(10, 100, 400, 60)}) {
    block->SetRect(frame);
    const std::vector<Math::Point>& v = block->GetVertices();
    const float head = 0.5f * std::min(frame.GetWidth(), frame.GetHeight());
    SCOPED_TRACE(head);
    // Vertex 3 is the tip, and vertices 1, 2, 4 and 5 lie on the head's base. The base must stay
    // one vertical line, or the head would be skewed against the shaft.
    EXPECT_NEAR(v[3].x - v[1].x, head, 0.01f);
    for (const std::size_t i : {2u, 4u, 5u}) EXPECT_NEAR(v[i].x, v[1].x, 0.01f);
  }
  Add(block);
  // Asked for as the base type, so that a plain polyline would be found as well and the check
  // below would fail on its type.
  auto read = Resave<PolylineAnnotation>();
  EXPECT_TRUE(std::dynamic_pointer_cast<BlockArrowAnnotation>(read)) << "the subject makes it a block arrow";
}

TEST_F(ShapeAnnotationsTest, InkReadsItsStrokesAndFailsOnBrokenLists) {
  struct Case {
    const char* entries;
    bool loads;
    std::size_t strokes;
  };
  // Stricter than vertices: one bad element, such as a name or a bare number in place of a stroke,
  // refuses the whole annotation. An odd last number is tolerated, and an empty stroke still
  // counts as one. An empty list loads only when the file brings an appearance. "6 0 R" is the
  // form stream below, not an array.
  const Case cases[] = {
      {"/InkList [[]]", true, 1},
      {"/InkList [[]] /AP << /N 6 0 R >>", true, 1},
      {"/InkList []", false, 0},
      {"/InkList [] /AP << /N 6 0 R >>", true, 0},
      {"", false, 0},
      {"/InkList [10 20]", false, 0},
      {"/InkList [[10 /x]]", false, 0},
      {"/InkList [[10 20 30]]", true, 1},
      {"/InkList 6 0 R", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto ink =
        Load<InkAnnotation>("<< /Type /Annot /Subtype /Ink /Rect [0 0 50 50] " + std::string(c.entries) + " >>",
                            {"<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 0 >>\nstream\n\nendstream"});
    EXPECT_EQ(static_cast<bool>(ink), c.loads);
    if (ink) {
      EXPECT_EQ(ink->GetStrokes().size(), c.strokes);
    }
  }
}

TEST_F(ShapeAnnotationsTest, InkDrawsDotsAndFollowsItsRectangle) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  InkAnnotation::Strokes strokes = {std::make_shared<InkAnnotation::Stroke>(InkAnnotation::Stroke{{30, 40}}),
                                    std::make_shared<InkAnnotation::Stroke>(InkAnnotation::Stroke{{30, 30}, {60, 30}})};
  auto ink = std::make_shared<InkAnnotation>(Repo(), strokes, L"Zoë", 0x0000FF, 2.0f, 1.0f);
  // The points span 30..60 by 30..40, and the box leaves 12 around them: 30 - 12 = 18, 60 + 12 =
  // 72, 40 + 12 = 52.
  ExpectRect(ink->GetRect(), 18, 18, 72, 52);
  EXPECT_EQ(ink->GetSubject(), L"Pencil");
  EXPECT_EQ(ink->GetAuthor(), L"Zoë");
  // The dot: a move to the point, then a half-unit square whose upper right corner is the point.
  std::vector<Math::Point> points = PathPoints(*ink);
  ASSERT_GE(points.size(), 2u);
  // Path points count from the box's lower left corner (18, 18), so the dot at (30, 40) is drawn
  // at 30 - 18 = 12 and 40 - 18 = 22.
  EXPECT_EQ(points[0], Math::Point(12, 22));
  EXPECT_EQ(points[1], Math::Point(11.5f, 21.5f));

  const std::shared_ptr<RasterImage> before = ink->GetAppearance();
  ink->SetRect(ink->GetRect());
  EXPECT_EQ(ink->GetAppearance(), before) << "the same rectangle rebuilds nothing";
  // Twice as wide: every x twice as far from the left side.
  ink->SetRect(Math::Rectangle(18, 52, 18 + 2 * 54, 18));
  // Resizing changes the stored points, not just the drawing. The width goes from 54 to 108, so x
  // = 30 becomes 18 + 2 * 12 = 42 and x = 60 becomes 102; the height is unchanged, so y stays 30.
  EXPECT_EQ(ink->GetStrokes()[1]->at(0), Math::Point(18 + 2 * 12, 30));
  EXPECT_EQ(ink->GetStrokes()[1]->at(1), Math::Point(18 + 2 * 42, 30));
  Add(ink);
  const PDFObjectDictionary* dictionary = nullptr;
  ASSERT_TRUE(Resave<InkAnnotation>(&dictionary));
  EXPECT_EQ(NameOf(*dictionary, "Subtype"), "Ink");
  ASSERT_TRUE(dictionary->Get("BS"));
}

TEST_F(ShapeAnnotationsTest, StampsKeepTheNameTheyWereReadWith) {
  struct Case {
    const char* entries;
    std::int32_t kind;
    std::int32_t index;
    const char* saved;
  };
  // First and last name of the table, then names outside it. Matching is case-sensitive:
  // "approved" is a custom stamp and goes back as read, while a stamp without a name is written as
  // "Custom". The index stays 0 for custom stamps, so it means something only together with
  // kStandard.
  const Case cases[] = {
      {"/Name /Approved", StampAnnotation::kStandard, 0, "Approved"},
      {"/Name /Void", StampAnnotation::kStandard, 17, "Void"},
      {"/Name /approved", StampAnnotation::kCustom, 0, "approved"},
      {"/Name /Custom", StampAnnotation::kCustom, 0, "Custom"},
      {"", StampAnnotation::kCustom, 0, "Custom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto stamp =
        Load<StampAnnotation>("<< /Type /Annot /Subtype /Stamp /Rect [10 10 192 62] " + std::string(c.entries) + " >>");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->GetStampKind(), c.kind);
    EXPECT_EQ(stamp->GetStandardIndex(), c.index);
    EXPECT_FALSE(stamp->IsModified());
    if (c.kind == StampAnnotation::kStandard) {
      ASSERT_TRUE(FormOf(*stamp)) << "the built-in drawing stands in";
      EXPECT_EQ(FormOf(*stamp)->GetFormBBox().GetHeight(), 52.0f);
    }
    // Makes the save write the annotation's own entries, so that Name below comes from the stamp's
    // kind and loaded name.
    stamp->SetContents(L"edited");
    const PDFObjectDictionary* dictionary = nullptr;
    ASSERT_TRUE(Resave<StampAnnotation>(&dictionary));
    EXPECT_EQ(NameOf(*dictionary, "Name"), c.saved);
  }
  // The file's own drawing is kept.
  auto stamp =
      Load<StampAnnotation>("<< /Type /Annot /Subtype /Stamp /Rect [10 10 60 60] /Name /Approved /AP << /N 6 0 R >> >>",
                            {"<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 0 >>\nstream\n\nendstream"});
  ASSERT_TRUE(stamp);
  // The 50 wide box is that of the file's form, which shows that a known name does not replace a
  // stored appearance.
  EXPECT_EQ(FormOf(*stamp)->GetFormBBox().GetWidth(), 50.0f);
  EXPECT_FALSE(Load<StampAnnotation>("<< /Type /Annot /Subtype /Stamp /Rect [0 0 5 5] >>") == nullptr);
}

TEST_F(ShapeAnnotationsTest, EveryStandardStampSavesItsNameAndBox) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  for (std::int32_t index = 0; index < 18; ++index) {
    auto stamp = std::make_shared<StampAnnotation>(Repo(), document_.Get().GetPredefinedAppStreamsMan());
    stamp->CreatePopup();
    stamp->SetStandardStamp(index);
    // The qualified name calls the base class version directly, past any override. It places the
    // stamp's box and leaves the drawing set one line earlier as it is.
    stamp->Annotation::SetRect(StampAnnotation::GetStandardStampRect(Math::Point(0, 200), index));
    ASSERT_TRUE(FormOf(*stamp)) << index;
    EXPECT_EQ(FormOf(*stamp)->GetFormBBox(), StampAnnotation::GetPredefinedStampBBox(index));
    Add(stamp);
  }
  ASSERT_TRUE(document_.SaveAndReopen(folder_ / "stamps.pdf"));
  std::int32_t index = 0;
  for (const auto& entry : document_.Manager().GetMarkups()) {
    auto stamp = std::dynamic_pointer_cast<StampAnnotation>(entry);
    if (!stamp) continue;
    EXPECT_EQ(stamp->GetStampKind(), StampAnnotation::kStandard);
    // The stamps come back in the order they were added. The index moves on inside this check, so
    // the next line uses index - 1 for the same stamp.
    EXPECT_EQ(stamp->GetStandardIndex(), index++);
    EXPECT_EQ(FormOf(*stamp)->GetFormBBox().GetWidth(), StampAnnotation::GetPredefinedStampBBox(index - 1).GetWidth());
  }
  // Catches stamps lost on the way, which the loop alone would pass over.
  EXPECT_EQ(index, 18);
}

// The text objects drawn by the forms under an element, depth first.
void CollectPhrases(PageElementSequence& sequence, std::vector<CPhrase*>& phrases, std::vector<std::string>& tags) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    PageElement* child = sequence.GetChild(i);
    if (auto* section = dynamic_cast<BMCElement*>(child)) {
      // The tag is noted before the section's content is visited, so tags and phrases come out in
      // drawing order and phrases[0] is the first text drawn. The phrase pointers belong to the
      // form and last only as long as its content.
      tags.push_back(section->GetTag());
      CollectPhrases(*section, phrases, tags);
    } else if (auto* image = dynamic_cast<RasterImage*>(child)) {
      if (auto form = std::dynamic_pointer_cast<XObjectForm>(image->GetXObject())) {
        CollectPhrases(*form->GetContent(), phrases, tags);
      }
    } else if (auto* text = dynamic_cast<TextObject*>(child)) {
      for (auto& phrase : text->GetPhrases()) phrases.push_back(phrase.get());
    }
  }
}

TEST_F(ShapeAnnotationsTest, DynamicStampsCentreTheirTextAboveTheAuthorAndDate) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  struct Case {
    std::wstring text;
    std::wstring author;
    float size;
    std::vector<std::string> tags;
  };
  // Without an author the author section is left out altogether, while the date is drawn in all
  // four cases because the flag for these lines is on by default. Size 0 asks for fitted text; 40
  // for the long text is more than the frame's width allows, so it has to shrink.
  const Case cases[] = {
      {L"REVIEWED", L"Zoë", 0, {"Dynamic Background", "KeloPDF_Author", "KeloPDF_Date"}},
      {L"REVIEWED", L"", 0, {"Dynamic Background", "KeloPDF_Date"}},
      {L"A TEXT FAR TOO WIDE FOR THE STAMP FRAME", L"", 40, {"Dynamic Background", "KeloPDF_Date"}},
      {L"OK", L"", 20, {"Dynamic Background", "KeloPDF_Date"}},
  };
  std::shared_ptr<FontResource> font;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " characters, size " << c.size);
    auto stamp = std::make_shared<StampAnnotation>(Repo(), document_.Get().GetPredefinedAppStreamsMan());
    stamp->CreatePopup();
    // Set before SetText and MakeDynamic, which build the drawing, so that the author line is part
    // of it.
    stamp->SetAuthor(c.author);
    stamp->SetFontSize(c.size);
    stamp->SetText(c.text);
    stamp->MakeDynamic();
    ASSERT_TRUE(FormOf(*stamp));
    // One Times-Roman object serves every stamp of the document.
    if (font) {
      EXPECT_EQ(stamp->GetStampFont(), font);
    }
    font = stamp->GetStampFont();
    std::vector<CPhrase*> phrases;
    std::vector<std::string> tags;
    CollectPhrases(*FormOf(*stamp)->GetContent(), phrases, tags);
    EXPECT_EQ(tags, c.tags);
    ASSERT_GE(phrases.size(), 2u);
    const Math::Rectangle text = phrases[0]->GetBoundingRect();
    // The box is 300 by 100, so the text is centred on (150, 50). An author line lifts it by 0.15
    // * 80 = 12, to 62; a date alone does not move it.
    const float reserve = c.author.empty() ? 0.0f : 0.15f * 80.0f;
    EXPECT_NEAR((text.left + text.right) / 2.0f, 150.0f, 1.0f);
    EXPECT_NEAR((text.bottom + text.top) / 2.0f, 50.0f + reserve, 1.0f);
    // Text may take up to 280 of the 300 units, with half a unit of tolerance.
    EXPECT_LE(text.GetWidth(), 280.5f);
    if (c.size > 0) {
      EXPECT_LE(phrases[0]->GetParams().matrix.GetElements().a, 1.0f) << "never enlarged";
    }
    // Author and date lines sit low, under the text.
    for (std::size_t i = 1; i < phrases.size(); ++i) EXPECT_LT(phrases[i]->GetBoundingRect().top, text.bottom + 1);
  }
}

TEST_F(ShapeAnnotationsTest, ACustomAppearanceRefreshesOnlyItsFirstDateSection) {
  Open("<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>");
  auto maker = std::make_shared<StampAnnotation>(Repo(), document_.Get().GetPredefinedAppStreamsMan());
  maker->CreatePopup();
  maker->SetColor(0x0080FF);
  maker->SetText(L"SEEN");
  maker->MakeDynamic();
  std::shared_ptr<XObjectForm> form = FormOf(*maker);
  // A second date section, empty, after the first.
  form->GetContent()->Append(std::make_unique<BMCElement>("KeloPDF_Date"));
  // The date is the last section of a dynamic drawing, so after the append it is at count - 2 and
  // the empty one at count - 1.
  const std::size_t count = form->GetContent()->GetCount();
  auto* first = dynamic_cast<BMCElement*>(form->GetContent()->GetChild(count - 2));
  ASSERT_TRUE(first && first->GetTag() == "KeloPDF_Date");

  Annotation::SetClock([] { return PDFDate("D:20270101120000Z"); });
  auto stamp = std::make_shared<StampAnnotation>(Repo(), document_.Get().GetPredefinedAppStreamsMan());
  stamp->CreatePopup();
  // Works on the form handed in, not on a copy: the section found above is redrawn in place, which
  // is why `first` can be read again afterwards.
  stamp->SetCustomAppearance(form, true);
  // The old date's colour: the maker's, which is the stamps' blue.
  EXPECT_EQ(stamp->GetColor()->GetComponents(), maker->GetColor()->GetComponents());
  EXPECT_EQ(stamp->GetStampKind(), StampAnnotation::kCustom);
  std::vector<CPhrase*> phrases;
  std::vector<std::string> tags;
  CollectPhrases(*first, phrases, tags);
  // One phrase: the new date takes the old one's place and does not join it.
  ASSERT_EQ(phrases.size(), 1u);
  // Compares only year and month, because the line is printed in local time. Noon UTC on 1 January
  // falls on 1 or 2 January anywhere, so the prefix holds in each time zone.
  EXPECT_EQ(phrases[0]->GetText().substr(0, 7), L"2027.01") << "the first date is drawn anew";
  EXPECT_EQ(dynamic_cast<BMCElement*>(form->GetContent()->GetChild(count - 1))->GetCount(), 0u);
}

}  // namespace
}  // namespace shape_annotations_test
}  // namespace Core
