#include "main/ribbon/bar/quick_access_control_serializer.h"

#include "common/settings/settings_values.h"

namespace Ribbon {

std::int32_t QuickAccessControlSerializer::Load() const { return Common::Settings::ReadQuickAccessControls(); }

void QuickAccessControlSerializer::Save(const QuickAccessRow* row) const {
  if (!row) return;
  Common::Settings::WriteQuickAccessControls(GetVisibleMask(row));
}

void QuickAccessControlSerializer::RestoreSaved(QuickAccessRow* row, const QuickAccessFactory& factory) const {
  Restore(Load(), row, factory);
}

}  // namespace Ribbon
