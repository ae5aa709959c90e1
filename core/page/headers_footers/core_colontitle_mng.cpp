#include "core/page/headers_footers/core_colontitle_mng.h"

#include <algorithm>
#include <utility>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/colontitle_image_actions.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/page/page_support.h"

namespace Core {

namespace {

// The recognition lock with its place in the page lock order recorded (never under a page lock).
class RecognitionHold {
 public:
  RecognitionHold(std::recursive_mutex& lock, const void* owner)
      : order_(PageLockOrder::Lock::Recognition, owner), hold_(lock) {}

 private:
  PageLockOrder::Scope order_;
  std::lock_guard<std::recursive_mutex> hold_;
};

}  // namespace

CoreColontitleMng::CoreColontitleMng(Document& document)
    : document_(document), extractor_(document), recognizer_(document) {}

CoreColontitleMng::~CoreColontitleMng() {
  std::lock_guard<std::mutex> hold(itemsLock_);
  items_.clear();
}

std::function<std::shared_ptr<IDocumentColontitles>(Document&)> CoreColontitleMng::Factory(
    std::shared_ptr<ColontitleTextServices> text) {
  return [text](Document& document) {
    auto manager = std::make_shared<CoreColontitleMng>(document);
    manager->GetExtractor().SetTextServices(text);
    if (text) manager->SetTextBlocksHook([text](Colontitle& item) { text->RebuildTextBlocks(item); });
    return manager;
  };
}

CoreColontitleMng* CoreColontitleMng::Of(Document& document) {
  return dynamic_cast<CoreColontitleMng*>(document.GetColontitleManager());
}

bool CoreColontitleMng::IsEmpty() const {
  std::lock_guard<std::mutex> hold(itemsLock_);
  return items_.empty();
}

std::vector<std::shared_ptr<Colontitle>> CoreColontitleMng::GetItems() const {
  std::lock_guard<std::mutex> hold(itemsLock_);
  return items_;
}

void CoreColontitleMng::InsertItem(std::shared_ptr<Colontitle> item, std::size_t position) {
  std::lock_guard<std::mutex> hold(itemsLock_);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(position, items_.size())), std::move(item));
}

void CoreColontitleMng::AppendItems(const std::vector<std::shared_ptr<Colontitle>>& items) {
  std::lock_guard<std::mutex> hold(itemsLock_);
  items_.insert(items_.end(), items.begin(), items.end());
}

std::shared_ptr<Colontitle> CoreColontitleMng::RemoveItem(const Colontitle* item) {
  std::shared_ptr<Colontitle> removed;
  std::lock_guard<std::mutex> hold(itemsLock_);
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->get() == item) {
      removed = std::move(*it);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

std::shared_ptr<Colontitle> CoreColontitleMng::CreateItem(std::int32_t kind) {
  // The item's text is edited in blocks built as the document's pages build theirs.
  PageSupport support;
  if (auto* first = document_.GetPageCount() > 0 ? dynamic_cast<Page*>(document_.GetPage(0)) : nullptr) {
    support.buildTextBlocks = first->GetSupport().buildTextBlocks;
    support.buildMergedTextBlock = first->GetSupport().buildMergedTextBlock;
  }
  return std::make_shared<Colontitle>(kind, std::make_unique<Page>(nullptr, document_, std::move(support)));
}

std::shared_ptr<Colontitle> CoreColontitleMng::FindColontitle(const void* elementOrPhrase) const {
  for (const auto& item : GetItems()) {
    if (item->Contains(elementOrPhrase)) return item;
  }
  return nullptr;
}

void CoreColontitleMng::SelectColontitleOf(const void* elementOrPhrase) {
  if (auto item = FindColontitle(elementOrPhrase)) active_ = item.get();
}

Page* CoreColontitleMng::GetColontitlePageOf(const void* elementOrPhrase) const {
  const auto item = FindColontitle(elementOrPhrase);
  return item ? &item->GetColontitlePage() : nullptr;
}

std::vector<Page*> CoreColontitleMng::GetColontitlePages() const {
  std::vector<Page*> pages;
  for (const auto& item : GetItems()) pages.push_back(&item->GetColontitlePage());
  return pages;
}

std::shared_ptr<Colontitle> CoreColontitleMng::HitTestColontitle(const Math::Point& devicePoint,
                                                                 const Math::Matrix& pageToDevice,
                                                                 std::int32_t pageKind) const {
  const auto items = GetItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->HitTestAt(devicePoint, pageToDevice, pageKind)) return *it;
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->HitTestFrame(devicePoint, pageToDevice, pageKind)) return *it;
  }
  return nullptr;
}

bool CoreColontitleMng::SetActiveAt(const Math::Point& devicePoint, int pageIndex, const Math::Matrix& pageToDevice) {
  if (pageIndex == -1) {
    ClearSelection();
    return true;
  }
  Colontitle* hit = HitTestColontitle(devicePoint, pageToDevice, Colontitle::PageKindOf(pageIndex)).get();
  const bool changed = hit != active_;
  active_ = hit;
  return changed;
}

bool CoreColontitleMng::SetHoveredAt(const Math::Point& devicePoint, int pageIndex, const Math::Matrix& pageToDevice) {
  if (pageIndex == -1) {
    hovered_ = nullptr;
    return true;
  }
  Colontitle* hit = HitTestColontitle(devicePoint, pageToDevice, Colontitle::PageKindOf(pageIndex)).get();
  const bool changed = hit != hovered_;
  hovered_ = hit;
  return changed;
}

void CoreColontitleMng::ClearSelection() {
  active_ = nullptr;
  hovered_ = nullptr;
}

void CoreColontitleMng::DrawFrame(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, int pageIndex) {
  Colontitle* item = active_ ? active_ : hovered_;
  // Only an item still in the list: one undone meanwhile is not framed.
  for (const auto& listed : GetItems()) {
    if (listed.get() == item) item->DrawFrame(target, pageToDevice, Colontitle::PageKindOf(pageIndex));
  }
}

std::int32_t CoreColontitleMng::PageKindOf(const Page& page) const {
  return Colontitle::PageKindOf(document_.GetPageIndex(&page));
}

void CoreColontitleMng::OnPageLoaded(Page& page) {
  try {
    // What to do is read under the lock: a save switches it there (see PrepareForSave). The load
    // is taken under it too, so another thread that finds it taken waits here until it is heard.
    RecognitionHold hold(recognitionLock_, this);
    // A pass under way on this thread compares the page itself; the load is left to the thread
    // that loaded the page (which waits for this lock) or to the next that loads it.
    if (recognizer_.IsBusy() || !page.TakeLoadNotice()) return;
    if (recognise_.load()) recognizer_.OnPageLoaded(page, *this);
    if (strip_.load()) recognizer_.StripKnownArtifacts(page, *this);
  } catch (...) {
    // A page whose stored items cannot be recognised shows them as its own content.
    LogCaught("core/page", "the headers and footers of a loaded page were not recognised");
  }
}

void CoreColontitleMng::WriteToPageContent(Page& page, OutputBuffer& out) {
  const std::int32_t kind = PageKindOf(page);
  GraphicsStateStack written;
  for (const auto& item : GetItems())
    item->WriteToContent(out, page.GetRepository(), written, &document_.GetPDFFile(), kind);
  written.WriteEnd(out);
}

void CoreColontitleMng::Draw(Page& page, const DrawContext& context, const bool& cancel) {
  const std::int32_t kind = PageKindOf(page);
  // A snapshot: an item removed meanwhile lives until it is drawn.
  for (const auto& item : GetItems()) {
    if (cancel) return;
    item->Draw(context, cancel, kind);
  }
}

void CoreColontitleMng::DrawHighlights(Page& page, const DrawContext& context) {
  const std::shared_ptr<Graphics::RenderTarget>& target = context.GetTarget();
  if (!target) return;
  const std::int32_t kind = PageKindOf(page);
  for (const auto& item : GetItems()) item->DrawHighlight(*target, kind);
}

bool CoreColontitleMng::HitTest(Page& page, const Math::Point& point, PageElement** hit) {
  const std::int32_t kind = PageKindOf(page);
  const auto items = GetItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->HitTest(point, hit, kind)) return true;
  }
  return false;
}

void CoreColontitleMng::PrepareForSave() {
  // Under the recognition lock: a recognition under way on another thread adds its items first,
  // and none starts until the save is finished. An item added after the forms are built would be
  // written nowhere, while its artifacts are gone from the pages recognised. The file's access is
  // opened first: the forms are built under their pages' content locks, which a save holding the
  // document takes too.
  PDFFile& file = document_.GetPDFFile();
  PageLockOrder::Scope accessOrder(PageLockOrder::Lock::FileAccess, &file);
  PDFFile::AccessGuard access(file);
  RecognitionHold hold(recognitionLock_, this);
  recognise_.store(false);
  strip_.store(true);
  MarkColontitlePagesModified();
  for (const auto& item : GetItems()) item->BuildForm(document_.GetRepository());
}

void CoreColontitleMng::Clear() {
  RecognitionHold recognition(recognitionLock_, this);
  std::vector<std::shared_ptr<Colontitle>> items;
  {
    std::lock_guard<std::mutex> hold(itemsLock_);
    items.swap(items_);
  }
  for (const auto& item : items) item->ReleaseForm();
  ClearSelection();
}

void CoreColontitleMng::FinishSave(bool written) {
  std::vector<Page*> loaded;
  {
    // One step for the loads of other threads: no recognition sees the items dropped while a
    // page it compares with is still loaded without their artifacts (it would miss them, or split
    // one between the parities).
    RecognitionHold hold(recognitionLock_, this);
    if (written) {
      // Without items no page lost anything to them, and a page without header artifacts has
      // nothing to recognise: reading it again would give the content it holds (a job that
      // stamped every page would parse them all twice).
      const bool hadItems = !GetItems().empty();
      Clear();
      // All of them go first: a pass compares a page with the others as they are stored, and a
      // page still loaded would show its content without the items.
      for (int index = 0; index < document_.GetPageCount(); ++index) {
        Page* page = PageAt(index);
        if (!page || !page->IsLoaded() || page->IsModified()) continue;
        if (!hadItems && ColontitleRecognizer::FindPaginationArtifacts(*page).empty()) continue;
        // The annotations stay as they are.
        page->Unload(false);
        loaded.push_back(page);
      }
    }
    recognise_.store(true);
    strip_.store(false);
  }
  for (Page* page : loaded) {
    try {
      page->Load();
    } catch (...) {
      // Loaded again when it is next shown.
      LogCaught("core/page", "a page did not load again after its headers and footers were reloaded");
    }
    page->Invalidate();
  }
}

Page* CoreColontitleMng::PageAt(int index) const { return dynamic_cast<Page*>(document_.GetPage(index)); }

void CoreColontitleMng::RefreshPage(int index) const {
  if (Page* page = PageAt(index)) {
    page->RequestLoad();
    page->Invalidate();
    page->SetModified(true);
  }
}

void CoreColontitleMng::InvalidateAll() {
  for (int index = 0; index < document_.GetPageCount(); ++index) RefreshPage(index);
}

void CoreColontitleMng::InvalidateColontitlePages(const Colontitle* item, bool allPages) {
  if (allPages || !item) {
    InvalidateAll();
    return;
  }
  const int start = item->GetKind() == EvenPages ? 1 : 0;
  const int step = item->GetKind() == AllPages ? 1 : 2;
  for (int index = start; index < document_.GetPageCount(); index += step) RefreshPage(index);
}

void CoreColontitleMng::InvalidatePagesOf(const void* elementOrPhrase, bool allPages) {
  if (const auto item = FindColontitle(elementOrPhrase)) InvalidateColontitlePages(item.get(), allPages);
}

void CoreColontitleMng::MarkColontitlePagesModified() {
  for (const auto& item : GetItems()) {
    bool any = false;
    for (int index = 0; index < document_.GetPageCount() && !any; ++index) {
      if (!item->AppliesToPage(index)) continue;
      if (Page* page = PageAt(index); page && page->IsModified()) any = true;
    }
    if (!any) continue;
    for (int index = 0; index < document_.GetPageCount(); ++index) {
      if (!item->AppliesToPage(index)) continue;
      if (Page* page = PageAt(index)) page->SetModified(true);
    }
  }
}

bool CoreColontitleMng::ExecuteAction(std::unique_ptr<RollableAction>& action, bool apply) {
  if (IsEmpty() || !action) return false;
  auto wrapper = std::make_unique<ColontitleActionWrapper>(std::move(action), *this, nullptr);
  ColontitleActionWrapper& pushed = *wrapper;
  document_.GetActionHistory().Push(std::move(wrapper));
  if (apply)
    pushed.Apply(&document_);
  else
    InvalidateAll();
  return true;
}

bool CoreColontitleMng::AddWrappedAction(std::unique_ptr<RollableAction>& action, MultipleAction& compound,
                                         bool apply) {
  if (IsEmpty() || !action) return false;
  auto wrapper = std::make_unique<ColontitleActionWrapper>(std::move(action), *this, nullptr);
  ColontitleActionWrapper& added = *wrapper;
  compound.Add(std::move(wrapper));
  if (apply) added.Apply(&document_);
  return true;
}

bool CoreColontitleMng::ExecuteActionFor(const void* elementOrPhrase, std::unique_ptr<RollableAction>& action,
                                         bool apply) {
  const auto item = FindColontitle(elementOrPhrase);
  if (!item || !action) return false;
  auto wrapper = std::make_unique<ColontitleActionWrapper>(std::move(action), *this, item);
  ColontitleActionWrapper& pushed = *wrapper;
  document_.GetActionHistory().Push(std::move(wrapper));
  if (apply)
    pushed.Apply(&document_);
  else
    InvalidatePagesOf(elementOrPhrase, false);
  return true;
}

void CoreColontitleMng::DeleteImage(PageElement* element) {
  const auto item = FindColontitle(element);
  if (!item) return;
  auto wrapper = std::make_unique<ColontitleActionWrapper>(
      std::make_unique<ColontitleDelImageAction>(item, *element, item->IndexOfImage(element)), *this, item);
  ColontitleActionWrapper& pushed = *wrapper;
  document_.GetActionHistory().Push(std::move(wrapper));
  pushed.Apply(&document_);
}

std::unique_ptr<RollableAction> CoreColontitleMng::CreateDeleteImageAction(PageElement* element) {
  const auto item = FindColontitle(element);
  if (!item) return nullptr;
  auto action = std::make_unique<ColontitleDelImageAction>(item, *element, item->IndexOfImage(element));
  action->Apply(&document_);
  return action;
}

bool CoreColontitleMng::MoveImage(PageElement* element, bool forward) {
  const auto item = FindColontitle(element);
  if (!item) return false;
  std::unique_ptr<RollableAction> action = std::make_unique<ColontitleMoveImageAction>(item, *element, forward);
  return ExecuteAction(action, true);
}

bool CoreColontitleMng::CanMoveImage(PageElement* element, bool forward) const {
  const auto item = FindColontitle(element);
  if (!item) return true;
  const int position = item->IndexOfImage(element);
  if (!forward) return position != 0;
  return position + 1 != item->GetImageCount();
}

int CoreColontitleMng::ChoosePageForUndoCode(const std::vector<int>& visiblePages, int code) {
  if (visiblePages.empty()) return 0;
  for (int page : visiblePages) {
    if (code == ActionLocation::kEveryPage) return page;
    if (code == ActionLocation::kOddPages && page % 2 == 1) return page;
    if (code == ActionLocation::kEvenPages && page % 2 == 0) return page;
  }
  const int first = visiblePages.front();
  return first < 1 ? first + 1 : first;
}

}  // namespace Core
