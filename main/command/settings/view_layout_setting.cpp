#include "main/command/settings/view_layout_setting.h"

#include "main/command/settings/view_default_value.h"

namespace Command {

namespace {
constexpr wchar_t kNode[] = L"ViewLayout";
constexpr wchar_t kValue[] = L"LayoutValue";
}  // namespace

int ViewLayoutSetting::Load() { return LoadViewDefault(kNode, kValue); }

void ViewLayoutSetting::Save(int layout) { SaveViewDefault(kNode, kValue, layout); }

}  // namespace Command
