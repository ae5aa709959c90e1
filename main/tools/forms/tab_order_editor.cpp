#include "main/tools/forms/tab_order_editor.h"

#include <algorithm>

#include "core/annots/annotation_actions/widget_tab_order_action.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/tools/forms/tab_order_rules.h"

namespace Tools {

TabOrderEditor::List TabOrderEditor::WidgetsOf(Core::Document& document, int page) {
  if (page < 0 || page >= document.GetPageCount()) return {};
  auto* shown = dynamic_cast<Core::Page*>(document.GetPage(page));
  if (!shown) return {};
  shown->LoadAnnotations();
  const auto* annotations = dynamic_cast<const Core::AnnotationsManager*>(&shown->GetAnnotations());
  return annotations ? annotations->GetWidgets() : List();
}

void TabOrderEditor::Begin(Core::Document& document, int page) {
  page_ = page;
  next_ = 0;
  starting_ = WidgetsOf(document, page);
  order_ = starting_;
}

void TabOrderEditor::Click(Core::Document& document, const std::shared_ptr<Core::Annotation>& widget, int page) {
  if (page_ != page) {
    if (page_ >= 0) Commit(document);
    Begin(document, page);
  }
  const auto at = std::find(order_.begin(), order_.end(), widget);
  if (at == order_.end() || order_.empty()) return;
  order_.erase(at);
  order_.insert(order_.begin() + std::min<std::ptrdiff_t>(next_, static_cast<std::ptrdiff_t>(order_.size())), widget);
  if (++next_ >= static_cast<int>(order_.size())) next_ = 0;
}

bool TabOrderEditor::Record(Core::Document& document, int page, const List& newOrder, const List& oldOrder) {
  if (newOrder.empty()) return false;
  auto step = std::make_unique<Core::WidgetTabOrderAction>(page, newOrder, oldOrder);
  Documents::Edits::FormEdits(document).Apply(std::move(step));
  if (auto* shown = dynamic_cast<Core::Page*>(document.GetPage(page))) shown->SetModified(true);
  document.OnModified();
  return true;
}

bool TabOrderEditor::Commit(Core::Document& document) {
  bool recorded = false;
  if (page_ >= 0 && order_ != starting_) recorded = Record(document, page_, order_, starting_);
  if (recorded || page_ < 0) {
    order_.clear();
    starting_.clear();
  }
  return recorded;
}

void TabOrderEditor::Reset() {
  order_.clear();
  starting_.clear();
  next_ = 0;
  page_ = -1;
}

bool TabOrderEditor::SortPage(Core::Document& document, int page) {
  const List unsorted = WidgetsOf(document, page);
  if (CountLiveAnnotations(unsorted) <= 1) return false;
  List sorted = unsorted;
  // Widgets on one place keep the order they had.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a && b && IsBeforeInTabOrder(*a, *b); });
  return Record(document, page, sorted, unsorted);
}

int TabOrderEditor::GetLabel(Core::Document& document, const Core::Annotation& widget, int page) const {
  const List list = page == page_ ? order_ : WidgetsOf(document, page);
  int before = 0;
  for (const auto& other : list) {
    if (other.get() == &widget) return widget.IsDeleted() ? 0 : before + 1;
    if (other && !other->IsDeleted()) ++before;
  }
  return 0;
}

}  // namespace Tools
