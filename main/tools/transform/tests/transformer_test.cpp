// The handles, the drag protocol and the return onto the page, over a fake object placed by a
// matrix, under views at 100 % turned by each quarter.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "main/tools/edit/get_page_return_offset.h"
#include "main/tools/transform/anchored_objects_transformer.h"
#include "main/tools/transform/rotate_matrix_anchor.h"
#include "main/tools/transform/scale_matrix_anchor.h"

namespace transformer_test {

namespace {

using Tools::Anchor;

// An object with resize handles (or resize-and-rotate handles) whose area answers the move cursor.
class FakeObject : public Tools::AnchoredObjectsTransformer {
 public:
  FakeObject(const Math::Matrix& matrix, bool rotatable) : AnchoredObjectsTransformer(nullptr, 0, matrix) {
    if (rotatable)
      CreateAnchors<Tools::RotateMatrixAnchor>();
    else
      CreateAnchors<Tools::ScaleMatrixAnchor>();
  }
  unsigned GetKind() const override { return kOtherAnnotation; }
  int HitTest(const Math::Point& point) const override {
    const int hit = AnchoredObjectsTransformer::HitTest(point);
    if (hit != Tools::kNoHit || !HasUsableView()) return hit;
    Math::Point unit = point;
    GetObjectMatrix().GetInverse().TransformPoint(unit);
    return unit.x >= 0 && unit.x <= 1 && unit.y >= 0 && unit.y <= 1 ? Tools::kMoveCursor : Tools::kNoHit;
  }
  using AnchoredObjectsTransformer::GetAnchors;
};

// Page space of a 612 x 792 page to view pixels at `zoom`, the page shown turned by `rotation`.
Math::Matrix ViewMatrix(int rotation, float zoom = 1) {
  switch (rotation) {
    case 90: return Math::Matrix(0, zoom, zoom, 0, 0, 0);
    case 180: return Math::Matrix(-zoom, 0, 0, zoom, 612 * zoom, 0);
    case 270: return Math::Matrix(0, -zoom, -zoom, 0, 792 * zoom, 612 * zoom);
    default: return Math::Matrix(zoom, 0, 0, -zoom, 0, 792 * zoom);
  }
}

Math::Point AnchorAt(const FakeObject& object, int kind) {
  for (const auto& anchor : object.GetAnchors())
    if (anchor->GetKind() == kind) return anchor->GetPosition();
  ADD_FAILURE() << "no anchor of kind " << kind;
  return {};
}

Math::Rectangle RectOf(const Math::Matrix& matrix) {
  Math::Rectangle r = Tools::MapUnitSquare(matrix).GetBound();
  r.Normalize();
  return r;
}

void ExpectRect(const Math::Rectangle& r, float left, float bottom, float right, float top) {
  EXPECT_NEAR(r.left, left, 1e-3);
  EXPECT_NEAR(r.bottom, bottom, 1e-3);
  EXPECT_NEAR(r.right, right, 1e-3);
  EXPECT_NEAR(r.top, top, 1e-3);
}

TEST(TransformerTest, HandlesAnswerTheirCursorUnderEveryPageRotation) {
  const struct {
    int kind;
    int cursor;
  } handles[] = {{0, 17}, {1, 15}, {2, 19}, {3, 13}, {4, 20}, {5, 16}, {6, 18}, {7, 14}};
  for (int rotation : {0, 90, 180, 270}) {
    FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), false);
    object.SetViewMatrix(ViewMatrix(rotation));
    object.RebuildAnchors();
    EXPECT_EQ(object.GetPageRotation(), rotation);
    for (const auto& handle : handles) {
      SCOPED_TRACE(testing::Message() << "rotation " << rotation << " kind " << handle.kind);
      EXPECT_EQ(object.HitTest(AnchorAt(object, handle.kind)), handle.cursor);
    }
    EXPECT_EQ(object.HitTest({250, 325}), Tools::kMoveCursor);
    EXPECT_EQ(object.HitTest({100, 100}), Tools::kNoHit);
  }
}

TEST(TransformerTest, CornersOfASmallObjectReachOnlyToItsMiddle) {
  // 10 x 10 pixels at 100 %: the top-left corner's zone reaches 5 pixels in, then the move area.
  FakeObject object(Math::Matrix(10, 0, 0, 10, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0));
  object.RebuildAnchors();
  EXPECT_EQ(object.GetAnchors()[0]->GetSmallOffsetX(), 5);
  EXPECT_EQ(object.HitTest({204.5f, 305.5f}), 17);
  EXPECT_EQ(object.HitTest({201, 308}), 17);
  // Past the middle the opposite corner answers.
  EXPECT_EQ(object.HitTest({209, 301}), 20);
  // Outside the object the untrimmed sides still grab: 7 pixels left of the corner.
  EXPECT_EQ(object.HitTest({193, 310}), 17);
}

TEST(TransformerTest, OuterThirdOfARotatableCornerRotates) {
  FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), true);
  object.SetViewMatrix(ViewMatrix(0));
  object.RebuildAnchors();
  // Top-left corner at (200, 350): its square spans 192.5..207.5; the outer third is x < 197.5
  // or y > 352.5.
  EXPECT_EQ(object.HitTest({199, 349}), 17);
  EXPECT_EQ(object.HitTest({194, 349}), 12);
  EXPECT_EQ(object.HitTest({199, 356}), 12);
  object.BeginDrag({194, 349}, true);
  EXPECT_TRUE(object.IsRotating());
  // The handle turned a quarter about the centre (250, 325), clockwise.
  object.Drag({250 + 25, 325 + 50});
  object.EndDrag({250 + 25, 325 + 50}, Math::Rectangle(0, 792, 612, 0));
  EXPECT_FALSE(object.IsRotating());
  const float angle = object.GetAngle();
  EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 270.0f, 0.5f) << angle;
  ExpectRect(RectOf(object.GetObjectMatrix()), 225, 275, 275, 375);
}

TEST(TransformerTest, EarlierHandleWinsWhereHandlesOverlap) {
  // 4 x 4 pixels: the untrimmed top-middle handle covers the whole object, but the corners come
  // first in the order 0, 4, 2, 6, 1, 5, 3, 7.
  FakeObject object(Math::Matrix(4, 0, 0, 4, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0));
  object.RebuildAnchors();
  EXPECT_EQ(object.HitTest({201, 303}), 17);
  EXPECT_EQ(object.HitTest({203, 303}), 19);
  EXPECT_EQ(object.HitTest({202, 309}), 15);
}

TEST(TransformerTest, PageReturnOffset) {
  const Math::Point page(612, 792);
  auto box = [](float left, float bottom, float right, float top) {
    return Math::Tetragon(Math::Rectangle(left, top, right, bottom));
  };
  Math::Tetragon turned = box(-60, -60, -10, -10);
  Math::Matrix turn;
  turn.RotateAt(45, Math::Point(-35, -35), false);
  turn.TransformTetragon(turned);
  const struct {
    const char* name;
    Math::Tetragon outline;
    float dx, dy;
  } cases[] = {
      {"wholly left", box(-150, 100, -50, 150), 150, 0},     {"wholly right", box(700, 100, 800, 150), -188, 0},
      {"wholly above", box(100, 800, 200, 850), 0, -58},     {"wholly below", box(100, -80, 200, -30), 0, 80},
      {"one unit overlapping", box(-99, 100, 1, 150), 0, 0}, {"inside", box(100, 100, 200, 150), 0, 0},
      {"covering the page", box(-10, -10, 700, 900), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Math::Point offset = Tools::GetPageReturnOffset(page, c.outline);
    EXPECT_NEAR(offset.x, c.dx, 1e-3);
    EXPECT_NEAR(offset.y, c.dy, 1e-3);
  }
  // Off the lower-left corner but not wholly beyond one side: both axes step in.
  const Math::Point corner = Tools::GetPageReturnOffset(page, turned);
  Math::Rectangle bound = turned.GetBound();
  bound.Normalize();
  EXPECT_NEAR(corner.x, -bound.left, 1e-3);
  EXPECT_NEAR(corner.y, -bound.bottom, 1e-3);
}

TEST(TransformerTest, TopLeftHandleHalvesAndKeepsTheFarCorner) {
  FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0, 2));
  object.RebuildAnchors();
  object.BeginDrag({200, 350}, true);
  object.Drag({200, 325});
  object.EndDrag({200, 325}, Math::Rectangle(0, 792, 612, 0));
  ExpectRect(RectOf(object.GetObjectMatrix()), 250, 300, 300, 325);
}

TEST(TransformerTest, RightHandlePastTheLeftEdgeMirrors) {
  FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0));
  object.RebuildAnchors();
  object.BeginDrag({300, 325}, true);
  object.Drag({150, 325});
  object.EndDrag({150, 325}, Math::Rectangle(0, 792, 612, 0));
  EXPECT_LT(object.GetObjectMatrix().GetElements().a, 0);
  ExpectRect(RectOf(object.GetObjectMatrix()), 150, 300, 200, 350);
}

TEST(TransformerTest, MoveDroppedOffThePageComesBackToItsEdge) {
  FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0));
  object.RebuildAnchors();
  object.BeginDrag({250, 325}, true);
  object.Drag({950, 325});
  object.EndDrag({950, 325}, Math::Rectangle(0, 792, 612, 0));
  ExpectRect(RectOf(object.GetObjectMatrix()), 512, 300, 612, 350);
  Math::Matrix copy = object.GetObjectMatrix();
  EXPECT_EQ(object.KeepOnPage(Math::Rectangle(0, 792, 612, 0), copy).x, 0);
}

TEST(TransformerTest, ArrowKeysStepOneUnitOnScreenWhateverThePageRotation) {
  const struct {
    int rotation;
    int direction;
    float dx, dy;
  } cases[] = {{0, 0, 1, 0},  {0, 1, 0, -1},   {0, 2, -1, 0},   {0, 3, 0, 1},  {90, 0, 0, 1},
               {90, 1, 1, 0}, {180, 0, -1, 0}, {270, 0, 0, -1}, {270, 3, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " key " << c.direction);
    FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), false);
    object.SetViewMatrix(ViewMatrix(c.rotation));
    const Math::Point before = object.GetCenter();
    Math::Point screenBefore = before;
    object.GetViewMatrix().TransformPoint(screenBefore);
    object.Nudge(c.direction, Math::Rectangle(0, 792, 612, 0));
    const Math::Point after = object.GetCenter();
    EXPECT_NEAR(after.x - before.x, c.dx, 1e-3);
    EXPECT_NEAR(after.y - before.y, c.dy, 1e-3);
    EXPECT_FALSE(object.IsDragging());
  }
}

TEST(TransformerTest, ViewThatCannotBeInvertedHitsNothing) {
  for (const Math::Matrix& view :
       {Math::Matrix(0, 0, 0, 0, 0, 0), Math::Matrix(std::numeric_limits<float>::quiet_NaN(), 0, 0, -1, 0, 792)}) {
    FakeObject object(Math::Matrix(100, 0, 0, 50, 200, 300), true);
    object.SetViewMatrix(view);
    object.RebuildAnchors();
    EXPECT_EQ(object.HitTest({200, 350}), Tools::kNoHit);
    EXPECT_EQ(object.HitTest({250, 325}), Tools::kNoHit);
    EXPECT_EQ(object.PressAnchor({200, 350}, 0), Tools::kNoHit);
  }
}

TEST(TransformerTest, FlatObjectKeepsAFrameSevenPixelsHigh) {
  FakeObject object(Math::Matrix(100, 0, 0, 1, 200, 300), false);
  object.SetViewMatrix(ViewMatrix(0, 2));
  const Math::Tetragon frame = object.GetFrameTetragon();
  EXPECT_NEAR(frame.GetVertexDistance(0, 1), 3.5f, 1e-3);
  EXPECT_NEAR(frame.GetVertexDistance(1, 2), 100.0f, 1e-3);
}

}  // namespace

}  // namespace transformer_test
