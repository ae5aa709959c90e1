#pragma once
// A marked point with properties: tag, then an inline dictionary or the name of a Properties
// resource, DP. It neither draws nor covers anything.

#include <memory>
#include <string>

#include "core/content/elements/page_element.h"

namespace Core {

class PDFObjectDictionary;

class DPElement : public PageElement {
 public:
  DPElement(std::string tag, std::string propertiesName);
  // Keeps a copy of the dictionary (none for null).
  DPElement(std::string tag, const PDFObjectDictionary* properties);
  ~DPElement() override;

  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void Draw(const DrawContext&, const bool&) override {}
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget>) override {}
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override { return nullptr; }
  Math::Rectangle GetBoundingRect() override { return {}; }
  std::int32_t GetKind() const override { return EPEK_DP; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  const std::string& GetTag() const { return tag_; }
  const PDFObjectDictionary* GetProperties() const { return properties_.get(); }
  const std::string& GetPropertiesName() const { return propertiesName_; }

 private:
  std::string tag_;
  std::unique_ptr<PDFObjectDictionary> properties_;
  std::string propertiesName_;
};

}  // namespace Core
