#pragma once
// The undoable change of the order of a page's widgets (their tab order): each way the page's
// annotation manager takes a copy of one of the two lists and marks itself changed.

#include <memory>
#include <vector>

#include "core/document/history/rollable_action.h"

namespace Core {

class Annotation;

class WidgetTabOrderAction : public RollableAction {
 public:
  using List = std::vector<std::shared_ptr<Annotation>>;

  // Raises std::invalid_argument for an empty new order.
  WidgetTabOrderAction(int page, List newOrder, List oldOrder);

  // Loads the page's annotations first when they are not loaded.
  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centre of the rectangles of the widgets of the new order, both ways.
  ActionLocation GetRevertLocation() const override { return GetApplyLocation(); }
  ActionLocation GetApplyLocation() const override;

 private:
  void SetOrder(Document* document, const List& order) const;

  List newOrder_;
  List oldOrder_;
};

}  // namespace Core
