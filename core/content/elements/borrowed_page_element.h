#pragma once
// An element that something else owns, standing in a sequence: everything is passed on to it,
// visits too, so a visitor sees the element itself. A sequence can then refer to elements without
// owning them, and the owner and the sequence can never both delete one. The element must
// outlive the stand-in.

#include <cstdint>
#include <memory>

#include "core/content/elements/page_element.h"

namespace Core {

class BorrowedPageElement final : public PageElement {
 public:
  explicit BorrowedPageElement(PageElement& element) : element_(element) {}

  bool HitTest(const Math::Point& point, PageElement** hit) override { return element_.HitTest(point, hit); }
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override {
    element_.Write(out, resources, written, file);
  }
  void Draw(const DrawContext& context, const bool& cancel) override { element_.Draw(context, cancel); }
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) override { element_.DrawSelection(target); }
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override { return element_.GetSelectionGeometry(); }
  Math::Rectangle GetBoundingRect() override { return element_.GetBoundingRect(); }
  std::int32_t GetKind() const override { return element_.GetKind(); }
  void Accept(EditablePageElementVisitor& visitor) override { element_.Accept(visitor); }
  void Accept(PageElementVisitor& visitor) const override { element_.Accept(visitor); }

  PageElement& GetElement() const { return element_; }

 private:
  PageElement& element_;
};

}  // namespace Core
