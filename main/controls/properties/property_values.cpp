/*
 * Flattens two of the compound values into single display texts by ending each name with ";", so
 * names A and B read "A;B;".
 */
#include "main/controls/properties/property_values.h"

#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_tree.h"

namespace Controls {

std::wstring StringPairList::JoinNames() const {
  std::wstring joined;
  for (const auto& [name, value] : items) joined += name + L";";
  return joined;
}

std::wstring EventDialog::GetDisplayText() const {
  std::wstring text;
  // A tree wins even when it lists no actions; `actions` is then not consulted.
  if (tree) {
    for (const auto& action : tree->GetActions())
      if (action) text += action->GetDisplayName() + L";";
  } else if (actions)
    for (const std::wstring& name : *actions) text += name + L";";
  return text;
}

}  // namespace Controls
