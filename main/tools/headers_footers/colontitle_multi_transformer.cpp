#include "main/tools/headers_footers/colontitle_multi_transformer.h"

#include "core/document/history/rollable_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "main/tools/headers_footers/colontitle_commit.h"

namespace Tools {

ColontitleMultiTransformer::ColontitleMultiTransformer(Core::Document* document, std::shared_ptr<Core::Colontitle> item,
                                                       int shownPageIndex)
    : MultiSelectionTransformer(document, shownPageIndex), item_(std::move(item)) {}

const Core::PageContainer* ColontitleMultiTransformer::Container() const {
  return LayoutContainer(GetDocument(), item_.get());
}

Core::Page* ColontitleMultiTransformer::BlockPage() const { return item_ ? &item_->GetColontitlePage() : nullptr; }

void ColontitleMultiTransformer::CommitStep(const void*, std::unique_ptr<Core::RollableAction> step) {
  CommitColontitleStep(GetDocument(), GetPageIndex(), std::move(step));
}

}  // namespace Tools
