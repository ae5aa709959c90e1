/*
 * Places a shared XObject on the page through the element's matrix. Drawing is handed to the
 * XObject, while bounds and outlines take its box or corners and map them through that matrix.
 * Writing registers the XObject with the target resources and emits the name they return.
 */
#include "core/content/images/raster_image.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/images/core_image.h"
#include "core/content/images/image_element_geometry.h"
#include "core/content/images/xobject.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

// The cast gives null for a null resource and for one of another type, so the methods that use
// xobject_ test it first.
RasterImage::RasterImage(std::string name, const std::shared_ptr<Resource>& xobject, const GraphicsStateParams& params)
    : GraphicsObject(params), name_(std::move(name)), xobject_(std::dynamic_pointer_cast<XObject>(xobject)) {}

RasterImage::~RasterImage() = default;

bool RasterImage::HitTest(const Math::Point& point, PageElement** hit) {
  // The unit square, also for forms whose box is elsewhere.
  if (!UnitSquareContains(GetParams().matrix, point)) return false;
  if (hit) *hit = this;
  return true;
}

void RasterImage::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  if (!xobject_) return;
  // The state operators come before any q, so the closing Q does not undo them.
  GraphicsObject::Write(out, resources, written, file);
  const bool transformed = WriteMatrixOpen(out, GetParams().matrix);
  if (auto* image = dynamic_cast<XObjectImage*>(xobject_.get())) {
    if (const auto decoded = image->GetImage()) {
      const auto scales = GetParams().matrix.Decompose();
      if (scales.scaleX != 0 && scales.scaleY != 0) {
        // An image 600 samples wide placed 144 units wide gets 600 * 72 / 144 = 300 dpi. The test
        // above keeps a zero scale from being divided by.
        decoded->SetResolution(static_cast<float>(decoded->GetWidth()) * 72 / scales.scaleX,
                               static_cast<float>(decoded->GetHeight()) * 72 / scales.scaleY);
      }
    }
  }
  // The name read from the page may not hold in the resources written to, so the returned one
  // replaces it before Do is written, and GetName gives the new one from then on.
  name_ = resources.AddResource(xobject_);
  PDFObjectName::WriteName(out, name_);
  out.WriteString(" Do\n");
  if (transformed) out.WriteString("Q\n");
}

std::shared_ptr<Graphics::Geometry> RasterImage::GetSelectionGeometry() {
  if (!selected_) return nullptr;
  return MappedRectangleGeometry(GetParams().matrix, xobject_ ? xobject_->GetBBox() : Math::Rectangle());
}

Math::Rectangle RasterImage::GetBoundingRect() {
  // All four corners are mapped, because a turned box is no longer upright: a unit square turned
  // by 45 degrees has bounds about 1.41 wide.
  Math::Tetragon corners(xobject_ ? xobject_->GetBBox() : Math::Rectangle());
  GetParams().matrix.TransformTetragon(corners);
  return TetragonBounds(corners);
}

bool RasterImage::GetPaintBounds(Math::Rectangle& bounds) {
  if (!xobject_) return false;
  bounds = GetBoundingRect();
  bounds.Normalize();
  return !bounds.IsEmpty();
}

// Keeps the mapped corners themselves, so rotation and skew survive, unlike in GetBoundingRect.
Math::Tetragon RasterImage::GetUnitSquare() {
  Math::Tetragon corners = xobject_ ? xobject_->GetTetragon() : Math::Tetragon();
  GetParams().matrix.TransformTetragon(corners);
  return corners;
}

void RasterImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitRasterImage(*this); }
void RasterImage::Accept(PageElementVisitor& visitor) const { visitor.VisitRasterImage(*this); }

void RasterImage::DrawInternal(const DrawContext& context, const bool& cancel) {
  if (xobject_) xobject_->Draw(context, GetParams(), cancel);
}

}  // namespace Core
