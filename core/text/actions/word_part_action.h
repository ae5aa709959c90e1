#pragma once
// Inserts or removes one part of a word with its phrase of the page content. Mode 1 is built with
// the text object, index and states of the new (empty) phrase; mode 0 captures the part it
// removes on apply. As with WordAction, a removed phrase is kept and put back at its index, so
// undo restores the phrase itself with its characters.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"
#include "core/textmodel/word_part.h"

namespace Core {

class CPhrase;
class GraphicsStateParams;
class Page;
class TextObject;
class TextState;

class WordPartAction : public RollableAction {
 public:
  // Inserts on apply a part over a new empty phrase at `phraseIndex` of the text object, measured
  // with `standIn` where its face stands in for the text's own font.
  WordPartAction(const TextPosition& position, TextObject* textObject, std::int32_t phraseIndex,
                 const TextState& textState, const GraphicsStateParams& params, float rise,
                 std::optional<StandInMetrics> standIn = std::nullopt);
  // Inserts on apply a part in the states of `part`, its phrase right behind that part's.
  WordPartAction(const TextPosition& position, const WordPart& part);
  // Removes on apply.
  explicit WordPartAction(const TextPosition& position);
  ~WordPartAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Run(Document* document, bool insert);
  void Insert(Page& page);
  void Remove(Page& page);

  TextPosition position_;
  TextObject* textObject_ = nullptr;
  std::int32_t phraseIndex_ = -1;
  std::unique_ptr<TextState> textState_;
  std::unique_ptr<GraphicsStateParams> params_;
  float rise_ = -1000.0f;
  float spacing_ = -1000.0f;
  std::optional<StandInMetrics> standIn_;
  std::unique_ptr<CPhrase> held_;
};

}  // namespace Core
