#pragma once
// Inserts or removes one text block of a page at the position's block index. Mode 1 is built with
// the frame it inserts; mode 0 captures the frame of the block it removes on apply. A removed
// block takes its paragraphs with it: undo gives back an empty block of the same frame (the
// steps that removed its words and paragraphs give those back).

#include "common/math/point.h"
#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class Page;

class TextBlockAction : public RollableAction {
 public:
  // Inserts on apply.
  TextBlockAction(const TextPosition& position, const Math::Point& origin, float width, float angle, bool mirrored);
  // Removes on apply.
  explicit TextBlockAction(const TextPosition& position);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(Document* document, bool insert);
  void Insert(Page& page);
  void Remove(Page& page);

  TextPosition position_;
  Math::Point origin_;
  float width_ = 0;
  float angle_ = 0;
  bool mirrored_ = false;
};

}  // namespace Core
