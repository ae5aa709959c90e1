#pragma once
// Cuts a stroked vector image into runs: each a maximal sequence of consecutive pieces that are all
// horizontal or vertical in page space, or all not, each run a stroked image of its own that starts
// where the previous one ended. Runs of axis-aligned pieces are marked for analysis.

#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "core/analysis/tables/vector_image_piece.h"
#include "core/content/elements/base_vector_visitor.h"

namespace Core {

class CPath_Element;
class VectorImage;

class VectorImageSplitter : private BaseVectorVisitor {
 public:
  VectorImageSplitter(const VectorImage& image, std::vector<VectorImagePiece>& pieces);

  // Appends the runs to the pieces; the source image is not changed.
  void Split();

 private:
  void VisitCloser(const CPE_Closer& element) override;
  void VisitYCurve(const CPE_Y_Curve& element) override;
  void VisitVCurve(const CPE_V_Curve& element) override;
  void VisitCCurve(const CPE_C_Curve& element) override;
  void VisitRect(const CPE_Rect& element) override;
  void VisitLine(const CPE_Line& element) override;
  void VisitMove(const CPE_Move& element) override;

  void LineStep(const Math::Point& to, std::unique_ptr<CPath_Element> element);
  void Curve(const CPath_Element& element, float x3, float y3);
  void Emit();
  // Emits the run; a restart opens the next run with a move to the current point.
  void Flush(bool restart);

  const VectorImage& image_;
  std::vector<VectorImagePiece>& pieces_;
  Math::Matrix matrix_;
  Math::Matrix inverse_;
  bool axisRun_ = true;
  std::vector<std::unique_ptr<CPath_Element>> run_;
  Math::Point current_;
  // The open subpath's start, in path space and in page space.
  Math::Point subpathStart_;
  Math::Point subpathStartOnPage_;
  bool axisRects_;
};

}  // namespace Core
