#pragma once
// Reduces a vector image to what table detection compares: horizontal and vertical segments,
// points, filled rectangles and the boxes of thick strokes, in page space. Sloped steps and curves
// are dropped.

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "core/analysis/text/vector_image_geometry.h"
#include "core/content/elements/base_vector_visitor.h"

namespace Core {

class VectorImage;

class VectorImagePointsExtractor : private BaseVectorVisitor {
 public:
  VectorImagePointsExtractor(const VectorImage& image, VectorImageGeometry& geometry);

  void Extract();

 private:
  void VisitCloser(const CPE_Closer& element) override;
  void VisitYCurve(const CPE_Y_Curve&) override {}
  void VisitVCurve(const CPE_V_Curve&) override {}
  void VisitCCurve(const CPE_C_Curve&) override {}
  void VisitRect(const CPE_Rect& element) override;
  void VisitLine(const CPE_Line& element) override;
  void VisitMove(const CPE_Move& element) override;

  // A step in path space.
  void Step(const Math::Point& to);

  const VectorImage& image_;
  VectorImageGeometry& geometry_;
  Math::Matrix matrix_;
  bool strokeOnly_;
  float halfWidth_;
  Math::Point current_;
  Math::Point subpathStart_;
};

}  // namespace Core
