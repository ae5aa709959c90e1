/*
 * Searches action trees, form fields and the document's JavaScript name tree for scripts, and
 * stops at the first one found. Fields are walked depth first, a field's own triggers before its
 * kids.
 */
#include "core/forms/script/script_presence.h"

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"

namespace JavaScript {
namespace {

bool TreeHoldsJavaScript(const Core::PDFActionTree& tree) {
  for (const auto& action : tree.GetActions())
    if (action && action->GetKind() == Core::PDFAction::kJavaScript) return true;
  return false;
}

bool FieldHasScripts(Core::FormField& field, int depth) {
  Core::FormFieldActions& actions = field.GetActions();
  // The index is cast to Trigger, so kKeys must have one entry for each trigger, in the order of
  // the enum.
  for (std::size_t trigger = 0; trigger < Core::FormFieldActions::kKeys.size(); ++trigger)
    if (TreeHoldsJavaScript(actions.Get(static_cast<Core::FormFieldActions::Trigger>(trigger)))) return true;
  // The loader stops at the field's own depth bound; so does this walk.
  if (depth >= Core::FormField::kMaxDepth) return false;
  // Depth starts at 0 for the form's top fields, and the bound is tested after a field's own
  // triggers, so fields at kMaxDepth are still looked at but their kids are not.
  for (const auto& kid : field.GetKids())
    if (kid && FieldHasScripts(*kid, depth + 1)) return true;
  return false;
}

}  // namespace

bool HoldsJavaScript(const std::vector<const Core::PDFActionTree*>& trees) {
  for (const Core::PDFActionTree* tree : trees)
    if (tree && TreeHoldsJavaScript(*tree)) return true;
  return false;
}

bool HasFieldScripts(Core::AcroForm& form) {
  for (const auto& field : form.GetFields())
    if (field && FieldHasScripts(*field, 0)) return true;
  return false;
}

bool NeedsScriptsAtOpen(Core::Document& document) {
  if (const auto root = document.GetRoot(); root && !root->GetNameTrees().GetJavaScript().GetEntries().empty())
    return true;
  // The cast also turns a form of another type into null, which counts as no field scripts.
  auto* form = dynamic_cast<Core::AcroForm*>(document.GetAcroForm());
  return form && HasFieldScripts(*form);
}

}  // namespace JavaScript
