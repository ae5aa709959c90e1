#pragma once
// Runs an undo step that concerns headers and footers: applies or reverts the step, then has the
// manager redraw the pages of the item (every page without an item, or for a page rotation), and
// reports the item's page code in place of a page index.

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class Colontitle;
class CoreColontitleMng;

class ColontitleActionWrapper : public RollableAction {
 public:
  ColontitleActionWrapper(std::unique_ptr<RollableAction> inner, CoreColontitleMng& manager,
                          std::shared_ptr<Colontitle> item);
  ~ColontitleActionWrapper() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Locate(inner_->GetRevertLocation()); }
  ActionLocation GetApplyLocation() const override { return Locate(inner_->GetApplyLocation()); }

  // The page code of an item: -3 every page (also without an item), -4 kind 2, -5 kind 3.
  static int CodeOf(const Colontitle* item);

 private:
  void Refresh();
  ActionLocation Locate(ActionLocation location) const;

  std::unique_ptr<RollableAction> inner_;
  CoreColontitleMng& manager_;
  std::shared_ptr<Colontitle> item_;
};

}  // namespace Core
