#include "main/controls/properties/property_values.h"

namespace Controls {

std::wstring StringPairList::JoinNames() const {
  std::wstring joined;
  for (const auto& [name, value] : items) joined += name + L";";
  return joined;
}

std::wstring EventDialog::GetDisplayText() const {
  std::wstring text;
  if (actions)
    for (const std::wstring& name : *actions) text += name + L";";
  return text;
}

}  // namespace Controls
