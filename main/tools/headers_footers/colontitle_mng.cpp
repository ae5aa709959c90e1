#include "main/tools/headers_footers/colontitle_mng.h"

#include <algorithm>

#include "core/document/document/document.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Tools {

namespace {

using ChangeEvent = ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>;
using PropertyEvent = ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>;

}  // namespace

ColontitleMng::ColontitleMng(Core::CoreColontitleMng& manager, int startPage, std::vector<Core::PageElement*> marked,
                             std::vector<std::shared_ptr<Core::ColontitleTextRange>> ranges)
    : manager_(manager), startPage_(startPage), marked_(std::move(marked)), ranges_(std::move(ranges)) {}

void ColontitleMng::Post(float progress) {
  reached_ = std::min(progress, 100.0f);
  progress_.store(static_cast<int>(reached_));
  ProgressModel::Fire(ChangeEvent(this));
}

bool ColontitleMng::ScanPages(int first) {
  Core::ColontitleExtractor& extractor = manager_.GetExtractor();
  const int count = manager_.GetDocument().GetPageCount();
  for (int index = first; index < count; index += 2) {
    if (cancelled_.load()) return false;
    const bool found = extractor.MatchPage(index);
    Post(reached_ + step_);
    if (!found) return false;
  }
  return true;
}

int ColontitleMng::Scan() {
  Core::ColontitleExtractor& extractor = manager_.GetExtractor();
  extractor.Reset();
  const int count = manager_.GetDocument().GetPageCount();
  step_ = count > 0 ? 50.0f / static_cast<float>(count) : 0;
  reached_ = 0;
  const int own = startPage_ % 2;
  if (startPage_ < 0 || startPage_ >= count || (marked_.empty() && ranges_.empty())) {
    result_.store(kNotFound);
  } else {
    extractor.SetSelection(startPage_, marked_, ranges_);
    if (!ScanPages(own)) {
      result_.store(kNotFound);
    } else if (ScanPages(1 - own)) {
      result_.store(kAllPages);
    } else {
      result_.store(own == 1 ? kEvenPages : kOddPages);
    }
    // A stop during the other parity's scan decides nothing either.
    if (cancelled_.load()) result_.store(kNotFound);
  }
  if (result_.load() == kNotFound) {
    extractor.Reset();
    Post(100);
  } else {
    Post(50);
  }
  // The search is what a progress dialog waits for.
  Finish();
  return result_.load();
}

std::shared_ptr<Core::Colontitle> ColontitleMng::Commit() {
  Core::ColontitleExtractor& extractor = manager_.GetExtractor();
  const int kind = result_.load();
  if (kind == kNotFound || committed_) return nullptr;
  committed_ = true;
  // Result codes and item kinds agree: 1 every page, 2 odd indices, 3 even ones.
  manager_.ClearSelection();
  const auto before = manager_.GetItems();
  extractor.Begin(kind, manager_);
  const int count = manager_.GetDocument().GetPageCount();
  const float step = count > 0 ? (kind == kAllPages ? 50.0f : 100.0f) / static_cast<float>(count) : 0;
  while (extractor.ProcessNextPage()) Post(reached_ + step);
  extractor.Finish(manager_);
  std::shared_ptr<Core::Colontitle> item;
  for (const auto& made : manager_.GetItems())
    if (std::find(before.begin(), before.end(), made) == before.end()) item = made;
  Post(100);
  return item;
}

void ColontitleMng::Finish() {
  done_.store(true);
  Future::Fire(PropertyEvent(this, PropertyDone));
}

bool ColontitleMng::Cancel() {
  if (cancelled_.load() || done_.load()) return false;
  cancelled_.store(true);
  Future::Fire(PropertyEvent(this, PropertyCancelled));
  return true;
}

std::wstring ColontitleMng::ResultText(int code) {
  switch (code) {
    case kNotFound:
      return Dialogs::DialogText(L"ID_COLONTITLE_STR_NOT_FIND",
                                 L"The selected objects are not found on the other pages.");
    case kEvenPages:
      return Dialogs::DialogText(L"ID_COLONTITLE_STR_EVEN", L"The header/footer is created for even pages only.");
    case kOddPages:
      return Dialogs::DialogText(L"ID_COLONTITLE_STR_ODD", L"The header/footer is created for odd pages only.");
    default: return {};
  }
}

}  // namespace Tools
