#include "core/content/shadings/shading_image.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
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
  name_ = resources.AddResource(shading_);
  PDFObjectName::WriteName(out, name_);
  out.WriteString(" sh\n");
  if (transformed) out.WriteString("Q\n");
}

Math::Rectangle ShadingImage::GetBoundingRect() {
  const Math::Rectangle box = shading_ ? shading_->GetBBox() : Math::Rectangle();
  Math::Tetragon corners(box);
  GetParams().matrix.TransformTetragon(corners);
  return corners.GetBound();
}

void ShadingImage::Accept(EditablePageElementVisitor& visitor) { visitor.VisitShadingImage(*this); }
void ShadingImage::Accept(PageElementVisitor& visitor) const { visitor.VisitShadingImage(*this); }

void ShadingImage::DrawInternal(const DrawContext& context, const bool& cancel) {
  if (shading_) shading_->Draw(context, GetParams().Extras().smoothness, cancel, GetParams().fillAlpha);
}

}  // namespace Core
