#pragma once
// Makes a one-line stroked image of every horizontal or vertical line of a filled drawing, so that
// the lines of a filled grid reach table detection as ruling lines. The source is not changed.

#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "core/analysis/tables/vector_image_piece.h"
#include "core/content/elements/base_vector_visitor.h"

namespace Core {

class VectorImage;

class VectorImagePartFactory : private BaseVectorVisitor {
 public:
  VectorImagePartFactory(const VectorImage& image, std::vector<VectorImagePiece>& pieces);

  void MakeParts();

 private:
  void VisitCloser(const CPE_Closer& element) override;
  void VisitYCurve(const CPE_Y_Curve&) override {}
  void VisitVCurve(const CPE_V_Curve&) override {}
  void VisitCCurve(const CPE_C_Curve&) override {}
  void VisitRect(const CPE_Rect& element) override;
  void VisitLine(const CPE_Line& element) override;
  void VisitMove(const CPE_Move& element) override;

  void Step(const Math::Point& to);

  const VectorImage& image_;
  std::vector<VectorImagePiece>& pieces_;
  Math::Matrix matrix_;
  Math::Matrix inverse_;
  Math::Point current_;
  Math::Point subpathStart_;
};

// Moves the free-standing rectangles a checker found in a filled image into images of their own
// (same parameters and paint kind), appended to the pieces, and returns the image without them,
// which takes the image's place. The rectangles touch nothing else of the image, so the reduced
// image and the parts look as the image did.
class VectorImageChecker;
std::unique_ptr<VectorImage> ExtractRectangleParts(const VectorImage& image, const VectorImageChecker& checker,
                                                   std::vector<VectorImagePiece>& pieces);

}  // namespace Core
