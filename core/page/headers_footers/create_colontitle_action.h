#pragma once
// Puts a header/footer item into the manager's list or takes it out. With `insert` set, applying
// inserts the item before the entry at the position (at the end past the count) and reverting
// removes it; otherwise the two are exchanged. While the item is out of the list, the action's
// hold on it keeps it alive; dropping the action then drops the item.

#include <cstddef>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class Colontitle;
class CoreColontitleMng;

class CreateColontitleAction : public RollableAction {
 public:
  CreateColontitleAction(bool insert, std::size_t position, std::shared_ptr<Colontitle> item,
                         CoreColontitleMng& manager);
  ~CreateColontitleAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Insert();
  void Remove();

  std::size_t position_;
  std::shared_ptr<Colontitle> item_;
  CoreColontitleMng& manager_;
};

}  // namespace Core
