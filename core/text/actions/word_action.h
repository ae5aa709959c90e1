#pragma once
// Inserts or removes the separator of one word: the word itself, once its parts are gone (the
// parts have steps of their own). A separator shown by a phrase of the page content takes that
// phrase out of its text object on removal; one with a phrase of its own (made by an edit, not
// in the content) is kept by share.
//
// The removed phrase is kept, not destroyed, and put back at its index: undo restores the very
// phrase, so the content's bytes come back and anything pointing at it (a separator's anchor)
// stays valid. A mode-1 step makes a new phrase of one space from the states it was built with
// the first time it inserts.

#include <cstdint>
#include <memory>

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class CPhrase;
class GraphicsStateParams;
class Page;
class TextObject;
class TextState;
class TrailingSymbol;
class WordPart;

class WordAction : public RollableAction {
 public:
  // Inserts on apply a word of a new space phrase at `phraseIndex` of the text object.
  WordAction(const TextPosition& position, TextObject* textObject, std::int32_t phraseIndex, const TextState& textState,
             const GraphicsStateParams& params, float rise);
  // Inserts on apply a separator like `trailing`, at the place in its text object a new one
  // belongs.
  WordAction(const TextPosition& position, const TrailingSymbol& trailing);
  // Inserts on apply a separator in the states of the part's phrase, at that phrase's index.
  WordAction(const TextPosition& position, const WordPart& part);
  // Removes on apply.
  explicit WordAction(const TextPosition& position);
  ~WordAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(Document* document, bool insert);
  void Insert(Page& page);
  void Remove(Page& page);
  void Forget();

  TextPosition position_;
  TextObject* textObject_ = nullptr;
  std::int32_t phraseIndex_ = -1;
  std::unique_ptr<TextState> textState_;
  std::unique_ptr<GraphicsStateParams> params_;
  float rise_ = -1000.0f;
  float extraWidth_ = -1000.0f;
  std::shared_ptr<CPhrase> ownPhrase_;
  CPhrase* anchor_ = nullptr;
  // The content phrase while it is out of its text object.
  std::unique_ptr<CPhrase> held_;
};

}  // namespace Core
