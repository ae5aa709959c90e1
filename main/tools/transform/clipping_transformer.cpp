#include "main/tools/transform/clipping_transformer.h"

#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/document/history/multiple_action.h"
#include "core/page/actions/clipping_object_replace_action.h"
#include "core/page/actions/clipping_replace_action.h"
#include "core/page/actions/matrix_clipping_action.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/transform/rotate_matrix_anchor.h"

namespace Tools {

ClippingTransformer::ClippingTransformer(Core::Document* document, int pageIndex, const Math::Matrix& boundMatrix,
                                         Core::GraphicsObject& clippedElement)
    : AnchoredObjectsTransformer(document, pageIndex, boundMatrix), element_(clippedElement) {
  SetFrameColor(0x1A00A0A);
  CreateAnchors<RotateMatrixAnchor>();
}

ClippingTransformer::~ClippingTransformer() = default;

int ClippingTransformer::HitTest(const Math::Point& point) const {
  return HitHandlesOrUnitSquare(point, GetObjectMatrix());
}

void ClippingTransformer::Drag(const Math::Point& point) {
  AnchoredObjectsTransformer::Drag(point);
  if (!copied_) CopyOnWrite();
}

void ClippingTransformer::CopyOnWrite() {
  copied_ = true;
  Core::Document* document = GetOwner();
  if (!document || !clip_ || clip_->GetClipKind() == Core::CClip_Object::EText) return;
  if (!PageHoldsElement(document, GetPageIndex(), &element_)) return;
  const std::shared_ptr<Core::CClipping>& clipping = element_.GetParams().clipping;
  if (!clipping) return;
  // Another element holds the same list: this one gets a copy of its own.
  if (clipping.use_count() > 1) {
    auto copy = std::shared_ptr<Core::CClipping>(clipping->Clone());
    auto step = std::make_unique<Core::ClippingReplaceAction>(element_, std::move(copy), GetPageIndex());
    step->Apply(document);
    pending_.push_back(std::move(step));
  }
  // Another list holds the same clip (the copy above does, as may other elements' lists): the
  // element's list gets a clip over a copy of the path. The transformer's own reference is not one.
  const auto* path = dynamic_cast<const Core::CVector_Clip_Object*>(clip_.get());
  if (path && path->GetImage() && clip_.use_count() > 2) {
    std::shared_ptr<Core::VectorImage> image = path->GetImage()->Clone();
    auto fresh = std::make_shared<Core::CVector_Clip_Object>(std::move(image));
    auto step = std::make_unique<Core::ClippingObjectReplaceAction>(element_, clip_, fresh, GetPageIndex());
    step->Apply(document);
    pending_.push_back(std::move(step));
    clip_ = std::move(fresh);
  }
}

void ClippingTransformer::DropPending() {
  Core::Document* document = GetOwner();
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) (*it)->Revert(document);
  pending_.clear();
}

void ClippingTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  AnchoredObjectsTransformer::EndDrag(point, limits);
  copied_ = false;
  Core::Document* document = GetOwner();
  const auto* path = dynamic_cast<const Core::CVector_Clip_Object*>(clip_.get());
  if (!document || !path || !path->GetImage() || clip_->GetClipKind() == Core::CClip_Object::EText ||
      !PageHoldsElement(document, GetPageIndex(), &element_)) {
    DropPending();
    return;
  }
  Core::VectorImage& image = *path->GetImage();
  const Math::Matrix& start = GetStartMatrix();
  const Math::MatrixElements s = start.GetElements();
  const Math::Matrix old = image.GetParams().matrix;
  const Math::Matrix moved = static_cast<double>(s.a) * s.d - static_cast<double>(s.b) * s.c != 0
                                 ? old * start.GetInverse() * GetObjectMatrix()
                                 : old;
  if (moved == old) {
    // Nothing moved: the copies are not needed either.
    DropPending();
    return;
  }
  RebuildAnchors();
  auto compound = std::make_unique<Core::MultipleAction>();
  for (auto& step : pending_) compound->Add(std::move(step));
  pending_.clear();
  Math::Rectangle bound = image.GetBoundingRect();
  auto change = std::make_unique<Core::MatrixClippingAction>(image, GetPageIndex(), bound);
  change->SetMatrices(old, moved);
  change->Apply(document);
  compound->Add(std::move(change));
  compound->SetPage(GetPageIndex());
  CommitContentStep(document, GetPageIndex(), &element_, std::move(compound));
}

}  // namespace Tools
