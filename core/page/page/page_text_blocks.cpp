// The page's editable text blocks: built once from the parsed content by the page support's
// builder, then edited by the text tools; Unload drops them with the content they point into.
// Both are kept under the content lock, so that threads reading text positions on one page, or
// one reading while another unloads the page, never see blocks half built or freed. A reader
// that wants them once (ReadTextBlocks) gets those of a page that is not loaded from its text
// alone, as the plain text is read, and the page stays unloaded.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/objects/base/caught_exception.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block_limit_reached.h"

namespace Core {

void Page::PrepareTextBlocks(const std::function<void(float)>& progress) {
  // Another thread may build them meanwhile: its blocks stay.
  if (!textBlocksBuilt_.load()) MakeTextBlocks(progress, true);
  if (progress) progress(100.0f);
}

void Page::BuildTextBlocks(const std::function<void(float)>& progress) { MakeTextBlocks(progress, false); }

void Page::MakeTextBlocks(const std::function<void(float)>& progress, bool unlessBuilt) {
  // Blocks built from content that is not there yet would stand for the page until it unloads.
  // Loading takes the load lock, which comes before the content lock: a page unloaded between
  // the two is loaded again, a few times at most.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    EnsureLoaded();
    ContentLock hold(*this);
    if (loadState_.load() != kLoaded) continue;
    if (unlessBuilt && textBlocksBuilt_.load()) return;
    std::vector<TextBlock> blocks;
    std::string limit;
    if (support_->buildTextBlocks) {
      try {
        support_->buildTextBlocks(hold.GetContent(), blocks, progress);
      } catch (const TextBlockLimitReached& reached) {
        // A page of more text than blocks may hold: those made stand for it.
        limit = reached.what();
        LogCaught("core/page", "a page's text blocks stop at their limit");
      } catch (...) {
        textBlocks_.reset();
        textBlocksBuilt_.store(false);
        throw;
      }
    }
    Blocks() = KeptTextBlocks{std::move(blocks), std::move(limit)};
    textBlocksBuilt_.store(true);
    return;
  }
}

void Page::ReadTextBlocks(const std::function<void(std::vector<TextBlock>& blocks)>& read) {
  if (ReadTextBlocksUnloaded(read)) return;
  PrepareTextBlocks();
  std::string limit;
  {
    ContentLock hold(*this);
    KeptTextBlocks& kept = Blocks();
    read(kept.blocks);
    limit = kept.limit;
  }
  if (!limit.empty()) throw TextBlockLimitReached(limit);
}

Page::KeptTextBlocks& Page::Blocks() {
  if (!textBlocks_) textBlocks_ = std::make_unique<KeptTextBlocks>();
  return *textBlocks_;
}

int Page::GetTextBlockCount() {
  ContentLock hold(*this);
  return static_cast<int>(Blocks().blocks.size());
}

TextBlock& Page::GetTextBlock(int index) {
  std::vector<TextBlock>& blocks = Blocks().blocks;
  if (index < 0 || static_cast<std::size_t>(index) >= blocks.size())
    throw std::out_of_range("page: text block " + std::to_string(index) + " of " + std::to_string(blocks.size()));
  return blocks[static_cast<std::size_t>(index)];
}

int Page::FindTextBlock(const CPhrase* phrase) {
  ContentLock hold(*this);
  const std::vector<TextBlock>& blocks = Blocks().blocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].ContainsPhrase(phrase)) return static_cast<int>(i);
  }
  return static_cast<int>(blocks.size());
}

void Page::InsertTextBlock(int index, const TextBlock& block) {
  if (!textBlocksBuilt_.load()) BuildTextBlocks();
  ContentLock hold(*this);
  std::vector<TextBlock>& blocks = Blocks().blocks;
  const auto at = std::min(static_cast<std::size_t>(std::max(index, 0)), blocks.size());
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(at), block);
}

void Page::RemoveTextBlock(int index) {
  ContentLock hold(*this);
  std::vector<TextBlock>& blocks = Blocks().blocks;
  if (index < 0 || static_cast<std::size_t>(index) >= blocks.size()) return;
  blocks.erase(blocks.begin() + index);
}

}  // namespace Core
