#include "core/document/actions/pdf_action_hide.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionHide::PDFActionHide(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kHide) {
  const PDFObject* t = GetResolved("T");
  if (!t) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing,
                    "Core::PDFActionHide::PDFActionHide", "Required Action.T (Hide Action)");
  }
  if (t->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*t);
    for (std::size_t i = 0; i < array.Size(); ++i) targets_.push_back(array.Get(i)->Clone());
  } else {
    const PDFObjectDictionary* dictionary = GetLoadedDictionary();
    targets_.push_back(dictionary->Get("T")->Clone());
  }
  const PDFObject* h = GetResolved("H");
  if (h && h->GetType() == EPOT_Bool) hide_ = static_cast<const PDFObjectBool&>(*h).GetValue();
}

}  // namespace Core
