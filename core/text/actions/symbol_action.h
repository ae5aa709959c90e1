#pragma once
// Inserts or removes one character of a word part at the position's symbol index, in the part's
// phrase and symbols together. Mode 1 is built with the character (encoded through the font of
// the part's phrase); mode 0 captures the character it removes on apply.

#include <optional>

#include "core/content/text/text_char.h"
#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class Page;

class SymbolAction : public RollableAction {
 public:
  // Inserts on apply. The position must name a real part (not the separator slot): the
  // character is made for its phrase; std::out_of_range otherwise.
  SymbolAction(const TextPosition& position, char32_t unicode);
  // Removes on apply.
  explicit SymbolAction(const TextPosition& position);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(Document* document, bool insert);
  void Insert(Page& page);
  void Remove(Page& page);

  TextPosition position_;
  std::optional<TextChar> char_;
};

}  // namespace Core
