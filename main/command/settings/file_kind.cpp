#include "main/command/settings/file_kind.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/localization_port.h"

namespace Command {

std::string_view FileKind::LabelKey(int flag) {
  for (const Label& label : kLabels) {
    if (label.flag == flag) return label.key;
  }
  return {};
}

FileFilterMap FileKind::Filters(std::initializer_list<int> flags) {
  FileFilterMap filters;
  LocalizationPort* localization = GetLocalization();
  for (const int flag : flags) {
    const std::string_view key = LabelKey(flag);
    if (key.empty()) continue;
    filters[flag] = localization ? localization->GetString(key) : std::wstring(key.begin(), key.end());
  }
  return filters;
}

}  // namespace Command
