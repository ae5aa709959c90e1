#include "core/page/headers_footers/create_colontitle_action.h"

#include <utility>

#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"

namespace Core {

CreateColontitleAction::CreateColontitleAction(bool insert, std::size_t position, std::shared_ptr<Colontitle> item,
                                               CoreColontitleMng& manager)
    : RollableAction(insert ? 1 : 0, -1), position_(position), item_(std::move(item)), manager_(manager) {}

CreateColontitleAction::~CreateColontitleAction() = default;

void CreateColontitleAction::Apply(Document*) { mode_ == 1 ? Insert() : Remove(); }

void CreateColontitleAction::Revert(Document*) { mode_ == 1 ? Remove() : Insert(); }

void CreateColontitleAction::Insert() { manager_.InsertItem(item_, position_); }

void CreateColontitleAction::Remove() {
  manager_.RemoveItem(item_.get());
  // A removed item is neither selected nor hovered any more.
  if (manager_.GetActive() == item_.get() || manager_.GetHovered() == item_.get()) manager_.ClearSelection();
}

}  // namespace Core
