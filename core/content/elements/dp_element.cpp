/*
 * Writes a marked-content point: a tag, its properties and the DP operator, with no content and no
 * closing operator. It registers nothing with the page and leaves the graphics state stack
 * untouched.
 */
#include "core/content/elements/dp_element.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

DPElement::DPElement(std::string tag, std::string propertiesName)
    : tag_(std::move(tag)), propertiesName_(std::move(propertiesName)) {}

DPElement::DPElement(std::string tag, const PDFObjectDictionary* properties)
    : tag_(std::move(tag)), properties_(properties ? CloneAs(*properties) : nullptr) {}

DPElement::~DPElement() = default;

void DPElement::Write(OutputBuffer& out, PageRepository&, GraphicsStateStack&, PDFFile*) {
  PDFObjectName::WriteName(out, tag_);
  out.WriteString(" ");
  // An inline dictionary, copied at construction, wins; otherwise the stored resource name is
  // written just as it was given.
  if (properties_) {
    properties_->Save(out);
  } else {
    PDFObjectName::WriteName(out, propertiesName_);
  }
  out.WriteString(" DP\n");
}

void DPElement::Accept(EditablePageElementVisitor& visitor) { visitor.VisitDP(*this); }

void DPElement::Accept(PageElementVisitor& visitor) const { visitor.VisitDP(*this); }

}  // namespace Core
