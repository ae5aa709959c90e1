#include "main/tools/headers_footers/colontitle_text_transformer.h"

#include "core/document/document/document.h"
#include "core/document/history/rollable_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "main/tools/headers_footers/colontitle_commit.h"

namespace Tools {

ColontitleTextTransformer::ColontitleTextTransformer(Core::Document* document, std::shared_ptr<Core::Colontitle> item,
                                                     int shownPageIndex, int blockIndex)
    : TextBlockTransformer(document, shownPageIndex, blockIndex), item_(std::move(item)) {
  // The base read the block before the item was set.
  Refresh();
}

const Core::PageContainer* ColontitleTextTransformer::Container() const {
  return LayoutContainer(GetDocument(), item_.get());
}

Core::Page* ColontitleTextTransformer::BlockPage() const { return item_ ? &item_->GetColontitlePage() : nullptr; }

void ColontitleTextTransformer::CommitStep(std::unique_ptr<Core::RollableAction> step) {
  CommitColontitleStep(GetDocument(), GetPageIndex(), std::move(step));
}

}  // namespace Tools
