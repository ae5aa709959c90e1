#pragma once
// The element of a "Do" operator: the XObject it names, drawn into the unit square of its
// element matrix (forms into their own space).

#include <memory>
#include <string>

#include "core/content/elements/graphics_object.h"

namespace Core {

class Resource;
class XObject;

class RasterImage : public GraphicsObject {
 public:
  // What the builder has at "Do": the resource name, the XObject resource the page's maps give
  // for it (anything but an XObject is kept as none) and the graphics state.
  RasterImage(std::string name, const std::shared_ptr<Resource>& xobject, const GraphicsStateParams& params);
  ~RasterImage() override;

  const std::string& GetName() const { return name_; }
  std::shared_ptr<XObject> GetXObject() const { return xobject_; }
  void SetSelected(bool selected) { selected_ = selected; }

  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // Graphics-state operators, "q <matrix> cm" unless the matrix is the identity, "/Name Do",
  // "Q". Sets an image's resolution from the matrix at 72 dpi per unit.
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  Math::Rectangle GetBoundingRect() override;
  // An image paints within its unit square, a form within its box (it is clipped there).
  bool GetPaintBounds(Math::Rectangle& bounds) override;
  std::int32_t GetKind() const override { return EPEK_RasterImage; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;
  Math::Tetragon GetUnitSquare() override;

 protected:
  void DrawInternal(const DrawContext& context, const bool& cancel) override;

 private:
  std::string name_;
  std::shared_ptr<XObject> xobject_;
  bool selected_ = false;
};

}  // namespace Core
