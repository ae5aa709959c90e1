#pragma once
// The flat list of a page's elements that table detection works on, as a sequence that the
// detection's walk may edit: every drawing is a copy the list owns (the walk splits drawings and
// the search puts pieces back, never on the page), every other element stands in the list for the
// page's own, which it only refers to. The page must outlive the list and keep those elements.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/content/elements/page_element.h"
#include "core/content/elements/page_element_sequence.h"

namespace Core {

// Stands in a sequence for an element that something else owns: everything is passed on to it,
// visits too, so a visitor sees the element itself.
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

class PageElementList {
 public:
  PageElementSequence& GetContent() { return *content_; }
  const PageElementSequence& GetContent() const { return *content_; }
  std::size_t GetCount() const { return content_->GetCount(); }
  // The copies go; the page's elements stay the page's.
  void Clear() { content_ = std::make_unique<PageElementSequence>(); }

 private:
  std::unique_ptr<PageElementSequence> content_ = std::make_unique<PageElementSequence>();
};

}  // namespace Core
