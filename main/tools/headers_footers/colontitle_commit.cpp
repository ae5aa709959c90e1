#include "main/tools/headers_footers/colontitle_commit.h"

#include "core/document/document/document.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/text/caret.h"
#include "main/document/edits/content/content_edits.h"
#include "main/tools/edit/content_commit.h"

namespace Tools {

const Core::PageContainer* LayoutContainer(Core::Document* document, Core::Colontitle* item) {
  auto* caret = document && item ? dynamic_cast<Core::CCaret*>(&document->GetCaret()) : nullptr;
  return caret ? &caret->GetLayoutContainer(item->GetColontitlePage()) : nullptr;
}

void CommitColontitleStep(Core::Document* document, int shownPageIndex, std::unique_ptr<Core::RollableAction> step) {
  if (!document || !step) return;
  Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document);
  // Applied already: the manager only records it and lays its items out again.
  if (items && items->ExecuteAction(step, false)) {
    document->OnModified();
    return;
  }
  CommitContentStep(document, shownPageIndex, nullptr, std::move(step));
}

void CommitColontitleItemStep(Core::Document* document, const std::shared_ptr<Core::Colontitle>& item,
                              int shownPageIndex, std::unique_ptr<Core::RollableAction> step) {
  if (!document || !step) return;
  Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document);
  if (!items || !item) {
    CommitColontitleStep(document, shownPageIndex, std::move(step));
    return;
  }
  Documents::Edits::ContentEdits(*document).Record(
      std::make_unique<Core::ColontitleActionWrapper>(std::move(step), *items, item));
  items->InvalidateColontitlePages(item.get(), false);
  document->OnModified();
}

}  // namespace Tools
