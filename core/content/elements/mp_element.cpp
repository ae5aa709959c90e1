/*
 * Writes the tag name followed by the MP operator, and sends both kinds of visitor to VisitMP.
 */
#include "core/content/elements/mp_element.h"

#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

// The stack of written states stays untouched, because a marked point changes no graphics state.
void MPElement::Write(OutputBuffer& out, PageRepository&, GraphicsStateStack&, PDFFile*) {
  PDFObjectName::WriteName(out, tag_);
  out.WriteString(" MP\n");
}

void MPElement::Accept(EditablePageElementVisitor& visitor) { visitor.VisitMP(*this); }

void MPElement::Accept(PageElementVisitor& visitor) const { visitor.VisitMP(*this); }

}  // namespace Core
