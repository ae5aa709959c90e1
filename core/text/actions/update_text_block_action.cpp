#include "core/text/actions/update_text_block_action.h"

#include <cstddef>

#include "core/content/text/phrase.h"
#include "core/text/actions/layout_keeping_place.h"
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

void UpdateTextBlockAction::Revert(Document* document) { Refresh(document, mode_ == 1, false); }

void UpdateTextBlockAction::Record(Document* document) {
  placements_.clear();
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    const TextBlock& block = BlockAt(page, position_);
    for (CPhrase* phrase : block.GetPhrases()) placements_.emplace_back(phrase, phrase->GetParams().matrix);
    lineLimits_.clear();
    for (std::size_t i = 0; i < block.GetParagraphCount(); ++i)
      lineLimits_.push_back(block.GetParagraph(i).GetLineLimit());
  });
}

void UpdateTextBlockAction::Refresh(Document* document, bool restore, bool forward) {
  // Under the content lock too: the layout moves phrases that a render worker may be drawing.
  RunOnStepPage(document, position_, page_, true, [this, restore, forward](Page& page) {
    TextBlock& block = BlockAt(page, position_);
    if (rememberedWidth_ != -1.0f) block.SetWidth(rememberedWidth_);
    const float before = block.GetWidth();
    // Undone, the paragraphs have the line limits they had before the edit.
    if (restore && lineLimits_.size() == block.GetParagraphCount())
      for (std::size_t i = 0; i < lineLimits_.size(); ++i) block.GetParagraph(i).SetLineLimit(lineLimits_[i]);
    if (forward)
      LayOutKeepingPlace(page, block, keeping_);
    else
      block.Layout();
    rememberedWidth_ = block.GetWidth() != before ? before : -1.0f;
    if (restore) {
      // Only phrases the block holds now: a recorded one may have left the content since.
      for (const auto& [phrase, matrix] : placements_)
        if (block.ContainsPhrase(phrase)) phrase->EditParams().matrix = matrix;
    }
    const Math::Rectangle box = block.GetBoundingRect();
    location_ = block.ToPage(Math::Point((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  });
}

}  // namespace Core
