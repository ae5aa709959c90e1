/*
 * Writes the sequence's content between its tag with BMC and a closing EMC, and passes visitors to
 * the operation for this element class; the nested content is written by the base sequence, so the
 * operators stay balanced.
 */
#include "core/content/elements/bmc_element.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

void BMCElement::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  PDFObjectName::WriteName(out, tag_);
  out.WriteString(" BMC\n");
  PageElementSequence::Write(out, resources, written, file);
  out.WriteString("EMC\n");
}

void BMCElement::Accept(EditablePageElementVisitor& visitor) { visitor.VisitBMC(*this); }

void BMCElement::Accept(PageElementVisitor& visitor) const { visitor.VisitBMC(*this); }

}  // namespace Core
