#pragma once
// An ordered list of page elements in painting order: the content of one content stream, and
// the base of the marked-content sequences nested in it. The sequence owns its children.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/content/elements/page_element.h"

namespace Core {

class PageElementSequence : public PageElement {
 public:
  PageElementSequence() = default;
  ~PageElementSequence() override;
  PageElementSequence(const PageElementSequence&) = delete;
  PageElementSequence& operator=(const PageElementSequence&) = delete;

  // Children from the last to the first; the first that reports a hit ends the search.
  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // Every child in order.
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  // Every child in order while `cancel` is clear.
  void Draw(const DrawContext& context, const bool& cancel) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) override;
  // The union of the children's geometries.
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  // The union of the children's rectangles.
  Math::Rectangle GetBoundingRect() override;
  std::int32_t GetKind() const override { return EPEK_Sequence; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  std::size_t GetCount() const { return children_.size(); }
  PageElement* GetChild(std::size_t index) const { return children_.at(index).get(); }
  // Inserts before the child at `index`, or appends when the index is at or past the end.
  void Insert(std::unique_ptr<PageElement> element, std::size_t index);
  void Append(std::unique_ptr<PageElement> element) { children_.push_back(std::move(element)); }
  // The sequence that directly holds the element: this one or a marked-content sequence nested in
  // it at any depth (text objects are not searched); null when absent.
  PageElementSequence* FindParent(const PageElement* element);
  bool Contains(const PageElement* element) { return FindParent(element) != nullptr; }
  // Takes the element out of the sequence that holds it and hands it to the caller; null when
  // absent.
  std::unique_ptr<PageElement> Remove(const PageElement* element);

  // One step later (or earlier) in painting order, entering and leaving marked-content groups
  // as needed; false when no element was passed (the element is last or first, absent, or a
  // group itself).
  bool MoveElementForward(const PageElement* element);
  bool MoveElementBackward(const PageElement* element);

  bool HasGlyphMetrics() const { return glyphMetrics_; }
  void SetGlyphMetrics(bool glyphMetrics) { glyphMetrics_ = glyphMetrics; }

 private:
  std::unique_ptr<PageElement> TakeChild(std::size_t index);
  std::size_t IndexOf(const PageElement* element) const;

  std::vector<std::unique_ptr<PageElement>> children_;
  bool glyphMetrics_ = false;
};

}  // namespace Core
