#pragma once
// The undoable change of the order in which the form calculates its fields (CO): each way the
// document's form takes a copy of one of the two lists. The form is reached through the narrow
// interface below, which the interactive form implements.

#include <memory>
#include <vector>

#include "core/document/history/rollable_action.h"

namespace Core {

class IWidgetFieldState;

class IFormCalculationOrder {
 public:
  using List = std::vector<std::shared_ptr<IWidgetFieldState>>;
  virtual ~IFormCalculationOrder() = default;
  // Entries that are no fields of the form are left out.
  virtual void ReplaceCalculationOrder(const List& order) = 0;
};

class CalculationOrderAction : public RollableAction {
 public:
  using List = IFormCalculationOrder::List;

  CalculationOrderAction(int page, List newOrder, List oldOrder);

  void Apply(Document* document) override { SetOrder(document, newOrder_); }
  void Revert(Document* document) override { SetOrder(document, oldOrder_); }

 private:
  static void SetOrder(Document* document, const List& order);

  List newOrder_;
  List oldOrder_;
};

}  // namespace Core
