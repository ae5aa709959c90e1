/*
 * Puts form edits on the document's undo history and calls the callback, if there is one, after
 * each change. A committed value passes through the store, is compared with the old one and ends
 * in the same push as every other step, while dropping or forgetting steps calls the callback
 * directly.
 */
#include "main/document/edits/forms/form_edits.h"

#include "core/annots/annotation_actions/form_field_change_action.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/rollable_action.h"
#include "core/forms/fields/form_field.h"

namespace Documents::Edits {

void FormEdits::Changed() const {
  if (annotationsChanged_) annotationsChanged_();
}

void FormEdits::Record(std::unique_ptr<Core::RollableAction> applied) {
  if (!applied) return;
  document_.GetActionHistory().Push(std::move(applied));
  Changed();
}

void FormEdits::Apply(std::unique_ptr<Core::RollableAction> step) {
  if (!step) return;
  step->Apply(&document_);
  Record(std::move(step));
}

bool FormEdits::RecordValue(const std::shared_ptr<Core::FormField>& field, const std::wstring& old, int page) {
  if (!field) return false;
  // Read back from the field, since the store may have altered it: with "5" before and "7" typed
  // but "7.00" stored, the step goes from "5" to "7.00".
  std::wstring value = field->GetValue();
  if (value == old) return false;
  Record(std::make_unique<Core::FormFieldChangeAction>(field, std::move(value), old, page));
  return true;
}

std::optional<std::wstring> FormEdits::Commit(const std::shared_ptr<Core::FormField>& field, const std::wstring& value,
                                              const std::wstring& old, int page, const Store& store) {
  if (!field || !store || value == old) return std::nullopt;
  // A refusal leaves the field as it was: there is nothing to undo.
  if (!store(field, value)) return std::nullopt;
  if (!RecordValue(field, old, page)) return std::nullopt;
  return field->GetValue();
}

bool FormEdits::DropLast() {
  std::unique_ptr<Core::RollableAction> step = document_.GetActionHistory().TakeLast();
  if (!step) return false;
  // Taking the step out of the history does not undo it, so it is reverted here.
  step->Revert(&document_);
  Changed();
  return true;
}

void FormEdits::Forget() {
  document_.GetActionHistory().Clear();
  Changed();
}

}  // namespace Documents::Edits
