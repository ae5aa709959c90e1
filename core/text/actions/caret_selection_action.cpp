/*
 * Switches the highlight first, then records the caret's place for scrolling. The page is stored
 * before the symbol and block are checked, so a position lacking either updates the page but keeps
 * the earlier point.
 */
#include "core/text/actions/caret_selection_action.h"

#include "core/text/caret.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace Core {

CaretSelectionAction::CaretSelectionAction(CCaret& caret, int mode)
    : RollableAction(mode, -1), caret_(caret), location_(ActionLocation::NoPoint()) {}

void CaretSelectionAction::Run(bool shown) {
  caret_.SetSelectionHighlight(shown);
  if (!caret_.HasPosition()) return;
  const TextPosition& at = caret_.GetPosition();
  const Symbol* symbol = at.GetSymbol();
  const TextBlock* block = at.GetTextBlock();
  page_ = at.ClampedPage();
  if (!symbol || !block) return;
  const Math::Rectangle box = symbol->GetRect();
  // The symbol's box is in the block's coordinates, so its middle is converted to the page's.
  location_ = block->ToPage(Math::Point((box.left + box.right) / 2, (box.top + box.bottom) / 2));
}

}  // namespace Core
