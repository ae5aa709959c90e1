#pragma once
// The header/footer manager of one open document: owns its items, keeps the active (selected) and
// hovered item, draws, hit-tests and writes the items for the pages, runs header/footer edits as
// undoable actions, and owns the recogniser of stored items and the extractor of repeated content.
//
// Threads: render workers draw from a snapshot of the items list (taken under a short lock), so
// an item removed meanwhile stays alive until they are done with it. Recognition runs on the
// thread that loaded a page, under the recursive recognition lock, which is never taken under a
// page's load lock (or on one that finds the page loaded before that thread told this manager).
// Active and hovered items belong to the GUI thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "core/page/headers_footers/colontitle_extractor.h"
#include "core/page/headers_footers/colontitle_recognizer.h"
#include "core/page/page/page_colontitles.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class Colontitle;
class Document;
class MultipleAction;
class RollableAction;

class CoreColontitleMng : public IPageColontitles {
 public:
  explicit CoreColontitleMng(Document& document);
  ~CoreColontitleMng() override;
  CoreColontitleMng(const CoreColontitleMng&) = delete;
  CoreColontitleMng& operator=(const CoreColontitleMng&) = delete;

  // The service that gives each document its own manager, finding and taking selected text, and
  // building the text blocks of recognised items, with `text` (without it, only images are taken
  // from pages and recognised items get no blocks).
  static std::function<std::shared_ptr<IDocumentColontitles>(Document&)> Factory(
      std::shared_ptr<ColontitleTextServices> text = nullptr);
  // The manager of a document; null when it has none or another kind.
  static CoreColontitleMng* Of(Document& document);

  Document& GetDocument() const { return document_; }

  // --- Items ---
  bool IsEmpty() const;
  std::vector<std::shared_ptr<Colontitle>> GetItems() const;
  // Before the item at `position`; at the end when the position is at or past the count.
  void InsertItem(std::shared_ptr<Colontitle> item, std::size_t position);
  void AppendItems(const std::vector<std::shared_ptr<Colontitle>>& items);
  // Every entry equal to the item; answers the item (null when it was not in the list).
  std::shared_ptr<Colontitle> RemoveItem(const Colontitle* item);
  // Makes an item with a new page of its own (text object only).
  std::shared_ptr<Colontitle> CreateItem(std::int32_t kind);

  // --- Lookup and selection ---
  std::shared_ptr<Colontitle> FindColontitle(const void* elementOrPhrase) const;
  void SelectColontitleOf(const void* elementOrPhrase);
  Page* GetColontitlePageOf(const void* elementOrPhrase) const;
  std::vector<Page*> GetColontitlePages() const;
  // The last item whose content is under the device point, else the last whose frame is.
  std::shared_ptr<Colontitle> HitTestColontitle(const Math::Point& devicePoint, const Math::Matrix& pageToDevice,
                                                std::int32_t pageKind) const;
  // Page index -1 clears active and hovered and answers true; otherwise whether the item changed.
  bool SetActiveAt(const Math::Point& devicePoint, int pageIndex, const Math::Matrix& pageToDevice);
  bool SetHoveredAt(const Math::Point& devicePoint, int pageIndex, const Math::Matrix& pageToDevice);
  void ClearSelection();
  // The frame of the active item, else of the hovered one, on the page of the index (GUI thread).
  void DrawFrame(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, int pageIndex);
  Colontitle* GetActive() const { return active_; }
  Colontitle* GetHovered() const { return hovered_; }

  // --- Services for pages ---
  void OnPageLoaded(Page& page) override;
  void WriteToPageContent(Page& page, OutputBuffer& out) override;
  void Draw(Page& page, const DrawContext& context, const bool& cancel) override;
  void DrawHighlights(Page& page, const DrawContext& context) override;
  bool HitTest(Page& page, const Math::Point& point, PageElement** hit) override;
  // 3 for an even index, 2 for an odd one or a page not in the list.
  std::int32_t PageKindOf(const Page& page) const;

  // --- What the document asks ---
  void SetRecogniseOnLoad(bool recognise) override { recognise_.store(recognise); }
  void SetStripKnownOnLoad(bool strip) override { strip_.store(strip); }
  bool GetRecogniseOnLoad() const { return recognise_.load(); }
  void PrepareForSave() override;
  void Clear() override;
  void FinishSave(bool written) override;

  // --- Invalidation ---
  void InvalidateAll();
  // The pages of the item's set (every page when `allPages` or there is no item): rendered anew
  // and written by the next save; pages not loaded are queued for loading.
  void InvalidateColontitlePages(const Colontitle* item, bool allPages);
  void InvalidatePagesOf(const void* elementOrPhrase, bool allPages);
  // An item one of whose pages is modified has all of its pages modified, so that every page of
  // its set is written with it.
  void MarkColontitlePagesModified();

  // --- Undoable edits ---
  // Without items answers false and leaves the action with the caller. Otherwise the action,
  // wrapped so that every page is redrawn, goes onto the history and is applied (or, when the
  // caller has applied it, the pages are only refreshed).
  bool ExecuteAction(std::unique_ptr<RollableAction>& action, bool apply);
  bool AddWrappedAction(std::unique_ptr<RollableAction>& action, MultipleAction& compound, bool apply);
  // For the item holding the element; false (the action stays with the caller) when none does.
  bool ExecuteActionFor(const void* elementOrPhrase, std::unique_ptr<RollableAction>& action, bool apply);
  void DeleteImage(PageElement* element);
  // Applied, neither wrapped nor recorded; null when no item holds the element.
  std::unique_ptr<RollableAction> CreateDeleteImageAction(PageElement* element);
  bool MoveImage(PageElement* element, bool forward);
  bool CanMoveImage(PageElement* element, bool forward) const;
  // The page the view shows after undoing a header/footer step with a negative page code.
  static int ChoosePageForUndoCode(const std::vector<int>& visiblePages, int code);

  // Called when an item's text was made anew (recognised), to rebuild its editable text blocks;
  // the text services the manager was made with install it, and without it nothing happens.
  void SetTextBlocksHook(std::function<void(Colontitle&)> hook) { textBlocksHook_ = std::move(hook); }
  void RebuildTextBlocks(Colontitle& item) const {
    if (textBlocksHook_) textBlocksHook_(item);
  }

  ColontitleRecognizer& GetRecognizer() { return recognizer_; }
  ColontitleExtractor& GetExtractor() { return extractor_; }

 private:
  Page* PageAt(int index) const;
  void RefreshPage(int index) const;

  Document& document_;
  mutable std::mutex itemsLock_;
  std::vector<std::shared_ptr<Colontitle>> items_;
  std::atomic<bool> recognise_{true};
  std::atomic<bool> strip_{false};
  Colontitle* active_ = nullptr;
  Colontitle* hovered_ = nullptr;
  ColontitleExtractor extractor_;
  ColontitleRecognizer recognizer_;
  std::recursive_mutex recognitionLock_;
  std::function<void(Colontitle&)> textBlocksHook_;
};

}  // namespace Core
