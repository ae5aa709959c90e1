#pragma once
// Turns content that repeats on the pages (a logo, a running title) into one header/footer item.
// The user selects elements on one page; the extractor checks that alike elements stand on every
// page of that page's parity, and on every page of the other parity, and then, as one undoable
// step, moves the selection page's elements into a new item and deletes the alike elements from
// the other pages of the item's set.
//
// Threads: Match only reads pages (under their content locks) and may run on a worker; Apply
// changes pages and the history and runs on the GUI thread. Apply checks again that each
// matched element is still in its page, since the GUI may have changed the page meanwhile.
// Selected text is found and taken through the text layer's services (the manager's): each
// range becomes whole text blocks, moved into the item on the selection page and removed on the
// others. The undo step detaches the document's caret before and after the pages change.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/page/headers_footers/colontitle_text_services.h"

namespace Core {

class Colontitle;
class CoreColontitleMng;
class Document;
class Page;
class PageElement;
class PageElementSequence;

class ColontitleExtractor {
 public:
  explicit ColontitleExtractor(Document& document) : document_(document) {}
  ~ColontitleExtractor();

  // --- The whole conversion ---
  // On any thread: the kind of item the selection makes (1 every page, 2 or 3 its parity), 0 when
  // a page of the selection's parity lacks it. Nothing changes; the matches are kept for Apply.
  std::int32_t Match(int selectionIndex, const std::vector<PageElement*>& selected,
                     const std::vector<std::shared_ptr<ColontitleTextRange>>& ranges = {});
  // On the GUI thread, after Match gave `kind`: makes the item and records one undo step.
  // Answers the item; null when nothing was matched.
  std::shared_ptr<Colontitle> Apply(CoreColontitleMng& manager, std::int32_t kind);

  // --- Its steps ---
  void SetSelection(int selectionIndex, std::vector<PageElement*> selected,
                    std::vector<std::shared_ptr<ColontitleTextRange>> ranges = {});
  // How selected text is found and taken; without it a selection with text matches no page.
  void SetTextServices(std::shared_ptr<ColontitleTextServices> services) { text_ = std::move(services); }
  // Finds every selected element and range, alike, on the page and records where; false when one
  // is missing.
  bool MatchPage(int pageIndex);
  void Begin(std::int32_t kind, CoreColontitleMng& manager);
  // Applies the record at the cursor; false when no record is left.
  bool ProcessNextPage();
  void Finish(CoreColontitleMng& manager);
  void Reset();

 private:
  void AddApplied(std::unique_ptr<RollableAction> action);

  struct PageMatch {
    Page* page = nullptr;
    int pageIndex = -1;
    std::vector<PageElement*> found;
    // Last in the text first: taking one leaves the block indices of those before it as found.
    std::vector<std::shared_ptr<ColontitleTextRange>> ranges;
  };

  Document& document_;
  std::shared_ptr<Colontitle> item_;
  std::unique_ptr<MultipleAction> step_;
  int selectionIndex_ = -1;
  std::vector<PageMatch> matches_;
  std::size_t cursor_ = 0;
  std::vector<PageElement*> selected_;
  std::vector<std::shared_ptr<ColontitleTextRange>> selectedRanges_;
  std::shared_ptr<ColontitleTextServices> text_;
};

}  // namespace Core
