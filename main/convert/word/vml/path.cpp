#include "main/convert/word/vml/path.h"

#include "main/convert/word/vml/vml_path_builder.h"

namespace Converter::WordConverter {

namespace {

void Map(Math::Point& point, const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  elementMatrix.TransformPoint(point);
  pageTransform.TransformPoint(point);
}

}  // namespace

void PathBegin::Write(VmlPathBuilder& builder) const {
  builder.MoveTo(p_.x, p_.y);
  builder.MarkNotEmpty();
}

void PathBegin::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  Map(p_, pageTransform, elementMatrix);
}

void PathClose::Write(VmlPathBuilder& builder) const {
  builder.Close();
  builder.MarkNotEmpty();
}

void PathLine::Write(VmlPathBuilder& builder) const {
  builder.LineTo(to_.x, to_.y);
  builder.MarkNotEmpty();
}

void PathLine::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  Map(from_, pageTransform, elementMatrix);
  Map(to_, pageTransform, elementMatrix);
}

void PathRect::Write(VmlPathBuilder& builder) const {
  // Only a mapped rectangle has page corners.
  if (!mapped_) return;
  builder.AddRectangle(corners_.q[0], corners_.q[1], corners_.q[2], corners_.q[3]);
  builder.MarkNotEmpty();
}

void PathRect::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  corners_ = Math::Tetragon(rect_);
  elementMatrix.TransformTetragon(corners_);
  pageTransform.TransformTetragon(corners_);
  mapped_ = true;
}

void PathCCurve::Write(VmlPathBuilder& builder) const {
  builder.CurveTo(c1_.x, c1_.y, c2_.x, c2_.y, to_.x, to_.y);
  builder.MarkNotEmpty();
}

void PathCCurve::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  for (Math::Point* point : {&from_, &c1_, &c2_, &to_}) Map(*point, pageTransform, elementMatrix);
}

void PathVCurve::Write(VmlPathBuilder& builder) const {
  builder.CurveTo(from_.x, from_.y, c2_.x, c2_.y, to_.x, to_.y);
  builder.MarkNotEmpty();
}

void PathVCurve::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  for (Math::Point* point : {&from_, &c2_, &to_}) Map(*point, pageTransform, elementMatrix);
}

void PathYCurve::Write(VmlPathBuilder& builder) const {
  builder.CurveTo(c1_.x, c1_.y, to_.x, to_.y, to_.x, to_.y);
  builder.MarkNotEmpty();
}

void PathYCurve::Transform(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  for (Math::Point* point : {&from_, &c1_, &to_}) Map(*point, pageTransform, elementMatrix);
}

}  // namespace Converter::WordConverter
