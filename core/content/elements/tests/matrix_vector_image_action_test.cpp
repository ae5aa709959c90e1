// Moving and scaling a vector drawing as an undoable step.

#include <gtest/gtest.h>

#include "core/content/elements/matrix_vector_image_action.h"

namespace Core {
namespace matrix_vector_image_action_test {
namespace {

TEST(MatrixVectorImageActionTest, RevertRestoresThePathAndTheLocationStays) {
  auto image = std::make_shared<VectorImage>(GraphicsStateParams{});
  image->AppendRectangle(10, 20, 30, 40);
  image->SetPaintKind(EPK_Fill);
  const Math::Rectangle before = image->GetBoundingRect();

  MatrixVectorImageAction action(image, 3);
  EXPECT_TRUE(action.GetApplyMatrix().IsIdentity());
  EXPECT_TRUE(action.GetRevertMatrix().IsIdentity());
  const Math::Matrix apply(1.5f, 0, 0, 0.5f, 7.25f, -3);
  // The revert matrix comes first and the apply matrix second; swapped, Apply would move the
  // drawing by the inverse.
  action.SetMatrices(apply.GetInverse(), apply);
  const ActionLocation start = action.GetApplyLocation();
  EXPECT_EQ(start.page, 3);
  // The location is the centre of the drawing: the rectangle starts at (10, 20) and is 30 wide and
  // 40 high, which gives (10+15, 20+20) = (25, 40).
  EXPECT_FLOAT_EQ(start.point.x, 25);
  EXPECT_FLOAT_EQ(start.point.y, 40);

  action.Apply(nullptr);
  // The drawing's centre went where the matrix takes it.
  const ActionLocation moved = action.GetRevertLocation();
  EXPECT_EQ(moved.page, 3);
  // The expected centre is (37.5+7.25, 20-3) = (44.75, 17).
  EXPECT_FLOAT_EQ(moved.point.x, 25 * 1.5f + 7.25f);
  EXPECT_FLOAT_EQ(moved.point.y, 40 * 0.5f - 3);

  action.Revert(nullptr);
  const Math::Rectangle back = image->GetBoundingRect();
  // Compared with a tolerance because the scale 1/1.5 of the inverse has no exact float value, so
  // the path returns only to within rounding.
  EXPECT_NEAR(back.left, before.left, 1e-4);
  EXPECT_NEAR(back.right, before.right, 1e-4);
  EXPECT_NEAR(back.top, before.top, 1e-4);
  EXPECT_NEAR(back.bottom, before.bottom, 1e-4);
  EXPECT_FLOAT_EQ(action.GetApplyLocation().point.x, start.point.x);
  EXPECT_FLOAT_EQ(action.GetApplyLocation().point.y, start.point.y);
}

}  // namespace
}  // namespace matrix_vector_image_action_test
}  // namespace Core
