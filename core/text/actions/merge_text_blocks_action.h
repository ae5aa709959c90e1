#pragma once
// Joins `count` neighbouring text blocks into one: copies of their phrases take the places of
// the phrases in the page content, the blocks are removed with their phrases (one
// RemoveTextBlocksAction each, at the first index), and one block built from the copies (the
// page support's merged-block builder) goes in at the first index. Undo takes the merged block
// and the copies out and puts the blocks and phrases back. Each apply makes fresh copies.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class Page;
class RemoveTextBlocksAction;

class MergeTextBlocksAction : public RollableAction {
 public:
  MergeTextBlocksAction(const TextPosition& position, std::int32_t count);
  ~MergeTextBlocksAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Merge(Page& page);
  void Unmerge(Page& page);

  TextPosition position_;
  std::int32_t count_;
  // The blocks removed by the last apply, in order; empty while not merged.
  std::vector<std::unique_ptr<RemoveTextBlocksAction>> removals_;
};

}  // namespace Core
