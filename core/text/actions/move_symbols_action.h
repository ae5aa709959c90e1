#pragma once
// Moves the characters of a word part from index n on to the end of another part, in order.
// The step remembers how many it moved, and revert takes exactly those (the last ones of the
// target part) back to the end of the source part, so the target keeps what it held before.

#include <cstdint>

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class MoveSymbolsAction : public RollableAction {
 public:
  MoveSymbolsAction(const TextPosition& source, const TextPosition& target, std::int32_t index);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  std::int32_t GetMovedCount() const { return moved_; }

 private:
  TextPosition source_;
  TextPosition target_;
  std::int32_t index_;
  std::int32_t moved_ = 0;
};

}  // namespace Core
