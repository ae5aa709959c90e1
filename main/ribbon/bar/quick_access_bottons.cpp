#include "main/ribbon/bar/quick_access_bottons.h"

QuickAccessBottons::QuickAccessBottons() {
  commands_ = {{57601, Open}, {57607, Print}, {57643, Undo}, {57644, Redo}, {57600, New}, {57603, Save}};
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
