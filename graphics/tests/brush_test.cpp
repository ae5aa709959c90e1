/*
 * Checks how brushes and gradients are built, read back and copied, without drawing anything. A
 * null bitmap, pattern or gradient is enough for the brushes whose stored settings alone are read.
 * Copying differs by type: a copied gradient brush points at the same gradient object, so a later
 * change shows through both, while a copied radial gradient carries its values over and a copied
 * mesh gets a vertex array of its own. Each test builds its own objects, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/new_shared.h"
#include "graphics/bitmap_brush.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/pattern_brush.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/tri_mesh_gradient.h"

namespace brush_test {
namespace {

using namespace Graphics;
using P = Point<float>;

// Gradients whose stop collections come from elsewhere; reached through the constructors that the
// public ones delegate to.
class TestLinearGradient : public LinearGradient {
 public:
  TestLinearGradient(P start, P end) : LinearGradient(nullptr, start, end) {}
};

class TestRadialGradient : public RadialGradient {
 public:
  TestRadialGradient(P center, float radius) : RadialGradient(nullptr, center, radius) {}
  TestRadialGradient(P c0, float r0, P c1, float r1) : RadialGradient(nullptr, c0, r0, c1, r1) {}
};

TEST(BrushTest, NewBrushesHaveTheirDefaults) {
  SolidBrush solid(0x80FF0000u);
  EXPECT_EQ(solid.GetType(), Brush::Type::Solid);
  EXPECT_EQ(solid.GetTransform(), Matrix());
  EXPECT_EQ(solid.GetOpacity(), 1.0f);
  EXPECT_EQ(solid.GetColor(), Color(0x80FF0000u));
  // Only the second and fourth components are 1, so green reads 1 with red first; with alpha
  // first, green would be the third component and read 0.
  solid.SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(solid.GetColor().g, 1.0f);

  BitmapBrush bitmap(nullptr);
  EXPECT_EQ(bitmap.GetType(), Brush::Type::Bitmap);
  EXPECT_EQ(bitmap.GetInterpolationMode(), InterpolationMode::Linear);
  EXPECT_EQ(bitmap.GetExtendModeX(), ExtendMode::Clamp);
  EXPECT_EQ(bitmap.GetExtendModeY(), ExtendMode::Clamp);

  EXPECT_EQ(PatternBrush(nullptr).GetType(), Brush::Type::Pattern);
  EXPECT_EQ(GradientBrush(nullptr).GetType(), Brush::Type::Gradient);
}

TEST(BrushTest, OpacityIsStoredUnclampedAndCopiesKeepTransformAndOpacity) {
  SolidBrush brush{Color()};
  brush.SetOpacity(1.5f);
  brush.SetTransform(Matrix(2, 0, 0, 2, 1, 1));
  SolidBrush copy = brush;
  EXPECT_EQ(copy.GetOpacity(), 1.5f);
  EXPECT_EQ(copy.GetTransform(), Matrix(2, 0, 0, 2, 1, 1));
}

TEST(BrushTest, CopiesOfAGradientBrushShareTheGradient) {
  auto gradient = NewShared<TestLinearGradient>(P(0, 0), P(1, 0));
  GradientBrush brush(gradient);
  GradientBrush copy = brush;
  // The change comes after the copy and goes through the original pointer, so the copy can show
  // (5, 5) only by holding the same object.
  gradient->SetEndPoint(P(5, 5));
  EXPECT_EQ(std::static_pointer_cast<LinearGradient>(copy.GetGradient())->GetEndPoint(), P(5, 5));
  EXPECT_EQ(brush.GetGradient(), copy.GetGradient());
}

TEST(GradientTest, LinearAndRadialDefaults) {
  TestLinearGradient linear(P(1, 2), P(3, 4));
  EXPECT_EQ(linear.GetType(), Gradient::Type::Linear);
  EXPECT_FALSE(linear.IsExtendStart());
  EXPECT_FALSE(linear.IsExtendEnd());
  EXPECT_EQ(linear.GetStartPoint(), P(1, 2));

  TestRadialGradient oneCentre(P(5, 6), 7);
  EXPECT_EQ(oneCentre.GetType(), Gradient::Type::Radial);
  EXPECT_EQ(oneCentre.GetStartRadius(), 0.0f);
  EXPECT_EQ(oneCentre.GetEndRadius(), 7.0f);
  // One centre and a radius make two concentric circles, the start one shrunk to radius 0.
  EXPECT_EQ(oneCentre.GetStartPoint(), oneCentre.GetEndPoint());

  TestRadialGradient twoCircles(P(0, 0), 1, P(2, 0), 3);
  twoCircles.SetExtendEnd(true);
  RadialGradient copy = twoCircles;
  EXPECT_TRUE(copy.IsExtendEnd());
  EXPECT_EQ(copy.GetStartRadius(), 1.0f);
  EXPECT_EQ(copy.GetEndPoint(), P(2, 0));
}

TEST(GradientTest, TriMeshCopiesItsVerticesAndCountsTriangles) {
  Vertex vertices[5];
  for (int i = 0; i < 5; ++i) vertices[i] = Vertex{P(static_cast<float>(i), 0), Color(0xFF000000u | i)};
  TriMeshGradient mesh(vertices, 5);
  // Changing the source array after construction shows whether the mesh kept a pointer to it:
  // vertex 0 must still read (0, 0) below.
  vertices[0].point = P(99, 99);
  EXPECT_EQ(mesh.GetType(), Gradient::Type::TriMesh);
  EXPECT_EQ(mesh.GetVertexCount(), 5u);
  // Five vertices give 5 - 2 = 3 triangles. Below three vertices the count must be 0, since 0 - 2
  // in unsigned arithmetic would wrap to a huge number.
  EXPECT_EQ(mesh.GetPrimitiveCount(), 3u);
  EXPECT_EQ(mesh.GetVertex(0).point, P(0, 0));

  TriMeshGradient copy = mesh;
  EXPECT_NE(copy.GetVertices(), mesh.GetVertices());
  EXPECT_EQ(copy.GetVertex(4).point, P(4, 0));

  EXPECT_EQ(TriMeshGradient(vertices, 2).GetPrimitiveCount(), 0u);
  EXPECT_EQ(TriMeshGradient(nullptr, 0).GetPrimitiveCount(), 0u);
  EXPECT_EQ(TriMeshGradient(nullptr, 0).GetVertices(), nullptr);
}

}  // namespace
}  // namespace brush_test
