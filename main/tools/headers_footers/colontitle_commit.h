#pragma once
// What the header/footer transformers share: the layout container of an item's own page, and how
// a finished edit of that page is recorded (through the header/footer manager, which lays the
// item's pages out again; onto the history with the shown page marked modified only when there is
// no manager to take it).

#include <memory>

namespace Core {
class Colontitle;
class Document;
class PageContainer;
class RollableAction;
}  // namespace Core

namespace Tools {

// Null without a document caret or an item.
const Core::PageContainer* LayoutContainer(Core::Document* document, Core::Colontitle* item);

void CommitColontitleStep(Core::Document* document, int shownPageIndex, std::unique_ptr<Core::RollableAction> step);
// An applied edit of the item's own text (typing at the caret and the like): recorded for the item,
// so that undo and redo lay out and redraw the pages of its set.
void CommitColontitleItemStep(Core::Document* document, const std::shared_ptr<Core::Colontitle>& item,
                              int shownPageIndex, std::unique_ptr<Core::RollableAction> step);

}  // namespace Tools
