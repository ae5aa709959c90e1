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

#include "core/content/elements/page_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/pagination_artifact.h"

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
    if (support_->buildTextBlocks) {
      try {
        support_->buildTextBlocks(hold.GetContent(), blocks, progress);
      } catch (...) {
        textBlocks_.clear();
        textBlocksBuilt_.store(false);
        throw;
      }
    }
    textBlocks_ = std::move(blocks);
    textBlocksBuilt_.store(true);
    return;
  }
}

void Page::ReadTextBlocks(const std::function<void(std::vector<TextBlock>& blocks)>& read) {
  if (ReadTextBlocksUnloaded(read)) return;
  PrepareTextBlocks();
  ContentLock hold(*this);
  read(textBlocks_);
}

bool Page::ReadTextBlocksUnloaded(const std::function<void(std::vector<TextBlock>& blocks)>& read) {
  if (!leaf_ || !leaf_->GetContents() || !support_->parseContentText || !support_->buildTextBlocks) return false;
  if (IsLoaded()) return false;
  // As a load takes them, so that nobody loads the page while its text is read.
  PDFFile& file = File();
  PageLockOrder::Scope accessOrder(PageLockOrder::Lock::FileAccess, &file);
  PDFFile::AccessGuard access(file);
  LoadLockGuard load(*this);
  if (loadState_.load() == kLoaded) return false;
  PageRepository& resources = GetRepository();
  // The resources go with the blocks, as they go when a page is unloaded; declared first, so
  // that the elements holding them go before.
  struct Given {
    PageRepository& resources;
    ~Given() {
      try {
        resources.ReleaseResources();
        resources.ClearEntries();
      } catch (...) {
        // Resources that cannot be given back now go when the page is next unloaded.
        LogCaught("core/page", "a page read for its text blocks could not give its resources back");
      }
    }
  } given{resources};
  if (leaf_->GetResources()) resources.LoadResources(leaf_->GetResources()->Get_Dictionary(&file));
  PageElementSequence content;
  try {
    support_->parseContentText(content, *leaf_->GetContents(), resources);
  } catch (const std::runtime_error&) {
    // As a loaded page, the blocks are those of the elements built before the failure.
  }
  // Stored headers and footers stand at the top level; the manager takes them out of a loaded page.
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    if (IsPaginationArtifact(*content.GetChild(i), kHeaderSubtype)) return false;
  }
  std::vector<TextBlock> blocks;
  support_->buildTextBlocks(content, blocks, {});
  read(blocks);
  return true;
}

int Page::GetTextBlockCount() {
  ContentLock hold(*this);
  return static_cast<int>(textBlocks_.size());
}

TextBlock& Page::GetTextBlock(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= textBlocks_.size())
    throw std::out_of_range("page: text block " + std::to_string(index) + " of " + std::to_string(textBlocks_.size()));
  return textBlocks_[static_cast<std::size_t>(index)];
}

int Page::FindTextBlock(const CPhrase* phrase) {
  ContentLock hold(*this);
  for (std::size_t i = 0; i < textBlocks_.size(); ++i) {
    if (textBlocks_[i].ContainsPhrase(phrase)) return static_cast<int>(i);
  }
  return static_cast<int>(textBlocks_.size());
}

void Page::InsertTextBlock(int index, const TextBlock& block) {
  if (!textBlocksBuilt_.load()) BuildTextBlocks();
  ContentLock hold(*this);
  const auto at = std::min(static_cast<std::size_t>(std::max(index, 0)), textBlocks_.size());
  textBlocks_.insert(textBlocks_.begin() + static_cast<std::ptrdiff_t>(at), block);
}

void Page::RemoveTextBlock(int index) {
  ContentLock hold(*this);
  if (index < 0 || static_cast<std::size_t>(index) >= textBlocks_.size()) return;
  textBlocks_.erase(textBlocks_.begin() + index);
}

}  // namespace Core
