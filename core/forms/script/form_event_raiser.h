#pragma once
// Raises a form's field events in the order a committed entry goes through them: the keystroke at
// commit and the validate action decide whether the value is taken; a taken value is stored and
// every field of the form's calculation order runs its calculate action; what a field shows is its
// format action's answer. The form-field GUI and the tests raise events through it. GUI thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/forms/fields/form_field_actions.h"

namespace Core {
class AcroForm;
class FormField;
}  // namespace Core

namespace JavaScript {

class DocumentScripts;

class FormEventRaiser {
 public:
  // Both must outlive the raiser.
  FormEventRaiser(DocumentScripts& scripts, Core::AcroForm& form) : scripts_(scripts), form_(form) {}

  // The user committed `text` to the field; answers whether it was taken (stored, then calculated).
  bool Commit(const std::shared_ptr<Core::FormField>& field, const std::wstring& text);
  // Runs the calculate action of every field of the calculation order, in that order. Asked for
  // while the document's form is being calculated, it is queued, not nested.
  void Calculate();
  // The text the field shows: its format action's answer, or its value when it has none.
  std::wstring Display(const std::shared_ptr<Core::FormField>& field);
  // The field's format action's answer for its value; none without one, or when it fails.
  std::optional<std::wstring> Formatted(Core::FormField& field);
  // Each signature field's format action runs once, its value the field's signature (empty when
  // unsigned), so that actions that lock fields while a signature is there lock them from the
  // start.
  void FormatSignatures();

  // The JavaScript of one of the field's actions, its chain joined; empty when it has none.
  static std::wstring ScriptOf(Core::FormField& field, Core::FormFieldActions::Trigger trigger);

 private:
  DocumentScripts& scripts_;
  Core::AcroForm& form_;
};

}  // namespace JavaScript
