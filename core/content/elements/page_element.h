#pragma once
// Base of parsed page content: a tree whose root is the sequence of one content stream. Every
// element hit-tests a page point, writes itself back as content-stream operators, draws itself
// through a drawing context, gives its selection outline and bounds, tells its kind and accepts
// the two visitors.

#include <cstdint>
#include <memory>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Graphics {
class Geometry;
class RenderTarget;
}  // namespace Graphics

namespace Core {

class DrawContext;
class EditablePageElementVisitor;
class GraphicsStateStack;
class OutputBuffer;
class PDFFile;
class PageElementVisitor;
class PageRepository;

enum PageElementKind : std::int32_t {
  EPEK_Sequence = 0,
  EPEK_Phrase = 1,
  EPEK_TextObject = 2,
  EPEK_MP = 3,
  EPEK_DP = 4,
  EPEK_BMC = 5,
  EPEK_BDC = 6,
  EPEK_VectorImage = 7,
  EPEK_InlineImage = 8,
  EPEK_RasterImage = 9,
  EPEK_ShadingImage = 10,
};

class PageElement {
 public:
  virtual ~PageElement() = default;

  // Stores the element hit (the element itself for a leaf) and answers true.
  virtual bool HitTest(const Math::Point& point, PageElement** hit);
  // Appends the element's operators; names of resources come from (and are recorded in) the
  // page's resource maps.
  virtual void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) = 0;
  // `cancel` may be set by another thread; drawing stops early when it is.
  virtual void Draw(const DrawContext& context, const bool& cancel) = 0;
  virtual void DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) = 0;
  // May be empty.
  virtual std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() = 0;
  // In page space.
  virtual Math::Rectangle GetBoundingRect() = 0;
  virtual std::int32_t GetKind() const = 0;
  virtual void Accept(EditablePageElementVisitor& visitor) = 0;
  virtual void Accept(PageElementVisitor& visitor) const = 0;

  // A marked-content sequence (BMC or BDC), which the stacking steps enter and leave.
  bool IsMarkedContentGroup() const {
    const auto kind = GetKind();
    return kind == EPEK_BMC || kind == EPEK_BDC;
  }

 protected:
  PageElement() = default;
  PageElement(const PageElement&) = default;
  PageElement& operator=(const PageElement&) = default;
};

}  // namespace Core
