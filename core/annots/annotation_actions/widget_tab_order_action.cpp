/*
 * Swaps a page's widget order between two stored lists. Apply and Revert both go through SetOrder,
 * which finds the page, loads its annotations and hands the chosen list to the manager; without a
 * document, a page or a manager of the expected type it does nothing.
 */
#include "core/annots/annotation_actions/widget_tab_order_action.h"

#include <stdexcept>
#include <utility>

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"

namespace Core {

WidgetTabOrderAction::WidgetTabOrderAction(int page, List newOrder, List oldOrder)
    : RollableAction(0, page), newOrder_(std::move(newOrder)), oldOrder_(std::move(oldOrder)) {
  // The first widget must exist because GetApplyLocation starts from its rectangle without a
  // check; later null entries are skipped there.
  if (newOrder_.empty() || !newOrder_.front())
    throw std::invalid_argument("Core::WidgetTabOrderAction: the new widget order is empty");
}

void WidgetTabOrderAction::Apply(Document* document) { SetOrder(document, newOrder_); }

void WidgetTabOrderAction::Revert(Document* document) { SetOrder(document, oldOrder_); }

void WidgetTabOrderAction::SetOrder(Document* document, const List& order) const {
  if (!document) return;
  auto* page = dynamic_cast<Page*>(document->GetPage(page_));
  if (!page) return;
  page->LoadAnnotations();
  if (auto* manager = dynamic_cast<AnnotationsManager*>(&page->GetAnnotations())) manager->SetWidgetOrder(order);
}

ActionLocation WidgetTabOrderAction::GetApplyLocation() const {
  // Starting from a real rectangle rather than an empty one keeps the origin out of the union.
  Math::Rectangle box = newOrder_.front()->GetRect();
  for (const auto& widget : newOrder_) {
    if (widget) box.Union(widget->GetRect());
  }
  return ActionLocation{page_, box.GetCenter()};
}

}  // namespace Core
