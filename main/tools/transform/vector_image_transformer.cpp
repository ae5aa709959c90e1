#include "main/tools/transform/vector_image_transformer.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/matrix_vector_image_action.h"
#include "core/content/elements/vector_image.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/paint_clips.h"
#include "main/tools/transform/rotate_matrix_anchor.h"
#include "main/tools/transform/scale_matrix_anchor.h"

namespace Tools {

namespace {

constexpr float kThinExtent = 0.001f;

bool Invertible(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  return det != 0 && std::isfinite(det);
}

}  // namespace

Math::Matrix VectorImageTransformer::MakeBoundMatrix(Core::PageElement& element) {
  Math::Rectangle box = element.GetBoundingRect();
  box.Normalize();
  float width = box.GetWidth();
  float height = box.GetHeight();
  if (!(width > 0)) width = kThinExtent;
  if (!(height > 0)) height = kThinExtent;
  return Math::Matrix(width, 0, 0, height, box.left, std::min(box.bottom, box.top));
}

VectorImageTransformer::VectorImageTransformer(Core::Document* document, int pageIndex, Core::PageElement& element,
                                               bool rotatable)
    : AnchoredObjectsTransformer(document, pageIndex, MakeBoundMatrix(element)), element_(&element) {
  SetFrameColor(0xFF0000);
  // A flat drawing (a straight line) is stretched along its length only: its corners would scale it
  // by the 0.001 stand-in for the missing extent, blowing it up at the slightest pointer offset.
  const Math::MatrixElements m = GetObjectMatrix().GetElements();
  std::vector<int> kinds = {0, 4, 2, 6, 1, 5, 3, 7};
  if (m.d == kThinExtent && m.a != kThinExtent) kinds = {Anchor::kRight, Anchor::kLeft};
  if (m.a == kThinExtent && m.d != kThinExtent) kinds = {Anchor::kTop, Anchor::kBottom};
  if (rotatable)
    CreateAnchors<RotateMatrixAnchor>(kinds);
  else
    CreateAnchors<ScaleMatrixAnchor>(kinds);
}

VectorImageTransformer::~VectorImageTransformer() = default;

bool VectorImageTransformer::IsElementAlive() const { return PageHoldsElement(GetOwner(), GetPageIndex(), element_); }

int VectorImageTransformer::HitTest(const Math::Point& point) const {
  return HitHandlesOrUnitSquare(point, GetObjectMatrix());
}

void VectorImageTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  AnchoredObjectsTransformer::EndDrag(point, limits);
  auto* image = dynamic_cast<Core::VectorImage*>(element_);
  Core::Document* document = GetOwner();
  if (!image || !document || !IsElementAlive()) return;
  const Math::Matrix& start = GetStartMatrix();
  const Math::Matrix& element = image->GetParams().matrix;
  if (!Invertible(start) || !Invertible(element)) return;
  // D: what the drag did to the frame; C: the same change in the drawing's own space.
  const Math::Matrix change = start.GetInverse() * GetObjectMatrix();
  const Math::Matrix moved = element * change;
  if (moved == element) return;
  const Math::Matrix inPath = moved * element.GetInverse();
  if (!Invertible(inPath)) return;
  // The page owns the drawing; the step only borrows it.
  auto step = std::make_unique<Core::MatrixVectorImageAction>(std::shared_ptr<Core::VectorImage>(image, [](auto*) {}),
                                                              GetPageIndex());
  step->SetMatrices(inPath.GetInverse(), inPath);
  auto locked = std::make_unique<ContentLockedStep>(std::move(step), GetPageIndex());
  locked->Apply(document);
  SetObjectMatrix(MakeBoundMatrix(*image));
  RebuildAnchors();
  CommitContentStep(document, GetPageIndex(), image, std::move(locked));
}

void VectorImageTransformer::Paint(Graphics::RenderTarget& target) {
  if (!HasUsableView() || !IsElementAlive()) return;
  if (const auto* graphics = dynamic_cast<const Core::GraphicsObject*>(element_))
    PaintElementClips(target, *graphics, GetViewMatrix());
  AnchoredObjectsTransformer::Paint(target);
}

void VectorImageTransformer::Refresh() {
  if (IsDragging() || !IsElementAlive()) return;
  SetObjectMatrix(MakeBoundMatrix(*element_));
  RebuildAnchors();
}

}  // namespace Tools
