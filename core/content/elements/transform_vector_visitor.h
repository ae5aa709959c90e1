#pragma once
// Applies an affine matrix to a path: every visited element is appended, with its points mapped,
// to one flat result path. A rectangle becomes a move, three lines and a close through its four
// mapped corners, so that it stays exact under rotation and shear. It lives beside the path
// elements because the vector image, which sits here, transforms its path through it.
#include <memory>

#include "common/math/matrix.h"
#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/pe_subpath.h"

namespace Core {

class TransformVectorVisitor : public BaseVectorVisitor {
 public:
  explicit TransformVectorVisitor(const Math::Matrix& matrix);
  virtual ~TransformVectorVisitor() = default;
  TransformVectorVisitor(const TransformVectorVisitor&) = delete;
  TransformVectorVisitor& operator=(const TransformVectorVisitor&) = delete;

  void VisitCloser(const CPE_Closer& element) override;
  void VisitYCurve(const CPE_Y_Curve& element) override;
  void VisitVCurve(const CPE_V_Curve& element) override;
  void VisitCCurve(const CPE_C_Curve& element) override;
  void VisitRect(const CPE_Rect& element) override;
  void VisitLine(const CPE_Line& element) override;
  void VisitMove(const CPE_Move& element) override;

  const CPE_Subpath& GetResult() const { return *result_; }

 private:
  Math::Point Map(float x, float y) const;

  Math::Matrix matrix_;
  std::unique_ptr<CPE_Subpath> result_;
};

}  // namespace Core
