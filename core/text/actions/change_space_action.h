#pragma once
// Makes a word's separator a space in the style of its neighbour: the separator's phrase takes
// the text and graphics states of a trailing symbol's or word part's phrase and their rise, and
// its character becomes a space encoded through the new font. Revert gives the phrase its former
// states back and encodes the space again through the former font.

#include <memory>

#include "core/content/elements/graphics_state_params.h"
#include "core/document/history/rollable_action.h"
#include "core/fonts/base/text_state.h"
#include "core/text/text_position.h"

namespace Core {

class CPhrase;
class TrailingSymbol;
class WordPart;

class ChangeSpaceAction : public RollableAction {
 public:
  // In the style of a separator.
  ChangeSpaceAction(const TextPosition& position, const TrailingSymbol& trailing);
  // In the style of a word part.
  ChangeSpaceAction(const TextPosition& position, const WordPart& part);
  ~ChangeSpaceAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  ChangeSpaceAction(const TextPosition& position, const CPhrase& phrase, float rise);
  // Character 0 of the phrase becomes a space in its current font.
  static void MakeSpace(CPhrase& phrase);

  TextPosition position_;
  TextState textState_;
  GraphicsStateParams params_;
  float rise_;
  // While applied: what the separator had before.
  std::unique_ptr<TextState> savedTextState_;
  std::unique_ptr<GraphicsStateParams> savedParams_;
  float savedRise_ = 0;
};

}  // namespace Core
