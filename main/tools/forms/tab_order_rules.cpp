#include "main/tools/forms/tab_order_rules.h"

#include <algorithm>

#include "core/annots/annotations/annotation.h"

namespace Tools {

int CountLiveAnnotations(const std::vector<std::shared_ptr<Core::Annotation>>& annotations) {
  return static_cast<int>(std::count_if(annotations.begin(), annotations.end(),
                                        [](const auto& annotation) { return annotation && !annotation->IsDeleted(); }));
}

bool IsBeforeInTabOrder(const Core::Annotation& a, const Core::Annotation& b) {
  const auto top = [](const Math::Rectangle& r) { return std::max(r.top, r.bottom); };
  const auto left = [](const Math::Rectangle& r) { return std::min(r.left, r.right); };
  if (top(a.GetRect()) != top(b.GetRect())) return top(a.GetRect()) > top(b.GetRect());
  return left(a.GetRect()) < left(b.GetRect());
}

}  // namespace Tools
