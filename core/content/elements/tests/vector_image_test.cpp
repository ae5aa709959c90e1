// Vector images, their graphics state and path clips: the exact text written back, bounds, hit
// tests, transforms and the drawing failure of an unknown paint kind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_y_curve.h"
#include "core/content/elements/transform_vector_visitor.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"

namespace Core {
namespace vector_image_test {
namespace {

// The shared sample element. Its path and paint text is "0.0 0.0 m\n10.0 0.0 l\nS\n", so whatever
// else a writer test sees in front of or behind that comes from the graphics state.
std::unique_ptr<VectorImage> Line(const GraphicsStateParams& params = {}) {
  auto image = std::make_unique<VectorImage>(params);
  image->MoveTo(0, 0);
  image->LineTo(10, 0);
  image->SetPaintKind(EPK_Stroke);
  return image;
}

// The matrix goes into the image's state and the rectangle keeps its own coordinates, so the
// writer has to deal with the matrix itself. SetClip(true, false) is what comes out as "W n" in
// the expected texts. The result is a list of one clip; tests that build longer lists take the
// clip out again with GetClip(0).
std::shared_ptr<CClipping> RectClip(float x, float y, float w, float h, const Math::Matrix& matrix = {}) {
  GraphicsStateParams params;
  params.matrix = matrix;
  auto image = std::make_shared<VectorImage>(params);
  image->AppendRectangle(x, y, w, h);
  image->SetClip(true, false);
  return CClipping::With(nullptr, std::make_shared<CVector_Clip_Object>(image));
}

// The stack remembers what the stream already holds, and sharing it across elements is what lets a
// later element write differences alone. A test that needs a fresh stream must replace the stack.
class WriterTest : public ::testing::Test {
 protected:
  // The text each element adds, one string per element, written with one stack.
  std::vector<std::string> WriteAll(const std::vector<VectorImage*>& images, bool end = false) {
    std::vector<std::string> texts;
    for (auto* image : images) {
      CMemory_Output_Buffer out;
      image->Write(out, resources_, written_, nullptr);
      texts.push_back(out.GetString());
    }
    // The closing text gets a buffer and an entry of its own, so with end set the last string
    // holds nothing but what WriteEnd adds.
    if (end) {
      CMemory_Output_Buffer out;
      written_.WriteEnd(out);
      texts.push_back(out.GetString());
    }
    return texts;
  }

  // Members are initialized in the order they are declared, so store_ must stay above resources_,
  // which is built from it.
  std::shared_ptr<Repository> store_ = std::make_shared<Repository>(nullptr);
  PageRepository resources_{store_};
  GraphicsStateStack written_;
};

// A new stack starts from the same defaults as the element's state, so there is no difference to
// write and no q either.
TEST_F(WriterTest, FirstElementUnderDefaultsWritesOnlyItsPath) {
  auto image = Line();
  EXPECT_EQ(WriteAll({image.get()}), (std::vector<std::string>{"0.0 0.0 m\n10.0 0.0 l\nS\n"}));
}

struct StateCase {
  const char* name;
  void (*change)(GraphicsStateParams&);
  const char* expected;  // the state text of the second element
};

// The first element has default state and sets the baseline; the second differs by the one change
// of its case. The expected texts also fix the order of operators: width before cap, and miter
// limit before join.
TEST_F(WriterTest, SecondElementWritesOnlyWhatChanged) {
  const StateCase cases[] = {
      {"dash",
       [](GraphicsStateParams& p) {
         p.EditExtras().dashArray = {3, 2};
       },
       "[3.0 2.0 ]0.0 d\n"},
      {"dash phase", [](GraphicsStateParams& p) { p.EditExtras().dashArray = {3}, p.EditExtras().dashPhase = 1.5f; },
       "[3.0 ]1.5 d\n"},
      {"width and cap", [](GraphicsStateParams& p) { p.lineWidth = 0.25f, p.lineCap = Graphics::LineCap::Round; },
       "0.25 w\n1 J\n"},
      {"join and miter", [](GraphicsStateParams& p) { p.lineJoin = Graphics::LineJoin::Bevel, p.miterLimit = 4; },
       "4.0 M\n2 j\n"},
      {"perceptual intent", [](GraphicsStateParams& p) { p.renderingIntent = 0; }, "/Perceptual ri "},
      {"fill alpha", [](GraphicsStateParams& p) { p.fillAlpha = 0.5f; }, "/Gs0 gs\n"},
      {"flatness", [](GraphicsStateParams& p) { p.EditExtras().flatness = 2; }, "2.0 i\n"},
      {"nothing", [](GraphicsStateParams&) {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the stack and the resources start over for each case. Otherwise state from the case
    // before would count as already written, and names registered earlier could move the alpha
    // case away from Gs0.
    written_ = GraphicsStateStack();
    resources_.ReleaseResources();
    GraphicsStateParams changed;
    c.change(changed);
    auto first = Line();
    auto second = Line(changed);
    const auto texts = WriteAll({first.get(), second.get()});
    EXPECT_EQ(texts[1], std::string(c.expected) + "0.0 0.0 m\n10.0 0.0 l\nS\n");
  }
}

// The first line has default alpha and registers nothing, so the single entry belongs to the
// translucent one. Its key is the same name the stream uses in "/Gs0 gs".
TEST_F(WriterTest, AlphaChangeRegistersOneNewGraphicsState) {
  GraphicsStateParams translucent;
  translucent.fillAlpha = 0.5f;
  auto first = Line();
  auto second = Line(translucent);
  WriteAll({first.get(), second.get()});
  const auto& states = resources_.GetEntries(ERK_ExtGState);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states.begin()->first, "Gs0");
}

// The two clipped lines hold the same clipping object, so the second continues inside the q that
// the first left open. An element's text may thus end with an open q, and the next element without
// a clip has to write the Q before its own path.
TEST_F(WriterTest, SharedClippingOpensOnceAndClosesWhenDropped) {
  GraphicsStateParams clipped;
  clipped.clipping = RectClip(0, 0, 5, 5);
  auto a = Line(clipped);
  auto b = Line(clipped);
  auto c = Line();
  const auto texts = WriteAll({a.get(), b.get(), c.get()});
  EXPECT_EQ(texts[0], "q\n0.0 0.0 5.0 5.0 re\nW n\n0.0 0.0 m\n10.0 0.0 l\nS\n");
  EXPECT_EQ(texts[1], "0.0 0.0 m\n10.0 0.0 l\nS\n");
  EXPECT_EQ(texts[2], "Q\n0.0 0.0 m\n10.0 0.0 l\nS\n");
}

// Both elements have line width 2, so comparing them with each other would find no change. The
// width was set inside the first q, though, and Q brings back the default, so the stack must drop
// its record of it as well and write "2.0 w" again inside the new q.
TEST_F(WriterTest, ChangedClippingReopensAndStateAfterQIsRestated) {
  GraphicsStateParams first;
  first.clipping = RectClip(0, 0, 5, 5);
  first.lineWidth = 2;  // set inside the first q, lost at its Q
  GraphicsStateParams second = first;
  second.clipping = RectClip(1, 1, 5, 5);
  auto a = Line(first);
  auto b = Line(second);
  const auto texts = WriteAll({a.get(), b.get()}, true);
  EXPECT_EQ(texts[1], "Q\nq\n1.0 1.0 5.0 5.0 re\nW n\n2.0 w\n0.0 0.0 m\n10.0 0.0 l\nS\n");
  EXPECT_EQ(texts[2], "Q\n");  // the stream's end closes the q still open
}

// No q is open at the end, and a Q without its q would unbalance the stream.
TEST_F(WriterTest, StreamEndWithoutClippingWritesNothing) {
  auto a = Line();
  EXPECT_EQ(WriteAll({a.get()}, true).back(), "");
}

TEST_F(WriterTest, MatrixNearIdentityIsStillWritten) {
  GraphicsStateParams shifted;
  // An offset of 0.005 is small enough for a tolerant comparison with the identity to drop it,
  // which would shift the drawing.
  shifted.matrix = Math::Matrix(1, 0, 0, 1, 0.005f, 0);
  GraphicsStateParams exact;
  exact.matrix = Math::Matrix(2, 0, 0, 2, 10, 10);
  auto a = Line(shifted);
  auto b = Line(exact);
  const auto texts = WriteAll({a.get(), b.get()});
  EXPECT_NE(texts[0].find("q\n1 0 0 1 0.005 0 cm\n"), std::string::npos) << texts[0];
  // The text starts with q and not with Q, so the first element closed its own matrix block.
  // Matrices are wrapped per element and do not pile up, unlike a clip, which stays open for the
  // next element.
  EXPECT_EQ(texts[1], "q\n2 0 0 2 10 10 cm\n0.0 0.0 m\n10.0 0.0 l\nS\nQ\n");
}

TEST_F(WriterTest, ClipUnderMatrixRestoresItWithTheInverse) {
  GraphicsStateParams clipped;
  clipped.clipping = RectClip(0, 0, 1, 1, Math::Matrix(2, 0, 0, 2, 10, 10));
  auto a = Line(clipped);
  EXPECT_EQ(WriteAll({a.get()})[0],
            "q\n2 0 0 2 10 10 cm\n0.0 0.0 1.0 1.0 re\nW n\n"
            "0.5 0 0 0.5 -5 -5 cm\n0.0 0.0 m\n10.0 0.0 l\nS\n");
}

// The determinant is 2 * 0 - 0 * 0 = 0, so there is no inverse to write after the clip. The
// corners are mapped beforehand instead: (1, 0) and (1, 1) both become (12, 10), and with no cm
// written there is nothing to undo.
TEST_F(WriterTest, SingularClipMatrixWritesThePathTransformed) {
  GraphicsStateParams clipped;
  clipped.clipping = RectClip(0, 0, 1, 1, Math::Matrix(2, 0, 0, 0, 10, 10));
  auto a = Line(clipped);
  const std::string text = WriteAll({a.get()})[0];
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  EXPECT_EQ(text.find("cm"), std::string::npos) << text;
  // The first sixty characters cover the whole clip and end just inside the line's own path, which
  // shows that no operator stands between them.
  EXPECT_EQ(text.substr(0, 60), "q\n10.0 10.0 m\n12.0 10.0 l\n12.0 10.0 l\n10.0 10.0 l\nh\nW n\n0.0 ");
}

// Filling treats an open figure as closed. If drawing closed the stored path to get there, the
// text written later would gain an "h" that the content never had, so the path is checked after
// both a draw and a hit test.
TEST(VectorImageTest, DrawingLeavesTheStoredPathOpen) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(20, 20), Graphics::PixelFormat::PARGB32, 72, 72);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  VectorImage image{GraphicsStateParams()};
  image.MoveTo(0, 0);
  image.LineTo(10, 0);
  image.LineTo(5, 5);
  image.SetPaintKind(EPK_Fill);
  const bool cancel = false;
  target->BeginPaint();
  image.Draw(DrawContext(target), cancel);
  target->EndPaint();
  PageElement* hit = nullptr;
  // At height 2 the triangle spans x from 2 to 8, so (5, 2) lies well inside, and the out
  // parameter must name the image itself.
  EXPECT_TRUE(image.HitTest(Math::Point(5, 2), &hit));
  EXPECT_EQ(hit, &image);
  EXPECT_FALSE(image.GetPath()->IsClosed());
  CMemory_Output_Buffer out;
  image.GetPath()->Write(out);
  EXPECT_EQ(out.GetString(), "0.0 0.0 m\n10.0 0.0 l\n5.0 5.0 l\n");
}

TEST(VectorImageTest, AStrokedRectangleOnPixelsHasEachSideOnThePixelMostOfItCovers) {
  // A one-unit frame "0.5 0.5 25.145 12 re s" placed at (17, 184.64) on a y-down page: its sides
  // cover 17-18, 42.145-43.145, 171.64-172.64 and 183.64-184.64, so they go to column 17, column 42,
  // row 172 and row 184, and nothing lies beyond them.
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(50, 190), Graphics::PixelFormat::PARGB32, 72, 72);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  VectorImage image{GraphicsStateParams()};
  image.AppendRectangle(0.5f, 0.5f, 25.145f, 12);
  image.SetPaintKind(EPK_CloseStroke);
  const bool cancel = false;
  target->BeginPaint();
  // The checks for alpha 0 depend on this clear, which gives every pixel outside the frame a known
  // start.
  target->Clear(0u);
  // This matrix maps y to 184.64 - y. The lower side, 0 to 1 in path units with its width,
  // therefore covers 183.64 to 184.64, of which 0.64 lies in row 184 and 0.36 in row 183.
  target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 17, 184.64f));
  image.Draw(DrawContext(target), cancel);
  target->EndPaint();
  std::vector<std::uint32_t> pixels(50 * 190);
  bitmap->CopyToMemory(nullptr, pixels.data(), 50 * 4, 50 * 4);
  // A pixel is one 32-bit value with alpha in its top byte. Rows follow each other without
  // padding, 50 pixels or 200 bytes apart, which is the stride given to CopyToMemory.
  const auto alpha = [&](int x, int y) { return static_cast<int>(pixels[static_cast<std::size_t>(y) * 50 + x] >> 24); };
  // One point on each side must be inked, the neighbour just outside each side must be empty, and
  // (30, 178) in the middle shows that the frame is not filled.
  for (const auto& [x, y, inked] : std::vector<std::tuple<int, int, bool>>{{17, 178, true},
                                                                           {42, 178, true},
                                                                           {30, 172, true},
                                                                           {30, 184, true},
                                                                           {16, 178, false},
                                                                           {43, 178, false},
                                                                           {30, 171, false},
                                                                           {30, 185, false},
                                                                           {30, 178, false}}) {
    // Alpha must be exactly 255 or 0; a side spread over two pixels by antialiasing would give
    // values in between and fail.
    EXPECT_EQ(alpha(x, y), inked ? 255 : 0) << x << ", " << y;
  }
}

// SetPaintKind accepts any number and the error comes from Draw, so a bad kind can sit in an
// element unnoticed until it is painted.
TEST(VectorImageTest, UnknownPaintKindRaisesWhenDrawn) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(4, 4), Graphics::PixelFormat::PARGB32, 72, 72);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  for (const std::int32_t kind : {-1, 9}) {
    auto image = Line();
    image->SetPaintKind(kind);
    const bool cancel = false;
    target->BeginPaint();
    try {
      image->Draw(DrawContext(target), cancel);
      // Reached only if Draw returns normally, which would otherwise let the test pass without a
      // single check.
      ADD_FAILURE() << "kind " << kind << " drew";
    } catch (const COperation_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), 59);
      EXPECT_EQ(error.GetShortMessage(), "Operation type mismatch VectorImage");
    }
    // EndPaint stands after the catch block so that it also runs when Draw has thrown; the same
    // target begins another paint for the next kind.
    target->EndPaint();
  }
}

struct BoundsCase {
  const char* name;
  Math::Matrix matrix;
  float lineWidth;
  bool rectangle;  // a 10 by 10 square, else the line (0, 0) to (10, 0)
  float left, bottom, right, top;
};

TEST(VectorImageTest, BoundingRectangles) {
  // The diagonal of the 10 by 10 square, about 14.142. Turned by 45 degrees, the square has its
  // corners at (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07).
  const float r = 10 * std::sqrt(2.0f);
  // The box grows by half the line width on all sides, line ends included: 0 - 2 = -2 and 10 + 2 =
  // 12. The matrix applies after that, so a scale of 2 gives -4 and 24. In the rotated case,
  // mapping just two opposite corners, (0, 0) and (10, 10), would give a box of no width.
  const BoundsCase cases[] = {
      {"stroked line", {}, 4, false, -2, -2, 12, 2},
      {"scaled stroke grows with its width", Math::Matrix(2, 0, 0, 2, 0, 0), 4, false, -4, -4, 24, 4},
      {"rotated square keeps all corners", Math::Matrix(0.70710678f, 0.70710678f, -0.70710678f, 0.70710678f, 0, 0), 0,
       true, -r / 2, 0, r / 2, r},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsStateParams params;
    params.matrix = c.matrix;
    params.lineWidth = c.lineWidth;
    VectorImage image(params);
    if (c.rectangle) {
      image.AppendRectangle(0, 0, 10, 10);
    } else {
      image.MoveTo(0, 0);
      image.LineTo(10, 0);
    }
    const auto box = image.GetBoundingRect();
    EXPECT_NEAR(box.left, c.left, 1e-3);
    EXPECT_NEAR(box.bottom, c.bottom, 1e-3);
    EXPECT_NEAR(box.right, c.right, 1e-3);
    EXPECT_NEAR(box.top, c.top, 1e-3);
  }
}

struct HitCase {
  const char* name;
  std::int32_t kind;
  float x, y;
  bool hit;
};

// An outline 3.0 wide reaches 1.5 to each side, so 1.4 away hits and 2 away misses. The real width
// of 8 would reach 4 and turn that miss into a hit. For a plain fill the outline does not count,
// so a point 1 outside misses.
TEST(VectorImageTest, HitTests) {
  // A 10 by 10 square at (0, 0) with line width 8: hits depend on the fixed 3.0 outline only.
  const HitCase cases[] = {
      {"stroke on the line", EPK_Stroke, 5, 0, true},
      {"stroke 1.4 away", EPK_Stroke, 5, -1.4f, true},
      {"stroke 2 away", EPK_Stroke, 5, -2, false},
      {"stroke inside", EPK_Stroke, 5, 5, false},
      {"fill inside", EPK_Fill, 5, 5, true},
      {"fill 1 outside", EPK_Fill, 5, -1, false},
      {"fill and stroke inside", EPK_FillStroke, 5, 5, true},
      {"fill and stroke 1.4 outside", EPK_FillStroke, 5, -1.4f, true},
      {"n never", EPK_None, 5, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphicsStateParams params;
    params.lineWidth = 8;
    VectorImage image(params);
    image.MoveTo(0, 0);
    image.LineTo(10, 0);
    image.LineTo(10, 10);
    image.LineTo(0, 10);
    image.ClosePath();
    image.SetPaintKind(c.kind);
    PageElement* hit = nullptr;
    EXPECT_EQ(image.HitTest(Math::Point(c.x, c.y), &hit), c.hit);
  }
}

// Elements and their clones may share state internally, but a change made through one must never
// show in another, nor in the params they were built from.
TEST(VectorImageTest, AnEditReachesOnlyTheElementEdited) {
  GraphicsStateParams params;
  params.lineWidth = 2;
  params.EditExtras().dashArray = {4};
  VectorImage first(params);
  first.MoveTo(0, 0);
  first.LineTo(10, 0);
  first.SetPaintKind(EPK_Stroke);
  // The clone is taken before any edit, so it has to keep width 2 and dash {4} whatever happens to
  // the first image.
  const std::unique_ptr<VectorImage> clone = first.Clone();

  first.EditParams().lineWidth = 6;
  // The extras (dashes, soft mask, ...) are shared by the copies of a state until one is set.
  first.EditParams().EditExtras().dashArray = {1, 2};
  first.SetOrigin(Math::Point(3, 4));
  clone->SetRotation(90);
  EXPECT_EQ(first.GetParams().lineWidth, 6.0f);
  // The matrix holds the new origin and nothing of the 90 degrees set on the clone.
  EXPECT_EQ(first.GetParams().matrix, Math::Matrix(1, 0, 0, 1, 3, 4));
  EXPECT_EQ(clone->GetParams().lineWidth, 2.0f);
  EXPECT_NEAR(clone->GetRotation(), 90.0f, 1e-4);
  EXPECT_EQ(first.GetParams().Extras().dashArray, (std::vector<float>{1, 2}));
  EXPECT_EQ(clone->GetParams().Extras().dashArray, (std::vector<float>{4}));
  EXPECT_EQ(params.Extras().dashArray, (std::vector<float>{4}));
  // Copying the params and editing the copy must also leave the source alone, and a newly made
  // state must still report flatness 1, so the edit cannot have gone into defaults that other
  // states read.
  GraphicsStateParams copy = params;
  copy.EditExtras().flatness = 3;
  EXPECT_EQ(params.Extras().flatness, 1.0f);
  EXPECT_EQ(GraphicsStateParams().Extras().flatness, 1.0f) << "the defaults stay as they are";

  // Each writes its own state.
  PageRepository resources(std::make_shared<Repository>(nullptr));
  // Both images go through one stack, so the clone's width and dash appear because they differ
  // from what the first image wrote, not because the stream is fresh.
  GraphicsStateStack written;
  CMemory_Output_Buffer out;
  first.Write(out, resources, written, nullptr);
  clone->Write(out, resources, written, nullptr);
  const std::string text = out.GetString();
  EXPECT_NE(text.find("6.0 w"), std::string::npos) << text;
  EXPECT_NE(text.find("2.0 w"), std::string::npos) << text;
  EXPECT_NE(text.find("[1.0 2.0 ]0.0 d"), std::string::npos) << text;
  EXPECT_NE(text.find("[4.0 ]0.0 d"), std::string::npos) << text;
}

// A single entry means 3 on and 3 off, and the stroke parameters spell that out as a pair. The
// doubling is for drawing: the dash phase case above still writes the array as "[3.0 ]".
TEST(VectorImageTest, OddDashArrayIsGivenTwice) {
  GraphicsStateParams params;
  params.EditExtras().dashArray = {3};
  EXPECT_EQ(params.GetStrokeParameters().dashes, (std::vector<float>{3, 3}));
}

// The outer box is -0.5 to 10.5 and the inner one 4.5 to 15.5, so their overlap runs from 4.5 to
// 10.5. The second pair, ending at 10.5 and starting at 19.5, has no overlap, and the result must
// be an empty box rather than an inverted one.
TEST(VectorImageTest, NestedAndDisjointClipBoxes) {
  auto outer = RectClip(0, 0, 10, 10);
  auto nested = CClipping::With(outer, RectClip(5, 5, 10, 10)->GetClip(0));
  const auto box = nested->GetBoundingBox();
  // Each clip's box is its image's bounds, grown by half the default line width.
  EXPECT_EQ(box.left, 4.5f);
  EXPECT_EQ(box.right, 10.5f);
  auto disjoint = CClipping::With(outer, RectClip(20, 20, 5, 5)->GetClip(0));
  EXPECT_TRUE(disjoint->GetBoundingBox().IsEmpty());
  EXPECT_EQ(outer->GetCount(), 1u);  // adding made a new list
}

// Nested clips share their beginning: a run of them costs one node each, keeps its order, and a
// list built on a shorter one never sees what that one gained later.
TEST(VectorImageTest, ALongRunOfNestedClipsSharesItsBeginning) {
  constexpr std::size_t kDepth = 200000;  // deep enough that a copy per level or a recursive release would show
  // Keeps every clip in the order it was added, as the reference the list's own order is compared
  // with.
  std::vector<std::shared_ptr<CClip_Object>> added;
  std::shared_ptr<CClipping> list;
  std::shared_ptr<CClipping> half;
  for (std::size_t level = 0; level < kDepth; ++level) {
    added.push_back(RectClip(0, 0, 100, 100)->GetClip(0));
    list = CClipping::With(list, added.back());
    // Taken when the list holds exactly kDepth / 2 clips, so half is the common beginning of
    // everything added after it.
    if (level + 1 == kDepth / 2) half = list;
  }
  ASSERT_EQ(list->GetCount(), kDepth);
  EXPECT_EQ(list->Clips(), added);
  EXPECT_EQ(list->GetClip(0), added.front());
  // Index kDepth / 2 is the first clip beyond the shared half, the place where an offset error
  // between the two parts would show.
  EXPECT_EQ(list->GetClip(kDepth / 2), added[kDepth / 2]);
  // The count itself is the first index out of range.
  EXPECT_THROW(list->GetClip(kDepth), std::out_of_range);
  // The shared half grows afterwards (a list is only filled before elements hold it): the long
  // list still reads its own clips.
  half->AddClip(RectClip(50, 50, 1, 1)->GetClip(0));
  EXPECT_EQ(list->Clips(), added);
  EXPECT_EQ(half->GetCount(), kDepth / 2 + 1);
  list.reset();  // two hundred thousand nodes released without recursion
  half.reset();
}

// Written text of a path, for comparing transformed paths.
std::string PathText(const CPE_Subpath& path) {
  CMemory_Output_Buffer out;
  path.Write(out);
  return out.GetString();
}

// Rectangles are expected as a move, three lines and a close even under plain scaling, never as
// "re". The quarter turn maps (x, y) to (-y, x), so corner (10, 5) becomes (-5, 10).
TEST(TransformVectorVisitorTest, MapsEveryPoint) {
  struct Case {
    const char* name;
    Math::Matrix matrix;
    void (*build)(VectorImage&);
    const char* expected;
  };
  const Case cases[] = {
      {"translation", Math::Matrix(1, 0, 0, 1, 10, 20),
       [](VectorImage& i) { i.MoveTo(0, 0), i.CurveTo(1, 1, 2, 2, 3, 3), i.CurveToV(1, 1, 2, 2), i.ClosePath(); },
       "10.0 20.0 m\n11.0 21.0 12.0 22.0 13.0 23.0 c\n11.0 21.0 12.0 22.0 v\nh\n"},
      {"scaled rectangle", Math::Matrix(2, 0, 0, 2, 0, 0), [](VectorImage& i) { i.AppendRectangle(0, 0, 10, 5); },
       "0.0 0.0 m\n20.0 0.0 l\n20.0 10.0 l\n0.0 10.0 l\nh\n"},
      {"rectangle turned a quarter", Math::Matrix(0, 1, -1, 0, 0, 0),
       [](VectorImage& i) { i.AppendRectangle(0, 0, 10, 5); }, "0.0 0.0 m\n0.0 10.0 l\n-5.0 10.0 l\n-5.0 0.0 l\nh\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VectorImage image{GraphicsStateParams()};
    c.build(image);
    image.Transform(c.matrix);
    EXPECT_EQ(PathText(*image.GetPath()), c.expected);
  }
}

// The nested move must come out between the line and the curve, in the place where its subpath
// stood. The offset adds 1 to x alone, so (2, 2) becomes (3, 2).
TEST(TransformVectorVisitorTest, NestedSubpathBecomesOneFlatPath) {
  CPE_Subpath outer;
  auto inner = std::make_unique<CPE_Subpath>();
  inner->AddElement(std::make_unique<CPE_Move>(1, 1));
  outer.AddElement(std::make_unique<CPE_Line>(2, 2));
  outer.AddElement(std::move(inner));
  outer.AddElement(std::make_unique<CPE_Y_Curve>(3, 3, 4, 4));
  TransformVectorVisitor visitor(Math::Matrix(1, 0, 0, 1, 1, 0));
  outer.Accept(visitor);
  EXPECT_EQ(PathText(visitor.GetResult()), "3.0 2.0 l\n2.0 1.0 m\n4.0 3.0 5.0 4.0 y\n");
  TransformVectorVisitor empty(Math::Matrix(2, 0, 0, 2, 0, 0));
  // A path without elements still yields a result that can be read, with a count of zero.
  CPE_Subpath nothing;
  nothing.Accept(empty);
  EXPECT_EQ(empty.GetResult().GetCount(), 0u);
}

}  // namespace
}  // namespace vector_image_test
}  // namespace Core
