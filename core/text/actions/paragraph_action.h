#pragma once
// Inserts or removes one paragraph of a text block at the position's paragraph index. Mode 1 is
// built with the format it inserts; mode 0 captures the format of the paragraph it removes on
// apply. A removed paragraph takes its words with it: undo gives back an empty paragraph.

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"
#include "core/textmodel/paragraph_format.h"

namespace Core {

class Page;

class ParagraphAction : public RollableAction {
 public:
  // Inserts on apply.
  ParagraphAction(const TextPosition& position, const ParagraphFormat& format);
  // Removes on apply.
  explicit ParagraphAction(const TextPosition& position);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(Document* document, bool insert);
  void Insert(Page& page);
  void Remove(Page& page);

  TextPosition position_;
  ParagraphFormat format_;
};

}  // namespace Core
