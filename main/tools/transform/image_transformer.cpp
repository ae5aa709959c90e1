#include "main/tools/transform/image_transformer.h"

#include "core/content/elements/graphics_object.h"
#include "core/page/actions/matrix_object_action.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/paint_clips.h"
#include "main/tools/transform/rotate_matrix_anchor.h"
#include "main/tools/transform/scale_matrix_anchor.h"

namespace Tools {

ImageTransformer::ImageTransformer(Core::Document* document, int pageIndex, Core::GraphicsObject& image, bool rotatable)
    : AnchoredObjectsTransformer(document, pageIndex, image.GetParams().matrix), image_(&image) {
  SetFrameColor(0xFF0000);
  if (rotatable)
    CreateAnchors<RotateMatrixAnchor>();
  else
    CreateAnchors<ScaleMatrixAnchor>();
}

ImageTransformer::~ImageTransformer() = default;

bool ImageTransformer::IsElementAlive() const { return PageHoldsElement(GetOwner(), GetPageIndex(), image_); }

const Math::Matrix& ImageTransformer::GetImageMatrix() const { return image_->GetParams().matrix; }

int ImageTransformer::HitTest(const Math::Point& point) const {
  return HitHandlesOrUnitSquare(point, GetObjectMatrix());
}

void ImageTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  AnchoredObjectsTransformer::EndDrag(point, limits);
  Core::Document* document = GetOwner();
  // An image an undo or a reload took away is left alone.
  if (!document || !IsElementAlive()) return;
  const Math::Matrix old = GetImageMatrix();
  if (old == GetObjectMatrix()) return;
  auto step = std::make_unique<Core::MatrixObjectAction>(*image_, GetPageIndex());
  step->SetMatrices(old, GetObjectMatrix());
  step->Apply(document);
  RebuildAnchors();
  CommitContentStep(document, GetPageIndex(), image_, std::move(step));
}

void ImageTransformer::Paint(Graphics::RenderTarget& target) {
  if (!HasUsableView() || !IsElementAlive()) return;
  PaintClips(target);
  AnchoredObjectsTransformer::Paint(target);
}

void ImageTransformer::PaintClips(Graphics::RenderTarget& target) {
  PaintElementClips(target, *image_, GetViewMatrix());
}

Math::Point ImageTransformer::GetCenter() const {
  Math::Point centre(0.5f, 0.5f);
  return GetObjectMatrix().TransformPoint(centre);
}

void ImageTransformer::Refresh() {
  // An undo or redo gave the image another matrix: the frame follows.
  if (IsDragging() || !IsElementAlive()) return;
  SetObjectMatrix(GetImageMatrix());
  RebuildAnchors();
}

}  // namespace Tools
