#include "main/convert/document_statistics.h"

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "main/convert/preprocessing/classify/document_analyzer.h"

namespace Converter::DocumentAnalyzer {

void DocumentStatistics::AddPage(int index, std::shared_ptr<PageStatistics> statistics) {
  std::lock_guard lock(mutex_);
  if (pages_.count(index) != 0) return;
  if (statistics && statistics->contentKind > contentKind) contentKind = statistics->contentKind;
  pages_.emplace(index, std::move(statistics));
}

bool DocumentStatistics::HasPage(int index) const {
  std::lock_guard lock(mutex_);
  return pages_.count(index) != 0;
}

std::shared_ptr<PageStatistics> DocumentStatistics::GetPageStatistics(int index) {
  std::lock_guard lock(mutex_);
  const auto found = pages_.find(index);
  if (found == pages_.end()) return nullptr;
  if (found->second || document_ == nullptr) return found->second;
  if (index >= 0 && index < document_->GetPageCount()) {
    if (auto* page = dynamic_cast<Core::Page*>(document_->GetPage(index))) {
      // The conversion asking holds the page loaded: it stays so.
      page->EnsureLoaded();
      found->second = ComputePageStatistics(*document_, *page, index);
    }
  }
  return found->second;
}

}  // namespace Converter::DocumentAnalyzer
