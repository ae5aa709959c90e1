/*
 * Forwards apply and revert to the wrapped step, then invalidates pages through the manager, which
 * is held by reference and must outlive the wrapper.
 */
#include "core/page/headers_footers/colontitle_action_wrapper.h"

#include <utility>

#include "core/document/pages/rotate_page_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"

namespace Core {

// The base is initialised first, so the mode and page are read from `inner` before it is moved; it
// must not be null.
ColontitleActionWrapper::ColontitleActionWrapper(std::unique_ptr<RollableAction> inner, CoreColontitleMng& manager,
                                                 std::shared_ptr<Colontitle> item)
    : RollableAction(inner->GetMode(), inner->GetPage()),
      inner_(std::move(inner)),
      manager_(manager),
      item_(std::move(item)) {}

ColontitleActionWrapper::~ColontitleActionWrapper() = default;

void ColontitleActionWrapper::Apply(Document* document) {
  inner_->Apply(document);
  Refresh();
}

void ColontitleActionWrapper::Revert(Document* document) {
  inner_->Revert(document);
  Refresh();
}

void ColontitleActionWrapper::Refresh() {
  // Tests the wrapped step's own type only: a rotation nested in a composite step does not count.
  const bool everyPage = !item_ || dynamic_cast<const CRotate_Page_Action*>(inner_.get()) != nullptr;
  manager_.InvalidateColontitlePages(item_.get(), everyPage);
}

int ColontitleActionWrapper::CodeOf(const Colontitle* item) {
  if (!item) return ActionLocation::kEveryPage;
  switch (item->GetKind()) {
    case AllPages: return ActionLocation::kEveryPage;
    // Kinds go by page number, codes by zero-based index: index 1 has kind EvenPages, hence
    // kOddPages.
    case EvenPages: return ActionLocation::kOddPages;
    case OddPages: return ActionLocation::kEvenPages;
    default: return ActionLocation::kNoPage;
  }
}

ActionLocation ColontitleActionWrapper::Locate(ActionLocation location) const {
  // A step without a location keeps kNoPage.
  if (location.page != ActionLocation::kNoPage) location.page = CodeOf(item_.get());
  return location;
}

}  // namespace Core
