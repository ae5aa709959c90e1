/*
 * Moves a field's four field-level triggers between its AA dictionary and one action tree each.
 * Loading fills the trees and then lowers a flag that they raise through their change signals.
 * Writing looks at that flag first and, when it is up, lays the trees' roots over a copy of AA.
 * Trees and keys are matched by index, so kKeys and Trigger must keep the same order.
 */
#include "core/forms/fields/form_field_actions.h"

#include <exception>
#include <new>

#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

FormFieldActions::FormFieldActions(IObjectStore& file, CPDF_Root* catalog) {
  for (auto& tree : trees_) {
    tree = std::make_unique<PDFActionTree>(file, catalog);
    // The lambda holds its own share of the flag, so a signal raised after this object is gone
    // still writes to live memory.
    tree->ConnectChanged([changed = changed_] { *changed = true; });
  }
}

void FormFieldActions::Load(const PDFObjectDictionary& field, IObjectSource* file) {
  const PDFObject* entry = field.Get("AA");
  const PDFObject* resolved = entry ? entry->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& actions = static_cast<const PDFObjectDictionary&>(*resolved);
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    const PDFObject* action = actions.Get(kKeys[i]);
    const PDFObject* target = action ? action->Resolve(file) : nullptr;
    if (!target || target->GetType() != EPOT_Dictionary) continue;
    try {
      trees_[i]->Load(CPDF_Dictionary(action, AnnotationError::WrongEntry, "Form field actions: not a dictionary"));
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // A broken chain leaves its trigger without actions; the entry stays in the file as read.
      trees_[i]->Clear();
    }
  }
  *changed_ = false;
}

void FormFieldActions::Write(PDFObjectDictionary& field, IObjectSource* file) const {
  if (!*changed_) return;
  // The AA dictionary may sit behind a reference, so a copy is edited and then stored in the field
  // directly; the object referred to stays untouched.
  auto actions = std::make_unique<PDFObjectDictionary>();
  if (const PDFObject* entry = field.Get("AA")) {
    const PDFObject* resolved = entry->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Dictionary)
      actions = CloneAs(static_cast<const PDFObjectDictionary&>(*resolved));
  }
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    // Detached first, so that a trigger whose tree has no root disappears from AA instead of
    // keeping its old action.
    actions->Detach(kKeys[i]);
    if (std::shared_ptr<PDFObjectReference> root = trees_[i]->GetRootDictionary()) actions->Set(kKeys[i], *root);
  }
  if (actions->Size() == 0) {
    field.Detach("AA");
  } else {
    field.Set("AA", std::move(actions));
  }
}

}  // namespace Core
