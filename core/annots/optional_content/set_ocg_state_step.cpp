#include "core/annots/optional_content/set_ocg_state_step.h"

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/document/actions/pdf_action_set_ocg_state.h"

namespace Core {

bool RunSetOCGStateAction(const PDFActionSetOCGState& action, const OCProperties& properties) {
  const std::shared_ptr<OCConfig> config = properties.GetDefaultConfig();
  if (!config) return false;
  const auto before = config->GetStates();
  for (const PDFActionSetOCGState::Change& change : action.GetChanges()) {
    const std::shared_ptr<OCG> group = properties.FindOCG(change.group);
    if (!group) continue;
    bool on = change.operation == PDFActionSetOCGState::kOn;
    if (change.operation == PDFActionSetOCGState::kToggle) on = !config->GetState(group.get());
    config->SetState(group.get(), on, action.GetPreserveRB());
  }
  // Compared group by group: an entry added with the state the base state gave is no change.
  for (const auto& [reference, group] : properties.GetGroups())
    if (config->StateIn(*before, reference) != config->StateIn(*config->GetStates(), reference)) return true;
  return false;
}

}  // namespace Core
