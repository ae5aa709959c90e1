#pragma once
// Classifies one vector image for table detection: which of its pieces are horizontal or vertical
// lines and rectangles in page space, and whether the rectangles of a filled drawing stand free
// of the rest of it.

#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/analysis/tables/vector_image_piece.h"
#include "core/content/elements/base_vector_visitor.h"

namespace Core {

class VectorImage;

class VectorImageChecker : private BaseVectorVisitor {
 public:
  struct StandaloneRect {
    const CPE_Rect* element;
    Math::Rectangle rect;
  };

  explicit VectorImageChecker(const VectorImage& image);

  VectorImageClass Classify();

  // The free-standing axis-aligned rectangles of a filled drawing, valid after Classify.
  const std::vector<StandaloneRect>& GetStandaloneRects() const { return standaloneRects_; }

 private:
  void VisitCloser(const CPE_Closer& element) override;
  void VisitYCurve(const CPE_Y_Curve&) override { ++otherCount_; }
  void VisitVCurve(const CPE_V_Curve&) override { ++otherCount_; }
  void VisitCCurve(const CPE_C_Curve&) override { ++otherCount_; }
  void VisitRect(const CPE_Rect& element) override;
  void VisitLine(const CPE_Line& element) override;
  void VisitMove(const CPE_Move& element) override;

  void Step(const Math::Point& to);
  void DropTouchingRects();

  const VectorImage& image_;
  Math::Matrix matrix_;
  int otherCount_ = 0;
  int axisLineCount_ = 0;
  int axisRectCount_ = 0;
  Math::Point current_;
  // The start of the open subpath, where a close-path returns.
  Math::Point subpathStart_;
  bool axisRects_;
  std::vector<StandaloneRect> standaloneRects_;
};

}  // namespace Core
