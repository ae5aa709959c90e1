#pragma once
// A marked-content sequence with properties: tag, then an inline dictionary or the name of a
// Properties resource, BDC ... EMC; or an optional-content sequence over its membership, whose
// content is not drawn while the membership hides it.

#include <memory>
#include <string>

#include "core/content/elements/page_element_sequence.h"

namespace Core {

class PDFObjectDictionary;
class Resource;

class BDCElement : public PageElementSequence {
 public:
  // Keeps a copy of the dictionary (none for null).
  BDCElement(std::string tag, const PDFObjectDictionary* properties);
  BDCElement(std::string tag, std::string propertiesName);
  // Written with the tag OC and the name the page's resources give the membership.
  explicit BDCElement(std::shared_ptr<Resource> membership);
  ~BDCElement() override;

  // False for a page-numbering artifact, which is never picked on the page.
  bool HitTest(const Math::Point& point, PageElement** hit) override;
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void Draw(const DrawContext& context, const bool& cancel) override;
  std::int32_t GetKind() const override { return EPEK_BDC; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  const std::string& GetTag() const { return tag_; }
  const PDFObjectDictionary* GetProperties() const { return properties_.get(); }
  const std::string& GetPropertiesName() const { return propertiesName_; }
  const std::shared_ptr<Resource>& GetMembership() const { return membership_; }
  // An Artifact of type Pagination and subtype "Page numbering".
  bool IsPageNumberingArtifact() const;
  // What the membership answers; visible without one.
  bool IsVisible() const;

 private:
  std::string tag_;
  std::unique_ptr<PDFObjectDictionary> properties_;
  std::string propertiesName_;
  std::shared_ptr<Resource> membership_;
};

}  // namespace Core
