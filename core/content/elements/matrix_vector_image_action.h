#pragma once
// The undoable step that moves, scales or rotates a vector drawing: apply maps the drawing's path
// by the apply matrix, revert by the revert matrix, which the creator sets to its inverse. Both
// start as the identity. Its location is the page and the centre of the drawing's bounds.

#include <memory>

#include "common/math/matrix.h"
#include "core/content/elements/vector_image.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class MatrixVectorImageAction : public RollableAction {
 public:
  MatrixVectorImageAction(std::shared_ptr<VectorImage> image, int page)
      : RollableAction(0, page), image_(std::move(image)) {}

  void SetMatrices(const Math::Matrix& revert, const Math::Matrix& apply) {
    revert_ = revert;
    apply_ = apply;
  }
  const Math::Matrix& GetRevertMatrix() const { return revert_; }
  const Math::Matrix& GetApplyMatrix() const { return apply_; }

  void Apply(Document*) override { image_->Transform(apply_); }
  void Revert(Document*) override { image_->Transform(revert_); }
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  ActionLocation Location() const;

  std::shared_ptr<VectorImage> image_;
  Math::Matrix revert_;
  Math::Matrix apply_;
};

}  // namespace Core
