#include "core/document/actions/pdf_action_named.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionNamed::PDFActionNamed(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kNamed) {
  const PDFObject* n = GetResolved("N");
  if (!n) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing,
                    "Core::PDFActionNamed::PDFActionNamed", "Required Action.N (Named Action)");
  }
  if (n->GetType() == EPOT_Name) name_ = static_cast<const PDFObjectName&>(*n).GetName();
}

void PDFActionNamed::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  if (!name_.empty()) dictionary.Set("N", std::make_unique<PDFObjectName>(name_));
}

}  // namespace Core
