/*
 * Replaces a run of text blocks by one block built from copies of their phrases, and can take it
 * apart again. Merge checks the run and its phrases, inserts the copies, removes the old blocks
 * and then builds the new one. The removal steps are kept in removals_, which Unmerge plays back
 * in reverse. Both directions do their work inside RunOnStepPage, hence the RemoveLocked and
 * RestoreLocked calls.
 */
#include "core/text/actions/merge_text_blocks_action.h"

#include <stdexcept>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/text/actions/remove_text_blocks_action.h"
#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

// Takes the phrases out of their text objects and destroys them.
void DropPhrases(const std::vector<CPhrase*>& phrases) {
  for (CPhrase* phrase : phrases) {
    // A phrase without a text object, or no longer listed in it, is skipped.
    if (TextObject* textObject = phrase->GetTextObject(); textObject && textObject->IndexOf(phrase) >= 0) {
      textObject->RemovePhrase(phrase);
    }
  }
}

}  // namespace

MergeTextBlocksAction::MergeTextBlocksAction(const TextPosition& position, std::int32_t count)
    : RollableAction(0, position.ClampedPage()), position_(position), count_(count) {}

MergeTextBlocksAction::~MergeTextBlocksAction() = default;

void MergeTextBlocksAction::Apply(Document* document) {
  RunOnStepPage(document, position_, page_, true, [this](Page& page) { Merge(page); });
}

void MergeTextBlocksAction::Revert(Document* document) {
  RunOnStepPage(document, position_, page_, true, [this](Page& page) { Unmerge(page); });
}

void MergeTextBlocksAction::Merge(Page& page) {
  const auto& build = page.GetSupport().buildMergedTextBlock;
  if (!build) throw std::logic_error("text step: the page has no merged-block builder");
  const int first = position_.GetBlockIndex();
  const auto blocks = static_cast<std::size_t>(page.GetTextBlockCount());
  CheckedIndex(first, blocks, false, "text block");
  // Added as size_t, so a large count cannot overflow an int. With 5 blocks and first at 3, a
  // count of 2 passes and 3 throws.
  if (count_ < 1 || static_cast<std::size_t>(first) + static_cast<std::size_t>(count_) > blocks) {
    throw std::out_of_range("text step: the run of blocks to merge ends past the page's blocks");
  }
  // The phrases are gathered and checked before the page is changed, so a throw here leaves it as
  // it was.
  std::vector<CPhrase*> phrases;
  for (int i = 0; i < count_; ++i) {
    for (CPhrase* phrase : page.GetTextBlock(first + i).GetPhrases()) {
      if (!phrase->GetTextObject() || phrase->GetTextObject()->IndexOf(phrase) < 0) {
        throw std::out_of_range("text step: a phrase of the blocks is not in its text object");
      }
      phrases.push_back(phrase);
    }
  }
  removals_.clear();
  // Each copy goes in right before its phrase.
  for (CPhrase*& phrase : phrases) {
    TextObject& textObject = *phrase->GetTextObject();
    // The loop variable is a reference, so each entry of phrases is replaced by its copy; from
    // here on the list names the copies, for the builder and for the cleanup.
    phrase = textObject.InsertPhrase(textObject.IndexOf(phrase), std::make_unique<CPhrase>(*phrase));
  }
  try {
    // Each removal moves the next block of the run down to the first index.
    for (int i = 0; i < count_; ++i) {
      auto removal = std::make_unique<RemoveTextBlocksAction>(position_);
      removal->RemoveLocked(page);
      removals_.push_back(std::move(removal));
    }
    page.InsertTextBlock(first, build(phrases));
  } catch (...) {
    // The last block removed goes back first: with A and B both removed at the first index, B
    // returns there and A then goes in before it. The copies are dropped after that.
    for (auto removal = removals_.rbegin(); removal != removals_.rend(); ++removal) (*removal)->RestoreLocked(page);
    removals_.clear();
    DropPhrases(phrases);
    throw;
  }
}

void MergeTextBlocksAction::Unmerge(Page& page) {
  // An empty list means there is no merge to undo.
  if (removals_.empty()) return;
  // The copies are listed while the merged block still exists, because they have to be taken out
  // of their text objects after it is gone.
  const std::vector<CPhrase*> copies = BlockAt(page, position_).GetPhrases();
  page.RemoveTextBlock(position_.GetBlockIndex());
  for (auto removal = removals_.rbegin(); removal != removals_.rend(); ++removal) (*removal)->RestoreLocked(page);
  removals_.clear();
  DropPhrases(copies);
}

}  // namespace Core
