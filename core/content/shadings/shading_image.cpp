/*
 * Represents a shading painted directly onto the page: it draws, writes, measures and hit-tests
 * the element. Painting is left to the Shading object, which gets the element's smoothness and
 * fill alpha. The element can exist without a shading, and then drawing and writing do nothing.
 * GetPaintBounds combines the shading's box with the path clips to limit the area that painting
 * can touch.
 */
#include "core/content/shadings/shading_image.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/clipping.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/images/image_element_geometry.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/shading.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

ShadingImage::ShadingImage(std::string name, const std::shared_ptr<Resource>& shading,
                           const GraphicsStateParams& params)
    : GraphicsObject(params), name_(std::move(name)), shading_(std::dynamic_pointer_cast<Shading>(shading)) {}

ShadingImage::~ShadingImage() = default;

bool ShadingImage::HitTest(const Math::Point& point, PageElement** hit) {
  if (!UnitSquareContains(GetParams().matrix, point)) return false;
  if (hit) *hit = this;
  return true;
}

void ShadingImage::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  if (!shading_) return;
  GraphicsObject::Write(out, resources, written, file);
  const bool transformed = WriteMatrixOpen(out, GetParams().matrix);
  // The name comes from the resources being written to and replaces the stored one, so the
  // operator refers to an entry that exists there.
  name_ = resources.AddResource(shading_);
  PDFObjectName::WriteName(out, name_);
  out.WriteString(" sh\n");
  if (transformed) out.WriteString("Q\n");
}

Math::Rectangle ShadingImage::GetBoundingRect() {
  const Math::Rectangle box = shading_ ? shading_->GetBBox() : Math::Rectangle();
  Math::Tetragon corners(box);
  // All four corners are transformed before the bounds are taken, so rotation is covered: a 10 by
  // 10 box turned by 45 degrees gets bounds about 14.1 wide.
  GetParams().matrix.TransformTetragon(corners);
  return corners.GetBound();
}

// Returns false when no usable box was found and leaves bounds untouched; the caller then has no
// limit to rely on.
bool ShadingImage::GetPaintBounds(Math::Rectangle& bounds) {
  if (!shading_) return false;
  bool known = false;
  float left = 0, bottom = 0, right = 0, top = 0;
  const auto narrow = [&](Math::Rectangle box) {
    box.Normalize();
    // A box with a non-finite side is ignored, as if that limit did not exist.
    if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.bottom) || !std::isfinite(box.top))
      return;
    if (!known) {
      left = box.left, bottom = box.bottom, right = box.right, top = box.top;
      known = true;
      return;
    }
    // Disjoint boxes paint nothing; the first box alone still bounds that nothing.
    const float newLeft = std::max(left, box.left), newRight = std::min(right, box.right);
    const float newBottom = std::max(bottom, box.bottom), newTop = std::min(top, box.top);
    // Left ranges 0..10 and 6..20 narrow to 6..10; a further 12..15 is disjoint and leaves 6..10.
    // Boxes that just touch are still intersected, giving a zero width or height.
    if (newLeft > newRight || newBottom > newTop) return;
    left = newLeft, right = newRight, bottom = newBottom, top = newTop;
  };
  // The test is needed because GetBoundingRect returns a zero-size rectangle without a BBox, which
  // would wrongly shrink the bounds to a point.
  if (shading_->HasBBox()) narrow(GetBoundingRect());
  // Only a path clip is sure to hold the painting inside its box (a text clip's box is its
  // phrases' and may miss parts of the glyphs).
  if (GetParams().clipping) {
    for (const auto& clip : GetParams().clipping->Clips()) {
      if (dynamic_cast<const CVector_Clip_Object*>(clip.get())) narrow(clip->GetBoundingBox());
    }
  }
  if (!known) return false;
  bounds = Math::Rectangle(left, top, right, bottom);
  return true;
}

void ShadingImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitShadingImage(*this); }
void ShadingImage::Accept(PageElementVisitor& visitor) const { visitor.VisitShadingImage(*this); }

void ShadingImage::DrawInternal(const DrawContext& context, const bool& cancel) {
  if (shading_) shading_->Draw(context, GetParams().Extras().smoothness, cancel, GetParams().fillAlpha);
}

}  // namespace Core
