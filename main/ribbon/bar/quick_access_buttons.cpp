#include "main/ribbon/bar/quick_access_buttons.h"

#include "main/command/command_ids.h"

namespace Ribbon {

QuickAccessBottons::QuickAccessBottons() {
  commands_ = {{CommandId::kOpenFile, Open}, {CommandId::kPrintFile, Print}, {CommandId::kUndo, Undo},
               {CommandId::kRedo, Redo},     {CommandId::kNewFile, New},     {CommandId::kSaveFile, Save}};
}

std::int32_t QuickAccessBottons::GetVisibleMask(const QuickAccessRow* row) const {
  if (!row) return 0;
  std::int32_t mask = 0;
  for (int index = 0; index < row->Count(); ++index) {
    const auto found = commands_.find(static_cast<std::uint32_t>(row->Id(index)));
    if (found != commands_.end() && !row->IsHidden(index)) mask |= found->second;
  }
  return mask;
}

void QuickAccessBottons::Restore(std::int32_t mask, QuickAccessRow* row, const QuickAccessFactory& factory) const {
  if (!row || !factory) return;
  row->RemoveAll();
  for (const auto& [id, bit] : commands_) {
    const int index = factory(*row, static_cast<int>(id));
    if (index >= 0) row->SetHidden(index, (mask & bit) == 0);
  }
}

}  // namespace Ribbon
