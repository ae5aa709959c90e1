/*
 * Adds a tag to the base sequence and overrides only writing, kind and visitor dispatch, so
 * drawing and hit testing behave as for a plain sequence; the tag is set once, at construction,
 * and only read afterwards.
 */
#pragma once
// A marked-content sequence without properties: tag BMC ... EMC.

#include <string>

#include "core/content/elements/page_element_sequence.h"

namespace Core {

class BMCElement : public PageElementSequence {
 public:
  explicit BMCElement(std::string tag) : tag_(std::move(tag)) {}

  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  std::int32_t GetKind() const override { return EPEK_BMC; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  const std::string& GetTag() const { return tag_; }

 private:
  std::string tag_;
};

}  // namespace Core
