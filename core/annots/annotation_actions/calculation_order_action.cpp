/*
 * Hands the form one of two stored field lists, the new one on apply and the old one on revert.
 */
#include "core/annots/annotation_actions/calculation_order_action.h"

#include <utility>

#include "core/document/document/document.h"

namespace Core {

CalculationOrderAction::CalculationOrderAction(int page, List newOrder, List oldOrder)
    : RollableAction(0, page), newOrder_(std::move(newOrder)), oldOrder_(std::move(oldOrder)) {}

void CalculationOrderAction::SetOrder(Document* document, const List& order) {
  if (!document) return;
  // The cast gives null for a missing form or one without this interface, and the step then
  // changes nothing.
  if (auto* form = dynamic_cast<IFormCalculationOrder*>(document->GetAcroForm())) form->ReplaceCalculationOrder(order);
}

}  // namespace Core
