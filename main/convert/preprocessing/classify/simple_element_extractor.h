#pragma once
// A page's elements in lists by kind, for callers that count or scan a page's phrases and images
// without a visitor of their own. The lists borrow the page's elements: valid while the page
// stays loaded and unchanged.

#include <memory>
#include <vector>

#include "core/content/elements/page_element_visitor.h"

namespace Core {
class Page;
class PageElement;
}  // namespace Core

namespace Converter {

class SimpleElementExtractor : public Core::PageElementVisitor {
 public:
  struct Elements {
    std::vector<const Core::CPhrase*> phrases;
    std::vector<const Core::TextObject*> textObjects;
    std::vector<const Core::RasterImage*> rasterImages;
    std::vector<const Core::VectorImage*> vectorImages;
    std::vector<const Core::InlineImage*> inlineImages;
    std::vector<const Core::ShadingImage*> shadingImages;
    // Phrases and images of every kind in paint order (text objects are not in it).
    std::vector<const Core::PageElement*> all;
  };

  static std::shared_ptr<Elements> ExtractElements(Core::Page& page);
  // Fresh lists, filled under the page's content lock.
  std::shared_ptr<Elements> Extract(Core::Page& page);

  void VisitShadingImage(const Core::ShadingImage& element) override;
  void VisitRasterImage(const Core::RasterImage& element) override;
  void VisitInlineImage(const Core::InlineImage& element) override;
  void VisitVectorImage(const Core::VectorImage& element) override;
  void VisitTextObject(const Core::TextObject& element) override;
  void VisitPhrase(const Core::CPhrase& element) override;

 private:
  std::shared_ptr<Elements> elements_;
};

}  // namespace Converter
