/*
 * Paints with a shading by asking it for a brush while the target's transform temporarily includes
 * the pattern matrix. Loading fetches the shading and graphics state and remembers the repository
 * they came from, so that unloading can hand both back to it. Brush creation and clipping each put
 * the target's transform back before returning. Without a shading the brush is transparent and
 * nothing is clipped.
 */
#include "core/content/patterns/pattern_shading.h"

#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/content/shadings/shading.h"
#include "core/document/document/repository.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

PatternShading::~PatternShading() = default;

void PatternShading::DoLoad(const PDFObject& object, Repository* repository) {
  DoUnload();
  Pattern::DoLoad(object, repository);
  if (!repository) return;
  // Set before the lookups, so DoUnload can release whatever they fetch.
  repository_ = repository;
  if (const PDFObject* state = PDFObjectLoad::GetEntry(object, "ExtGState"))
    state_ = repository->GetResourceAs<CGraphics_State>(ERK_ExtGState, state);
  if (const PDFObject* shading = PDFObjectLoad::GetEntry(object, "Shading"))
    shading_ = repository->GetResourceAs<Shading>(ERK_Shading, shading);
}

void PatternShading::DoUnload() {
  // Only resources stored by reference count their uses; the repository ignores the others.
  if (repository_) {
    if (shading_) repository_->ReleaseResource(shading_);
    if (state_) repository_->ReleaseResource(state_);
  }
  shading_.reset();
  state_.reset();
  // Cleared with the pointers, so a repeated unload, such as the one that opens DoLoad, releases
  // nothing twice.
  repository_ = nullptr;
}

float PatternShading::GetSmoothness() const {
  return state_ && state_->Has(CGraphics_State::ESmoothness) ? state_->smoothness : kDefaultSmoothness;
}

std::shared_ptr<Graphics::Brush> PatternShading::CreateBrush(const DrawContext& context, std::uint32_t) {
  const auto& target = context.GetTarget();
  if (!shading_ || !target) return std::make_shared<Graphics::SolidBrush>(0u);
  const Graphics::Matrix saved = target->GetTransform();
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, matrix_));
  std::shared_ptr<Graphics::Brush> brush;
  try {
    brush = shading_->CreateBrush(context, GetSmoothness());
  } catch (...) {
    // The caller's target must not keep the pattern matrix when the shading throws.
    target->SetTransform(saved);
    throw;
  }
  target->SetTransform(saved);
  return brush ? brush : std::make_shared<Graphics::SolidBrush>(0u);
}

void PatternShading::ClipToPaintedArea(const DrawContext& context) {
  const auto& target = context.GetTarget();
  if (!shading_ || !shading_->HasBBox() || !target) return;
  // The BBox lies in the shading's space, which the pattern matrix maps to the base space.
  const Graphics::Matrix saved = target->GetTransform();
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, matrix_));
  const Math::Rectangle box = shading_->GetBBox();
  target->ClipRectangle(Graphics::Rect<float>(box.left, box.bottom, box.right, box.top),
                        Graphics::CombineMode::Intersect);
  // The clip was set under the pattern matrix and stays in force; only the transform goes back.
  target->SetTransform(saved);
}

}  // namespace Core
