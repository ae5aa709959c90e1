// The page's editable text blocks: built once from the parsed content by the page support's
// builder, then edited by the text tools; Unload drops them with the content they point into.

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/page/page/page.h"

namespace Core {

void Page::PrepareTextBlocks(const std::function<void(float)>& progress) {
  if (!textBlocksBuilt_) BuildTextBlocks(progress);
  if (progress) progress(100.0f);
}

void Page::BuildTextBlocks(const std::function<void(float)>& progress) {
  // Blocks built from content that is not there yet would stand for the page until it unloads.
  EnsureLoaded();
  std::vector<TextBlock> blocks;
  {
    ContentLock hold(*this);
    if (support_.buildTextBlocks) {
      try {
        support_.buildTextBlocks(hold.GetContent(), blocks, progress);
      } catch (...) {
        textBlocks_.clear();
        textBlocksBuilt_ = false;
        throw;
      }
    }
  }
  textBlocks_ = std::move(blocks);
  textBlocksBuilt_ = true;
}

int Page::FindTextBlock(const CPhrase* phrase) const {
  for (std::size_t i = 0; i < textBlocks_.size(); ++i) {
    if (textBlocks_[i].ContainsPhrase(phrase)) return static_cast<int>(i);
  }
  return static_cast<int>(textBlocks_.size());
}

void Page::InsertTextBlock(int index, const TextBlock& block) {
  if (!textBlocksBuilt_) BuildTextBlocks();
  const auto at = std::min(static_cast<std::size_t>(std::max(index, 0)), textBlocks_.size());
  textBlocks_.insert(textBlocks_.begin() + static_cast<std::ptrdiff_t>(at), block);
}

void Page::RemoveTextBlock(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= textBlocks_.size()) return;
  textBlocks_.erase(textBlocks_.begin() + index);
}

}  // namespace Core
