#pragma once
// Deletes one text block of a page together with its text: every content phrase of the block is
// taken out of its text object (one PhraseAction each, kept as this compound's steps) and the
// block out of the page; undo puts the block back at its index and every phrase back at its own.
// Separators with a phrase of their own are not content and stay with the kept block. Each apply
// makes its phrase steps anew; after a revert the step list is empty.

#include <memory>

#include "core/document/history/multiple_action.h"
#include "core/text/text_position.h"

namespace Core {

class Page;
class TextBlock;

class RemoveTextBlocksAction : public MultipleAction {
 public:
  // The block at the position's page and block index.
  explicit RemoveTextBlocksAction(const TextPosition& position);
  ~RemoveTextBlocksAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

  // The same with the page's content lock already held by the caller, who refreshes the page.
  void RemoveLocked(Page& page);
  void RestoreLocked(Page& page);

 private:
  TextPosition position_;
  std::unique_ptr<TextBlock> kept_;
};

}  // namespace Core
