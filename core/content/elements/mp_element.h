/*
 * Carries a marked point's tag through the element tree so that it can be written back, while the
 * drawing and geometry methods do nothing or answer empty. The tag is fixed at construction.
 */
#pragma once
// A marked point: tag MP. It neither draws nor covers anything.

#include <memory>
#include <string>

#include "core/content/elements/page_element.h"

namespace Core {

class PDFObjectDictionary;

class MPElement : public PageElement {
 public:
  explicit MPElement(std::string tag) : tag_(std::move(tag)) {}

  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void Draw(const DrawContext&, const bool&) override {}
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  // Callers have to expect null here, as there is no outline to select.
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override { return nullptr; }
  Math::Rectangle GetBoundingRect() override { return {}; }
  std::int32_t GetKind() const override { return EPEK_MP; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  const std::string& GetTag() const { return tag_; }

 private:
  std::string tag_;
};

}  // namespace Core
