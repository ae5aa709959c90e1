/*
 * Drives a TestRenderTarget in front of a RecordingTarget and checks which calls, geometries,
 * brushes, transforms and blend modes arrive at the back end. The fixture replaces the widener
 * factory by one that logs its arguments and passes the path through. A stroke therefore arrives
 * as a fill of the unwidened path, and the log shows the width and tolerance it was requested
 * with. The factory and the log are global, so the fixture sets them up before each test and puts
 * the former factory back afterwards.
 */
#include "graphics/render_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "geometry/widener_factory.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_source.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/solid_brush.h"
#include "graphics/tri_mesh_gradient.h"
#include "recording_sink.h"
#include "recording_target.h"

namespace render_target_test {
namespace {

using namespace Graphics;
using GraphicsTest::RecordingTarget;
using GraphicsTest::Replay;
using GraphicsTest::TestRenderTarget;
using Commands = std::vector<std::string>;
using P = Point<float>;

// Gives the replay of a closed path through the four corners, starting at (l, t) and going by way
// of (r, t). The corners are not sorted, so a reversed rectangle is expected to keep its reversed
// direction.
Commands BoxCommands(float l, float t, float r, float b) {
  using GraphicsTest::Coordinates;
  return {"R 0",
          "B" + Coordinates({P(l, t)}),
          "L" + Coordinates({P(r, t)}),
          "L" + Coordinates({P(r, b)}),
          "L" + Coordinates({P(l, b)}),
          "Z"};
}

// Stands in for the stroker: writes down what it was asked for and passes the path it receives
// on unchanged, so the "outline" shows which path was widened and in which space.
struct WidenLog {
  // Tolerance and width are in the units of the path being widened: user space for ordinary
  // strokes, device pixels for hairlines.
  float tolerance;
  float width;
  StrokeParameters parameters;
};
// The factory lambda captures nothing and reaches the log through this global. SetUp empties it so
// that entries of one test do not show up in the next.
std::vector<WidenLog> widenLog;

class PassThroughSink : public GeometrySink {
 public:
  // Shares ownership of the receiving sink, so the sink lives as long as this one does.
  explicit PassThroughSink(std::shared_ptr<GeometrySink> target) : target_(std::move(target)) {}
  void SetFillRule(FillRule::Enum) override {}  // the outline carries no fill rule
  void BeginFigure(const P& p) override { target_->BeginFigure(p); }
  void EndFigure() override { target_->EndFigure(); }
  void EndFigureClose() override { target_->EndFigureClose(); }
  void LineTo(const P& p) override { target_->LineTo(p); }
  void CurveTo(const P& a, const P& b, const P& c) override { target_->CurveTo(a, b, c); }

 private:
  std::shared_ptr<GeometrySink> target_;
};

class RenderTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widenLog.clear();
    // Keeps the factory that was installed before. Without the matching call in TearDown, later
    // tests in the same process would go on using the pass-through sink.
    previous_ = SetWidenerFactory([](float tolerance, float width, const StrokeParameters& parameters,
                                     std::shared_ptr<GeometrySink> target, const Rect<float>&) {
      widenLog.push_back({tolerance, width, parameters});
      return std::shared_ptr<GeometrySink>(std::make_shared<PassThroughSink>(std::move(target)));
    });
    backEnd = std::make_shared<RecordingTarget>();
    // The back end has to exist first, because the front is built on it. The fixture keeps its own
    // pointer to read the records.
    target = std::make_unique<TestRenderTarget>(backEnd);
  }
  void TearDown() override { SetWidenerFactory(previous_); }

  std::shared_ptr<Brush> Red() { return NewShared<SolidBrush>(0xFFFF0000u); }

  std::shared_ptr<RecordingTarget> backEnd;
  std::unique_ptr<TestRenderTarget> target;

 private:
  WidenerFactory previous_ = nullptr;
};

TEST_F(RenderTargetTest, PassThroughOperationsReachTheBackEnd) {
  EXPECT_EQ(target->GetPixelFormat(), PixelFormat::PARGB32);
  EXPECT_EQ(target->GetSize(), Size<int>(200, 100));
  EXPECT_EQ(target->GetWidth(), 200);
  EXPECT_EQ(target->GetHeight(), 100);

  target->SetBlendMode(BlendMode::Multiply);
  target->SetInterpolationMode(InterpolationMode::HighQuality);
  EXPECT_EQ(target->GetBlendMode(), BlendMode::Multiply);
  EXPECT_EQ(target->GetInterpolationMode(), InterpolationMode::HighQuality);

  LayerParameters layer;
  layer.bound = Rect<float>(1, 2, 3, 4);
  layer.opacity = 0.5f;
  layer.knockout = true;
  auto mask = Red();
  // Drops what the setters above may have recorded, so that the list checked below starts with
  // BeginPaint.
  backEnd->calls.clear();
  target->BeginPaint();
  target->Flush();
  target->PushState();
  target->SetOpacityMask(mask, SoftMaskType::Luminosity);
  target->SetShapeMask(mask, SoftMaskType::InverseAlpha);
  target->BeginLayer(layer);
  target->Clear(Color(0, 0, 1, 1));
  // The packed form carries alpha in its top byte: 0x80FF0000 must arrive as red 1 with alpha 128
  // / 255.
  target->Clear(0x80FF0000u);
  target->EndLayer();
  target->PopState();
  // Failure is reported by the back end and has to come through the front as the result of
  // EndPaint.
  backEnd->endPaintResult = false;
  EXPECT_FALSE(target->EndPaint());

  // The number after a mask call is the mask type: 2 for Luminosity, 1 for InverseAlpha.
  EXPECT_EQ(backEnd->calls, (Commands{"BeginPaint", "Flush", "PushState", "SetOpacityMask 2", "SetShapeMask 1",
                                      "BeginLayer", "Clear", "Clear", "EndLayer", "PopState", "EndPaint"}));
  EXPECT_EQ(backEnd->masks[0], mask);
  EXPECT_EQ(backEnd->layers[0].bound, layer.bound);
  EXPECT_EQ(backEnd->layers[0].opacity, 0.5f);
  EXPECT_TRUE(backEnd->layers[0].knockout);
  // The layer above leaves this field alone, so its default has to arrive unchanged.
  EXPECT_FALSE(backEnd->layers[0].isolated);
  EXPECT_EQ(backEnd->clears[1], Color(1, 0, 0, 128.0f / 255.0f));
}

// The first PopState and EndLayer find nothing open and are dropped, as are the second EndLayer
// and the second PopState after the matched pairs. EndPaint adds no PopState for the state left
// open, so the back end sees that push without a pop. The next pass starts with nothing to pop,
// even though the earlier push was never matched.
TEST_F(RenderTargetTest, UnmatchedPopStateAndEndLayerNeverReachTheBackEnd) {
  target->BeginPaint();
  target->PopState();
  target->EndLayer();
  target->PushState();
  target->BeginLayer(LayerParameters());
  target->EndLayer();
  target->EndLayer();
  target->PopState();
  target->PopState();
  target->PushState();  // left open at the end of the pass
  target->EndPaint();
  target->BeginPaint();
  target->PopState();  // belongs to no push of this pass
  target->EndPaint();
  EXPECT_EQ(backEnd->calls, (Commands{"BeginPaint", "PushState", "BeginLayer", "EndLayer", "PopState", "PushState",
                                      "EndPaint", "BeginPaint", "EndPaint"}));
}

TEST_F(RenderTargetTest, CopiesShareTheBackEndAndOutliveEachOther) {
  auto copy = std::make_unique<TestRenderTarget>(*target);
  // Set through the copy and read through the original: the transform belongs to the shared back
  // end, not to either front.
  copy->SetTransform(Matrix(2, 0, 0, 2, 0, 0));
  EXPECT_EQ(target->GetTransform(), Matrix(2, 0, 0, 2, 0, 0));
  // The stack guard is shared too: a push through one copy may be popped through the other.
  target->BeginPaint();
  copy->PushState();
  target->PopState();
  EXPECT_EQ(backEnd->calls.back(), "PopState");
  // The copy must go on drawing after the front it was made from is destroyed.
  target.reset();
  copy->FillRectangle(Rect<float>(0, 0, 1, 1), Red());
  EXPECT_EQ(backEnd->fills.size(), 1u);
}

// Prepending means that a point passes through the new operation first and through the old
// transform after it. The start matrix scales by 2 and 3 with offset (10, 20), so a translation by
// (1, 1) moves the offset by (2, 3) to (12, 23), while scaling by (4, 5) gives 8 and 15 and leaves
// the offset alone.
TEST_F(RenderTargetTest, TransformOperationsPrepend) {
  const Matrix start(2, 0, 0, 3, 10, 20);
  // Sets the start matrix again before each operation, so the cases do not build on one another.
  auto apply = [&](auto operation) {
    target->SetTransform(start);
    operation();
    return target->GetTransform();
  };
  EXPECT_EQ(apply([&] { target->TranslateTransform(1, 1); }), Matrix(2, 0, 0, 3, 12, 23));
  EXPECT_EQ(apply([&] { target->ScaleTransform(4, 5); }), Matrix(8, 0, 0, 15, 10, 20));
  EXPECT_EQ(apply([&] { target->MultiplyTransform(Matrix(1, 0, 0, 1, 1, 1)); }), Matrix(2, 0, 0, 3, 12, 23));
  EXPECT_EQ(apply([&] { target->ReflectXTransform(); }), Matrix(-2, 0, 0, 3, 10, 20));
  EXPECT_EQ(apply([&] { target->ReflectYTransform(); }), Matrix(2, 0, 0, -3, 10, 20));
  // These comparisons are exact, so the angle used for sine and cosine matters: 7 is first reduced
  // by one turn to about 0.717, whereas -7 is used as it is.
  EXPECT_EQ(apply([&] { target->RotateTransform(7.0f); }), start * Matrix::Rotation(7.0f - 6.2831855f));
  EXPECT_EQ(apply([&] { target->RotateTransform(-7.0f); }),
            start * Matrix(static_cast<float>(std::cos(-7.0)), static_cast<float>(std::sin(-7.0)),
                           -static_cast<float>(std::sin(-7.0)), static_cast<float>(std::cos(-7.0)), 0, 0));

  // Reflecting only changes signs, so two reflections must restore the matrix exactly, even with
  // values that have no exact float form.
  const Matrix odd(1.1f, 0.3f, -0.7f, 0.9f, 3.3f, -4.4f);
  target->SetTransform(odd);
  target->ReflectXTransform();
  target->ReflectXTransform();
  EXPECT_EQ(target->GetTransform(), odd);

  // Operations about a centre keep the centre's device position.
  const P centre(7, -3);
  // The unary plus turns both lambdas into the same function pointer type; without it the braced
  // list would mix two types and the loop would not compile.
  for (auto operation : {+[](TestRenderTarget&t, P c) { t.ScaleTransform(2, 3, c); },
                         +[](TestRenderTarget&t, P c) { t.RotateTransform(0.8f, c); }}) {
    target->SetTransform(odd);
    const P before = odd.TransformPoint(centre);
    operation(*target, centre);
    const P after = target->GetTransform().TransformPoint(centre);
    EXPECT_NEAR(after.x, before.x, 1e-5);
    EXPECT_NEAR(after.y, before.y, 1e-5);
  }

  // On an untransformed target a positive angle turns (1, 0) clockwise on the screen.
  target->SetTransform(Matrix());
  target->RotateTransform(1.5707964f);
  // With y pointing down, clockwise takes (1, 0) to (0, 1). The float angle is not exactly a
  // quarter turn, so x is only close to zero.
  const P turned = target->GetTransform().TransformPoint(P(1, 0));
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_EQ(turned.y, 1.0f);
}

// A shape with zero width, height or radius has to be dropped before the back end is called, and
// so do null geometries, brushes and masks. Reversed rectangles are different: they have an area
// and are drawn.
TEST_F(RenderTargetTest, ShapesBecomeGeometriesAndDegenerateShapesDrawNothing) {
  auto brush = Red();
  target->FillRectangle(Rect<float>(10, 10, 10, 50), brush);
  target->FillCircle(P(5, 5), 0, brush);
  target->FillEllipse(Rect<float>(0, 3, 10, 3), brush);
  target->FillRoundRectangle(Rect<float>(0, 0, 0, 1), 1, 1, brush);
  target->ClipRectangle(Rect<float>(4, 0, 4, 9), CombineMode::Intersect);
  target->FillGeometry(nullptr, brush);
  target->ClipGeometry(nullptr, CombineMode::Union);
  target->FillRectangle(Rect<float>(0, 0, 1, 1), nullptr);
  // This figure has an area but no EndFigure or EndFigureClose, and such a geometry must be
  // neither filled nor used as a clip.
  auto unended = NewShared<Geometry>();
  unended->BeginFigure(P(0, 0));
  unended->LineTo(P(5, 5));
  unended->LineTo(P(0, 5));
  target->FillGeometry(unended, brush);
  target->ClipGeometry(unended, CombineMode::Xor);
  target->SetOpacityMask(nullptr, SoftMaskType::Alpha);
  target->SetShapeMask(nullptr, SoftMaskType::Alpha);
  EXPECT_TRUE(backEnd->calls.empty());

  target->FillRectangle(Rect<float>(50, 10, 10, 20), brush);  // reversed: drawn
  target->FillCircle(P(5, 5), 2, brush);
  target->FillRoundRectangle(Rect<float>(0, 0, 10, 10), 2, 3, brush);
  target->ClipEllipse(Rect<float>(0, 0, 4, 2), CombineMode::Exclude);
  target->ClipRoundRectangle(Rect<float>(0, 0, 4, 2), 1, 1, CombineMode::ReverseExclude);
  target->ClipRectangle(Rect<float>(1, 2, 3, 4), CombineMode::Intersect);
  ASSERT_EQ(backEnd->fills.size(), 3u);
  ASSERT_EQ(backEnd->clips.size(), 3u);

  EXPECT_EQ(Replay(backEnd->fills[0].geometry), BoxCommands(50, 10, 10, 20));
  EXPECT_EQ(backEnd->fills[0].brush, brush);

  auto ellipse = NewShared<Geometry>();
  // The circle around (5, 5) with radius 2 is expected as the ellipse in the square from 3 to 7.
  ellipse->Ellipse(Rect<float>(3, 3, 7, 7));
  EXPECT_TRUE(backEnd->fills[1].geometry->IsEqual(ellipse));

  auto rounded = NewShared<Geometry>();
  rounded->RoundRectangle(Rect<float>(0, 0, 10, 10), 2, 3);
  EXPECT_TRUE(backEnd->fills[2].geometry->IsEqual(rounded));

  EXPECT_EQ(backEnd->clips[0].mode, CombineMode::Exclude);
  auto clipEllipse = NewShared<Geometry>();
  clipEllipse->Ellipse(Rect<float>(0, 0, 4, 2));
  EXPECT_TRUE(backEnd->clips[0].geometry->IsEqual(clipEllipse));
  EXPECT_EQ(backEnd->clips[1].mode, CombineMode::ReverseExclude);
  EXPECT_EQ(Replay(backEnd->clips[2].geometry), BoxCommands(1, 2, 3, 4));
}

// The tolerance and the smallest width are both a quarter of a device pixel, converted to user
// space by dividing by the scale of the transform. With scale 2 that is 0.25 / 2 = 0.125, so a
// width of 0.1 is raised to 0.125 and a width of 3 is kept. A negative width is raised like a thin
// one. In the last case the scales are 1 and 4, and their geometric mean, 2, gives 0.125 again.
TEST_F(RenderTargetTest, StrokesAreWidenedInUserSpaceWithAQuarterPixelMinimum) {
  auto brush = Red();
  StrokeParameters dashed;
  dashed.dashes = {3, 1};
  dashed.lineJoin = LineJoin::Round;
  struct Case {
    Matrix transform;
    float width;
    float expectedWidth;
    float expectedTolerance;
  };
  const Case cases[] = {
      {Matrix(), 0.01f, 0.25f, 0.25f},
      {Matrix(), -2.0f, 0.25f, 0.25f},
      {Matrix(), 3.0f, 3.0f, 0.25f},
      {Matrix(2, 0, 0, 2, 5, 5), 3.0f, 3.0f, 0.125f},
      {Matrix(2, 0, 0, 2, 5, 5), 0.1f, 0.125f, 0.125f},
      {Matrix(0, 4, -4, 0, 0, 0), 1.0f, 1.0f, 0.0625f},  // rotation keeps the scale
      {Matrix(1, 0, 0, 4, 0, 0), 0.01f, 0.125f, 0.125f},  // non-uniform: the mean scale
  };
  for (const Case& c : cases) {
    widenLog.clear();
    backEnd->fills.clear();
    target->SetTransform(c.transform);
    target->StrokeRectangle(Rect<float>(1, 2, 3, 4), brush, c.width, dashed);
    ASSERT_EQ(widenLog.size(), 1u);
    // Exact comparison works because the scales used are powers of two, whose quotients have exact
    // float values.
    EXPECT_EQ(widenLog[0].width, c.expectedWidth) << c.width;
    EXPECT_EQ(widenLog[0].tolerance, c.expectedTolerance) << c.width;
    EXPECT_EQ(widenLog[0].parameters.dashes, dashed.dashes);
    EXPECT_EQ(widenLog[0].parameters.lineJoin, LineJoin::Round);
    ASSERT_EQ(backEnd->fills.size(), 1u);
    // The outline stays in user space under the target's transform.
    EXPECT_EQ(backEnd->fills[0].transform, c.transform);
    EXPECT_EQ(Replay(backEnd->fills[0].geometry), BoxCommands(1, 2, 3, 4));
    EXPECT_EQ(backEnd->fills[0].brush, brush);
  }
}

// A width of exactly zero selects the hairline path. The geometry itself is transformed to device
// space, widened there with width 1, and filled under the identity so that the transform is not
// applied twice.
TEST_F(RenderTargetTest, HairlinesAreWidenedOnePixelWideInDeviceSpace) {
  auto brush = Red();
  StrokeParameters dashed;
  dashed.dashes = {2, 2};
  dashed.dashOffset = 1;
  const Matrix scale10(10, 0, 0, 10, 3, 4);
  target->SetTransform(scale10);
  // Removes the SetTransform just recorded, so that the list below holds only what the stroke
  // does.
  backEnd->calls.clear();
  target->StrokeLine(P(1, 1), P(2, 1), brush, 0.0f, dashed);

  ASSERT_EQ(widenLog.size(), 1u);
  EXPECT_EQ(widenLog[0].width, 1.0f);
  EXPECT_EQ(widenLog[0].tolerance, 0.25f);
  EXPECT_EQ(widenLog[0].parameters.dashes, dashed.dashes);  // now counting device pixels
  EXPECT_EQ(widenLog[0].parameters.dashOffset, 1.0f);
  ASSERT_EQ(backEnd->fills.size(), 1u);
  EXPECT_EQ(backEnd->fills[0].transform, Matrix());
  // The matrix scales by 10 and adds (3, 4), so (1, 1) becomes (13, 14) and (2, 1) becomes (23,
  // 14).
  EXPECT_EQ(Replay(backEnd->fills[0].geometry), (Commands{"R 0", "B 13 14", "L 23 14", "E"}));
  // The first SetTransform installs the identity for the fill and the second brings the caller's
  // matrix back.
  EXPECT_EQ(backEnd->calls, (Commands{"SetTransform", "FillGeometry", "SetTransform"}));
  EXPECT_EQ(target->GetTransform(), scale10);

  // A singular transform has a device-space path all the same.
  target->SetTransform(Matrix(1, 0, 0, 0, 0, 0));
  // Hairlines only need to map points forward and never divide by the scale, so this line is drawn
  // although the same kind of matrix rules out a stroke of nonzero width.
  target->StrokeLine(P(1, 1), P(2, 5), brush, 0.0f, StrokeParameters());
  EXPECT_EQ(backEnd->fills.size(), 2u);
}

// A line without length can still show its caps as a dot, so it must not be dropped the way
// degenerate shapes are. What to draw is left to the stroker.
TEST_F(RenderTargetTest, ZeroLengthLinesStillReachTheStroker) {
  target->StrokeLine(P(4, 4), P(4, 4), Red(), 2.0f, StrokeParameters());
  ASSERT_EQ(widenLog.size(), 1u);
  ASSERT_EQ(backEnd->fills.size(), 1u);
  EXPECT_EQ(Replay(backEnd->fills[0].geometry), (Commands{"R 0", "B 4 4", "L 4 4", "E"}));
}

TEST_F(RenderTargetTest, StrokesThatCannotBeOutlinedDrawNothing) {
  auto brush = Red();
  const StrokeParameters plain;
  auto line = NewShared<Geometry>();
  line->BeginFigure(P(0, 0));
  line->LineTo(P(5, 0));
  line->EndFigure();

  // Widths that are not finite are refused, unlike negative ones, which are raised to the minimum.
  target->StrokeGeometry(line, brush, NAN, plain);
  target->StrokeGeometry(line, brush, INFINITY, plain);
  target->StrokeGeometry(line, brush, -INFINITY, plain);
  target->StrokeGeometry(line, nullptr, 1.0f, plain);
  target->StrokeGeometry(nullptr, brush, 1.0f, plain);
  target->StrokeGeometry(NewShared<Geometry>(), brush, 1.0f, plain);
  target->StrokeCircle(P(1, 1), 0, brush, 1.0f, plain);
  target->StrokeEllipse(Rect<float>(0, 0, 0, 5), brush, 1.0f, plain);
  target->StrokeRoundRectangle(Rect<float>(0, 0, 5, 0), 1, 1, brush, 1.0f, plain);
  // The determinant is 1 * 4 - 2 * 2 = 0, so the scale is zero and gives no usable tolerance or
  // minimum width.
  target->SetTransform(Matrix(1, 2, 2, 4, 0, 0));  // singular
  target->StrokeGeometry(line, brush, 1.0f, plain);
  // A hairline needs no scale, but NaN in the matrix would spread into its device-space points.
  target->SetTransform(Matrix(NAN, 0, 0, 1, 0, 0));
  target->StrokeGeometry(line, brush, 0.0f, plain);
  // Both have to be empty: these strokes must stop before the widener is asked, not merely yield
  // an empty fill.
  EXPECT_TRUE(widenLog.empty());
  EXPECT_TRUE(backEnd->fills.empty());

  // The same three shape calls with a real size and an ordinary transform do draw, which shows
  // that the refusals above came from the input.
  target->SetTransform(Matrix());
  target->StrokeCircle(P(1, 1), 2, brush, 1.0f, plain);
  target->StrokeEllipse(Rect<float>(0, 0, 4, 5), brush, 1.0f, plain);
  target->StrokeRoundRectangle(Rect<float>(0, 0, 5, 5), 1, 1, brush, 1.0f, plain);
  EXPECT_EQ(backEnd->fills.size(), 3u);
}

// Hairlines, DrawGradient and InvertRectangle change the back end's state for the length of one
// fill. The back end here throws from that fill, so the old state returns only if it is restored
// while the exception unwinds.
TEST_F(RenderTargetTest, TheTransformIsRestoredWhenTheBackEndFails) {
  class FailingTarget : public RecordingTarget {
   public:
    void FillGeometry(std::shared_ptr<Geometry>, std::shared_ptr<Brush>) override { throw Exception("Failed to draw"); }
  };
  auto failing = std::make_shared<FailingTarget>();
  TestRenderTarget front(failing);
  const Matrix m(3, 0, 0, 3, 1, 1);
  front.SetTransform(m);
  // The identity is in place when the fill throws, so the matrix m has to be put back on the way
  // out.
  EXPECT_THROW(front.StrokeLine(P(0, 0), P(1, 1), Red(), 0.0f, StrokeParameters()), Exception);
  EXPECT_EQ(failing->transform, m);
  EXPECT_THROW(front.DrawGradient(NewShared<TriMeshGradient>(nullptr, 0), 1.0f), Exception);
  EXPECT_EQ(failing->transform, m);
  front.SetBlendMode(BlendMode::Screen);
  // Here the blend mode is the state that was changed: Difference must give way to Screen again.
  EXPECT_THROW(front.InvertRectangle(Rect<float>(0, 0, 1, 1)), Exception);
  EXPECT_EQ(failing->blendMode, BlendMode::Screen);
}

// A bitmap source of which only the size and the identity matter. The recording back end never
// asks for pixels in these tests, so CopyToMemory can stay empty.
class FixedSource : public BitmapSource {
 public:
  PixelFormat::Enum GetPixelFormat() const override { return PixelFormat::RGB24; }
  Size<int> GetSize() const override { return Size<int>(30, 20); }
  float GetDpiX() const override { return 96; }
  float GetDpiY() const override { return 96; }
  std::shared_ptr<Palette> GetPalette() const override { return nullptr; }
  void CopyToMemory(const Rect<int>*, void*, int, int) const override {}
};

TEST_F(RenderTargetTest, DrawBitmapFillsItsPixelRectangleWithABitmapBrush) {
  auto source = std::make_shared<FixedSource>();
  // Zero, negative and NaN opacity all draw nothing. NaN fails every comparison, so a plain test
  // for opacity <= 0 would let it through.
  for (float opacity : {0.0f, -1.0f, NAN}) target->DrawBitmap(source, opacity);
  target->DrawBitmap(nullptr, 1.0f);
  EXPECT_TRUE(backEnd->fills.empty());

  const Matrix m(2, 0, 0, 2, 5, 6);
  target->SetTransform(m);
  target->SetInterpolationMode(InterpolationMode::Linear);
  target->DrawBitmap(source, 1.5f);
  ASSERT_EQ(backEnd->fills.size(), 1u);
  EXPECT_EQ(Replay(backEnd->fills[0].geometry), BoxCommands(0, 0, 30, 20));
  EXPECT_EQ(backEnd->fills[0].transform, m);
  // The type has to be confirmed before the static cast below, which checks nothing at run time.
  ASSERT_EQ(backEnd->fills[0].brush->GetType(), Brush::Type::Bitmap);
  auto brush = std::static_pointer_cast<BitmapBrush>(backEnd->fills[0].brush);
  EXPECT_EQ(brush->GetBitmap(), source);
  // The brush carries the target's transform as well, so that the bitmap's pixels stay aligned
  // with the transformed rectangle.
  EXPECT_EQ(brush->GetTransform(), m);
  // Opacity above 1 is handed on as given; the front does not limit it.
  EXPECT_EQ(brush->GetOpacity(), 1.5f);
  EXPECT_EQ(brush->GetInterpolationMode(), InterpolationMode::Linear);
  // Clamping keeps samples at the border from wrapping round to the opposite edge.
  EXPECT_EQ(brush->GetExtendModeX(), ExtendMode::Clamp);
}

TEST_F(RenderTargetTest, DrawGradientCoversTheTargetInDeviceSpaceAndRestoresTheTransform) {
  // An empty mesh is enough, since the test only follows the pointer and never paints the
  // gradient.
  auto gradient = NewShared<TriMeshGradient>(nullptr, 0);
  target->DrawGradient(nullptr, 1.0f);
  EXPECT_TRUE(backEnd->calls.empty());

  const Matrix m(0.5f, 0, 0, 0.5f, 1, 2);
  target->SetTransform(m);
  backEnd->calls.clear();
  target->DrawGradient(gradient, 0.0f);  // no test of the opacity here
  EXPECT_EQ(backEnd->calls, (Commands{"SetTransform", "FillGeometry", "SetTransform"}));
  ASSERT_EQ(backEnd->fills.size(), 1u);
  // The rectangle covers the 200 x 100 target in device pixels, so it is filled under the
  // identity. The caller's matrix goes into the brush instead and still places the gradient; under
  // m itself the rectangle would cover only half the width and height.
  EXPECT_EQ(backEnd->fills[0].transform, Matrix());
  EXPECT_EQ(Replay(backEnd->fills[0].geometry), BoxCommands(0, 0, 200, 100));
  auto brush = std::static_pointer_cast<GradientBrush>(backEnd->fills[0].brush);
  EXPECT_EQ(brush->GetGradient(), gradient);
  EXPECT_EQ(brush->GetTransform(), m);
  EXPECT_EQ(brush->GetOpacity(), 0.0f);
  EXPECT_EQ(target->GetTransform(), m);
}

// Difference with white gives 1 - c for each channel c, so 0.25 becomes 0.75 and a second
// inversion restores it. The mode is needed for this one fill only, and the caller's Overlay has
// to be back afterwards.
TEST_F(RenderTargetTest, InvertRectangleFillsWhiteWithDifferenceAndRestoresTheBlendMode) {
  target->SetBlendMode(BlendMode::Overlay);
  target->InvertRectangle(Rect<float>(0, 0, 0, 4));
  EXPECT_TRUE(backEnd->fills.empty());
  target->InvertRectangle(Rect<float>(1, 1, 4, 4));
  ASSERT_EQ(backEnd->fills.size(), 1u);
  EXPECT_EQ(backEnd->fills[0].blendMode, BlendMode::Difference);
  auto brush = std::static_pointer_cast<SolidBrush>(backEnd->fills[0].brush);
  EXPECT_EQ(brush->GetColor(), Color(1, 1, 1, 1));
  EXPECT_EQ(target->GetBlendMode(), BlendMode::Overlay);
}

}  // namespace
}  // namespace render_target_test
