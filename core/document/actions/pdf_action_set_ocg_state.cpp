#include "core/document/actions/pdf_action_set_ocg_state.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionSetOCGState::PDFActionSetOCGState(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kSetOCGState) {
  if (const PDFObject* preserve = GetResolved("PreserveRB"); preserve && preserve->GetType() == EPOT_Bool)
    preserveRB_ = static_cast<const PDFObjectBool&>(*preserve).GetValue();
  const PDFObject* state = GetResolved("State");
  if (!state || state->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*state);
  // Until the first name of an operation, references have none.
  Operation operation = kOn;
  bool named = false;
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* entry = array.Get(i);
    if (!entry) continue;
    if (entry->GetType() == EPOT_Name) {
      const std::string& name = static_cast<const PDFObjectName&>(*entry).GetName();
      named = true;
      if (name == "ON")
        operation = kOn;
      else if (name == "OFF")
        operation = kOff;
      else if (name == "Toggle")
        operation = kToggle;
      else
        named = false;
    } else if (entry->GetType() == EPOT_Reference && named) {
      changes_.push_back({operation, static_cast<const PDFObjectReference&>(*entry)});
    }
  }
}

}  // namespace Core
