#pragma once
// The element of an "sh" operator: the shading painted over its BBox, or over everything the
// clipping leaves visible when it has none.
#include <memory>
#include <string>

#include "core/content/elements/graphics_object.h"

namespace Core {

class Resource;
class Shading;

class ShadingImage : public GraphicsObject {
 public:
  // Anything but a shading is kept as none.
  ShadingImage(std::string name, const std::shared_ptr<Resource>& shading, const GraphicsStateParams& params);
  ~ShadingImage() override;

  const std::string& GetName() const { return name_; }
  const std::shared_ptr<Shading>& GetShading() const { return shading_; }

  // Inside the unit square of the element matrix.
  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // Graphics-state operators, "q <matrix> cm" unless the matrix is the identity, "/Name sh", "Q".
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override { return nullptr; }
  // The shading's BBox through the element matrix; without one, a zero-size rectangle at the
  // element's origin.
  Math::Rectangle GetBoundingRect() override;
  std::int32_t GetKind() const override { return EPEK_ShadingImage; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

 protected:
  void DrawInternal(const DrawContext& context, const bool& cancel) override;

 private:
  std::string name_;
  std::shared_ptr<Shading> shading_;
};

}  // namespace Core
