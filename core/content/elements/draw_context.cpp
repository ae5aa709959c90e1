/*
 * Carries the settings of one drawing from a parent context to its children and reads the
 * transform from the shared target.
 */
#include "core/content/elements/draw_context.h"

#include "core/content/elements/matrix_helpers.h"
#include "graphics/render_target.h"

namespace Core {

DrawContext::DrawContext(std::shared_ptr<Graphics::RenderTarget> target) : target_(std::move(target)) {}

DrawContext DrawContext::CreateChild(const DrawContext& parent) {
  // The clip is left out on purpose: a child starts with an empty one, which means draw
  // everything.
  DrawContext child(parent.target_);
  child.screen_ = parent.screen_;
  child.printing_ = parent.printing_;
  child.drawsText_ = parent.drawsText_;
  child.drawsNotes_ = parent.drawsNotes_;
  child.inheritedBlendMode_ = parent.inheritedBlendMode_;
  return child;
}

Math::Matrix DrawContext::GetTransform() const {
  Math::Matrix matrix;
  if (target_) ToMathMatrix(matrix, target_->GetTransform());
  return matrix;
}

}  // namespace Core
