/*
 * Recognises pagination marked content by its element kind first, then its tag, then two name
 * entries of its property dictionary.
 */
#include "core/page/page/pagination_artifact.h"

#include "core/content/elements/bdc_element.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

namespace {

// The cast gives null for a null pointer as well as for another type, so a missing entry simply
// compares as false.
bool IsName(const PDFObject* object, std::string_view value) {
  const auto* name = dynamic_cast<const PDFObjectName*>(object);
  return name && name->Is(value);
}

}  // namespace

bool IsPaginationArtifact(const PageElement& element, std::string_view subtype) {
  // The static_cast below is valid only after this kind check.
  if (element.GetKind() != EPEK_BDC) return false;
  const auto& marked = static_cast<const BDCElement&>(element);
  const PDFObjectDictionary* properties = marked.GetProperties();
  return marked.GetTag() == "Artifact" && properties && IsName(properties->Get("Type"), "Pagination") &&
         IsName(properties->Get("Subtype"), subtype);
}

}  // namespace Core
