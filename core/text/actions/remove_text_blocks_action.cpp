#include "core/text/actions/remove_text_blocks_action.h"

#include <stdexcept>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/page/actions/phrase_action.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

// A phrase step run inside this action's content lock: with no page it neither locks again nor
// refreshes the page under the lock (the render lock comes first); the page is kept for its
// location only.
void RunPhraseStep(RollableAction& step, bool apply) {
  const int page = step.GetPage();
  step.SetPage(-1);
  apply ? step.Apply(nullptr) : step.Revert(nullptr);
  step.SetPage(page);
}

}  // namespace

RemoveTextBlocksAction::RemoveTextBlocksAction(const TextPosition& position) : position_(position) {
  page_ = position.ClampedPage();
}

RemoveTextBlocksAction::~RemoveTextBlocksAction() = default;

void RemoveTextBlocksAction::Apply(Document* document) {
  RunOnStepPage(document, position_, page_, true, [this](Page& page) { RemoveLocked(page); });
}

void RemoveTextBlocksAction::Revert(Document* document) {
  RunOnStepPage(document, position_, page_, true, [this](Page& page) { RestoreLocked(page); });
}

void RemoveTextBlocksAction::RemoveLocked(Page& page) {
  const TextBlock& block = BlockAt(page, position_);
  const std::vector<CPhrase*> phrases = block.GetPhrases();
  for (const CPhrase* phrase : phrases) {
    if (!phrase->GetTextObject() || phrase->GetTextObject()->IndexOf(phrase) < 0) {
      throw std::out_of_range("text step: a phrase of the block is not in its text object");
    }
  }
  steps_.clear();
  for (CPhrase* phrase : phrases) {
    TextObject& textObject = *phrase->GetTextObject();
    // Taken just before each removal: earlier removals from the same object are counted.
    auto step = std::make_unique<PhraseAction>(textObject, static_cast<std::size_t>(textObject.IndexOf(phrase)));
    step->SetPage(page_);
    RunPhraseStep(*step, true);
    steps_.push_back(std::move(step));
  }
  kept_ = std::make_unique<TextBlock>(block);
  page.RemoveTextBlock(position_.GetBlockIndex());
}

void RemoveTextBlocksAction::RestoreLocked(Page& page) {
  if (!kept_) return;
  const int index = position_.GetBlockIndex();
  CheckedIndex(index, static_cast<std::size_t>(page.GetTextBlockCount()), true, "text block");
  page.InsertTextBlock(index, *kept_);
  kept_.reset();
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) RunPhraseStep(**step, false);
  steps_.clear();
}

}  // namespace Core
