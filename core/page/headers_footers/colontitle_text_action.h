#pragma once
// Moves page text into a header/footer item: the text blocks first .. first + count - 1 of a page
// go, their phrases taken out of the page's content (one PhraseAction each, this compound's
// steps) and copies of them given to the item's text. Undo puts the blocks and phrases back and
// empties the item's text and blocks. Both directions do nothing when the document has no page
// at the index.
//
// CreateColontitleTextBlocksAction builds the item's text blocks from its text on apply (after
// the text moves of a creation); its undo leaves them to the moves' undo.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/textmodel/text_block.h"

namespace Core {

class Colontitle;
class Page;

class ColontitleTextAction : public MultipleAction {
 public:
  ColontitleTextAction(int pageIndex, std::int32_t first, std::int32_t count, std::shared_ptr<Colontitle> item);
  ~ColontitleTextAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  Page* PageOf(Document* document) const;

  int pageIndex_;
  std::int32_t first_;
  std::int32_t count_;
  std::shared_ptr<Colontitle> item_;
  std::vector<TextBlock> kept_;
};

class CreateColontitleTextBlocksAction : public RollableAction {
 public:
  explicit CreateColontitleTextBlocksAction(std::shared_ptr<Colontitle> item);
  ~CreateColontitleTextBlocksAction() override;

  void Apply(Document* document) override;
  void Revert(Document*) override {}

 private:
  std::shared_ptr<Colontitle> item_;
};

}  // namespace Core
