/*
 * Sets a form field to one of two stored values; neither is read from the field, so the caller
 * supplies both.
 */
#include "core/annots/annotation_actions/form_field_change_action.h"

#include <utility>

#include "core/annots/annotations/widget_field_state.h"

namespace Core {

// The mode is fixed at 1 here, while the annotation steps take theirs from the caller.
FormFieldChangeAction::FormFieldChangeAction(std::shared_ptr<IWidgetFieldState> field, std::wstring newValue,
                                             std::wstring oldValue, int page)
    : RollableAction(1, page),
      field_(std::move(field)),
      newValue_(std::move(newValue)),
      oldValue_(std::move(oldValue)) {}

void FormFieldChangeAction::Apply(Document*) {
  if (field_) field_->SetFieldValue(newValue_);
}

void FormFieldChangeAction::Revert(Document*) {
  if (field_) field_->SetFieldValue(oldValue_);
}

}  // namespace Core
