#pragma once
// A transformer over an affine matrix that maps the unit square onto the object (images, clipping
// paths, annotations, widgets, the frame of a multi-selection): a plain drag moves the object, and
// on release an object dropped wholly off its page is pulled back to the page's edge.

#include "main/tools/transform/transformer.h"

namespace Tools {

class MatrixTransformer : public Transformer {
 public:
  // `target` is the matrix being edited; it must outlive the transformer.
  MatrixTransformer(int pageIndex, Math::Matrix* target) : Transformer(pageIndex), target_(target) {}

  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  Math::Rectangle GetBound() const override;
  Math::Point GetCenter() const override;
  // Moves `matrix` back onto `limits` when its unit square lies wholly outside; the displacement.
  virtual Math::Point KeepOnPage(const Math::Rectangle& limits, Math::Matrix& matrix);

  const Math::Matrix& GetStartMatrix() const { return start_; }
  const Math::Matrix& GetTargetMatrix() const { return *target_; }

 protected:
  Math::Matrix& Target() { return *target_; }

 private:
  Math::Matrix start_;
  Math::Matrix* target_;
};

}  // namespace Tools
