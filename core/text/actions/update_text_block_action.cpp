#include "core/text/actions/update_text_block_action.h"

#include "core/content/text/phrase.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

UpdateTextBlockAction::UpdateTextBlockAction(int mode, const TextPosition& position)
    : RollableAction(mode, position.ClampedPage()), position_(position), location_(0, 0) {}

void UpdateTextBlockAction::Apply(Document* document) {
  if (mode_ == 0) {
    Refresh(document);
  } else {
    Record(document);
  }
}

void UpdateTextBlockAction::Revert(Document* document) { Refresh(document, mode_ == 1); }

void UpdateTextBlockAction::Record(Document* document) {
  placements_.clear();
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    for (CPhrase* phrase : BlockAt(page, position_).GetPhrases())
      placements_.emplace_back(phrase, phrase->GetParams().matrix);
  });
}

void UpdateTextBlockAction::Refresh(Document* document, bool restore) {
  // Under the content lock too: the layout moves phrases that a render worker may be drawing.
  RunOnStepPage(document, position_, page_, true, [this, restore](Page& page) {
    TextBlock& block = BlockAt(page, position_);
    if (rememberedWidth_ != -1.0f) block.SetWidth(rememberedWidth_);
    const float before = block.GetWidth();
    block.Layout();
    rememberedWidth_ = block.GetWidth() != before ? before : -1.0f;
    if (restore) {
      // Only phrases the block holds now: a recorded one may have left the content since.
      for (const auto& [phrase, matrix] : placements_)
        if (block.ContainsPhrase(phrase)) phrase->GetParams().matrix = matrix;
    }
    const Math::Rectangle box = block.GetBoundingRect();
    location_ = block.ToPage(Math::Point((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  });
}

}  // namespace Core
