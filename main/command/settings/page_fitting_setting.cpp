#include "main/command/settings/page_fitting_setting.h"

#include "main/command/settings/view_default_value.h"

namespace Command {

namespace {
constexpr wchar_t kNode[] = L"PageFitting";
constexpr wchar_t kValue[] = L"PageFitting";
}  // namespace

int PageFittingSetting::Load() { return LoadViewDefault(kNode, kValue); }

void PageFittingSetting::Save(int fitting) { SaveViewDefault(kNode, kValue, fitting); }

}  // namespace Command
