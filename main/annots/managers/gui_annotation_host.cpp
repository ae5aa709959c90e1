#include "main/annots/managers/gui_annotation_host.h"

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/history/rollable_action.h"
#include "core/forms/fields/form_field.h"
#include "main/document/edits/annotation_edits.h"

namespace Annots {

JavaScript::FieldEventAnswer GUIAnnotationHost::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                                const JavaScript::FieldEvent& event,
                                                                const std::vector<const Core::PDFActionTree*>& trees) {
  for (const Core::PDFActionTree* tree : trees)
    if (tree) RunActions(*tree);
  return JavaScript::UnansweredEvent(event, field ? field->GetValue() : std::wstring());
}

void GUIAnnotationHost::RecordEdit(Core::Document& document, std::unique_ptr<Core::RollableAction> step) {
  Documents::Edits::AnnotationEdits().Record(document, std::move(step));
}

}  // namespace Annots
