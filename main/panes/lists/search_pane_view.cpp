/*
 * Runs a find-all over the active document and lists the hits in a tree, with one group row per
 * search. StartSearch makes the group and hands the pane to the document's caret as the receiver
 * of reports. The reports do no window work themselves: they post to the GUI thread, where Drain
 * turns queued hits into rows and FinishSearch stops the search and adds a summary. The group
 * being filled is current_ and its document is searched_; both are cleared when a search ends, and
 * late reports that find no current group are ignored.
 */
#include "main/panes/lists/search_pane_view.h"

#include <algorithm>

#include "core/text/caret.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/gui_thread.h"

namespace Panes {

namespace {

// Margin and gap are used directly in client coordinates, while the button size below is in dialog
// units and goes through MapDialogRect first.
constexpr int kMargin = 11;
constexpr int kGap = 8;
// The buttons' width in dialog units, as the template gives it.
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 18;

// These positions are only a start, since Layout moves the controls; their heights last, because
// Layout reads them back. The tree is not listed here: OnInitDialog embeds it.
Platform::Ui::DialogTemplate PaneTemplate() {
  using Platform::Ui::ControlKind;
  Platform::Ui::DialogTemplate layout;
  layout.width = 158;
  layout.height = 353;
  layout.controls = {
      {SearchPaneView::kEdit, ControlKind::Edit, L"", 7, 7, 143, 14},
      {SearchPaneView::kCaseSensitive, ControlKind::CheckBox, L"Case-Sensitive", 7, 24, 144, 16},
      {SearchPaneView::kNewSearch, ControlKind::PushButton, L"New Search", 7, 41, kButtonWidth, kButtonHeight},
      {SearchPaneView::kClearAll, ControlKind::PushButton, L"Clear All", 70, 41, kButtonWidth, kButtonHeight},
      {SearchPaneView::kResults, ControlKind::Static, L"Results:", 8, 62, 53, 8},
      {SearchPaneView::kProgress, ControlKind::ProgressBar, L"", 7, 68, 99, 14},
      {SearchPaneView::kStop, ControlKind::PushButton, L"\u25A0", 109, 67, 17, 16},
  };
  return layout;
}

int Height(const Math::RECT& rect) { return rect.bottom - rect.top; }
int Width(const Math::RECT& rect) { return rect.right - rect.left; }

}  // namespace

// With "the " before, "cat" as the match and " sat" after, the row text is "the {\b cat} sat".
std::wstring SearchPaneView::SearchResultTreeItem::GetText() const {
  if (!result_) return {};
  return result_->before + L"{\\b " + result_->match + L"}" + result_->after;
}

// The constructor alone leaves the store unattached and the tree not embedded; both are done here
// before the pane is handed out.
std::shared_ptr<SearchPaneView> SearchPaneView::Create(Services services, Platform::Ui::Window* parent) {
  std::shared_ptr<SearchPaneView> pane(new SearchPaneView(std::move(services), parent));
  pane->DefaultTreeController::Attach(&pane->store_, pane->tree_.get());
  pane->OnInitDialog();
  return pane;
}

SearchPaneView::SearchPaneView(Services services, Platform::Ui::Window* parent)
    : Dialogs::SkinDialog(PaneTemplate(), parent),
      services_(std::move(services)),
      tree_(std::make_unique<Controls::TreeView>()),
      alive_(std::make_shared<SearchPaneView*>(this)) {
  if (services_.connectLanguageChanged)
    language_ = services_.connectLanguageChanged([this] {
      SetTexts();
      UpdateDialogFont();
    });
}

SearchPaneView::~SearchPaneView() {
  alive_.reset();
  // The search thread reports to the pane: it ends first.
  if (searched_)
    if (Core::CCaret* caret = searched_->GetCaret()) caret->StopFindAll();
  // The language callback captures the bare pane pointer, so it must not outlive the pane.
  language_.disconnect();
}

std::wstring SearchPaneView::Text(const std::wstring& key) const { return services_.text ? services_.text(key) : key; }

void SearchPaneView::OnInitDialog() {
  Dialogs::SkinDialog::OnInitDialog();
  SetResizable();
  SetItemLimit(kEdit, kLimit);
  const Math::RECT treeRect = MapDialogRect({7, 86, 151, 346});
  EmbedWindow(kTree, tree_->GetWindow(), treeRect);
  tree_->SetCaptureMouse(false);
  // A hit's row marks its match in bold (SearchResultTreeItem::GetText): drawn, not shown as marks.
  tree_->markupText = true;
  SetItemPosition(kProgress, 0);
  SetTexts();
  UpdateDialogFont();
  Layout();
}

void SearchPaneView::SetTexts() {
  SetItemText(kResults, Text(L"IDS_RESULT"));
  SetItemText(kNewSearch, Text(L"IDS_NEW_SEARCH"));
  SetItemText(kClearAll, Text(L"IDS_CLEAR_ALL"));
  SetItemText(kCaseSensitive, Text(L"IDS_CASE_SENSITIVE"));
}

void SearchPaneView::OnSize(int, int) {
  if (HasItem(kEdit)) Layout();
}

// Places the controls from top to bottom and also sets which are enabled or shown. Both depend on
// whether a search runs, so StartSearch and EndSearch call it after changing that state.
void SearchPaneView::Layout() {
  const bool searching = IsSearching();
  const Math::RECT client = ClientRect();
  const int width = std::max(0, Width(client) - 2 * kMargin);
  int y = kMargin;
  const auto place = [&](int id, int x, int w) {
    const int h = Height(ItemRect(id));
    MoveItem(id, {x, y, x + w, y + h});
    return h;
  };
  y += place(kEdit, kMargin, width) + kGap;
  EnableItem(kEdit, !searching);
  y += place(kCaseSensitive, kMargin, width) + kGap;
  EnableItem(kCaseSensitive, !searching);
  // The two buttons share a narrow pane's width rather than run past its edge.
  const int natural = Width(MapDialogRect({0, 0, kButtonWidth, kButtonHeight}));
  // At a usable width of 200 each button gets at most (200 - 8) / 2 = 96, even if its natural
  // width is 105.
  const int button = std::min(natural, std::max(0, (width - kGap) / 2));
  place(kNewSearch, kMargin, button);
  const int buttons = place(kClearAll, kMargin + button + kGap, button);
  EnableItem(kNewSearch, !searching && !ItemText(kEdit).empty());
  EnableItem(kClearAll, !searching);
  y += buttons + kGap;
  ShowItem(kStop, searching);
  ShowItem(kProgress, searching);
  if (searching) {
    const Math::RECT stop = ItemRect(kStop);
    const int barWidth = std::max(0, width - kGap - Width(stop));
    MoveItem(kStop, {kMargin + barWidth + kGap, y, kMargin + barWidth + kGap + Width(stop), y + Height(stop)});
    const int barHeight = Height(ItemRect(kProgress));
    // Centres the bar on the stop button: with a button 26 high and a bar 22 high it starts 2
    // lower.
    const int barTop = y + Height(stop) / 2 - barHeight / 2;
    MoveItem(kProgress, {kMargin, barTop, kMargin + barWidth, barTop + barHeight});
    y += Height(stop) + kGap;
  }
  y += place(kResults, kMargin, width);
  // In a pane too short for the tree its height becomes 0 instead of negative.
  const int bottom = std::max(y, static_cast<int>(client.bottom) - kMargin);
  MoveItem(kTree, {kMargin, y, kMargin + width, bottom});
  tree_->Redraw();
}

bool SearchPaneView::OnCommand(int id) {
  switch (id) {
    case kNewSearch:
      if (!IsSearching() && !ItemText(kEdit).empty()) StartSearch();
      return true;
    case kClearAll: ClearAll(); return true;
    case kStop: FinishSearch(); return true;
    default: return Platform::Ui::Dialog::OnCommand(id);
  }
}

void SearchPaneView::OnEditChanged(int id) {
  if (id == kEdit) EnableItem(kNewSearch, !IsSearching() && !ItemText(kEdit).empty());
}

void SearchPaneView::StartSearch() {
  if (IsSearching() || !services_.activeTarget) return;
  const std::shared_ptr<SearchPaneTarget> target = services_.activeTarget();
  Core::CCaret* caret = target ? target->GetCaret() : nullptr;
  if (!caret) return;
  searchText_ = ItemText(kEdit);
  if (searchText_.empty()) return;
  std::wstring name = target->GetPathName();
  if (const auto slash = name.find_last_of(L"/\\"); slash != std::wstring::npos) name = name.substr(slash + 1);
  for (Node* row = store_.GetRoot()->GetFirstChild(); row; row = row->GetNext())
    if (row->GetValue()) row->GetValue()->Collapse();
  current_ = NodeTree::AppendChild(store_.GetRoot(),
                                   std::make_shared<DocumentTreeItem>(target, name + L" - \"" + searchText_ + L"\""));
  // The state of the new search is complete before StartFindAll, since reports may arrive as soon
  // as that runs.
  searched_ = target;
  pageCount_ = target->GetPageCount();
  highestPercent_ = 0;
  hits_ = 0;
  SetItemPosition(kProgress, 0);
  SetItemText(kProgress, L"");
  Layout();
  if (!caret->StartFindAll(searchText_, IsChecked(kCaseSensitive), this)) {
    // A find all of the document runs already (another pane's or command's).
    current_ = nullptr;
    searched_.reset();
    Layout();
  }
}

void SearchPaneView::Started() {
  // The posted call holds a weak token instead of the pane, which may be destroyed before the GUI
  // thread gets to it; the lock then yields null and nothing is touched.
  std::weak_ptr<SearchPaneView*> alive = alive_;
  Platform::Ui::GuiThread::Post([alive] {
    const auto pane = alive.lock();
    if (!pane || !(*pane)->services_.refresh) return;
    (*pane)->services_.refresh(CommandId::kPageNumber);
    (*pane)->services_.refresh(CommandId::kEditMode);
  });
}

void SearchPaneView::PageReached(int page) {
  std::weak_ptr<SearchPaneView*> alive = alive_;
  Platform::Ui::GuiThread::Post([alive, page] {
    const auto pane = alive.lock();
    if (!pane) return;
    SearchPaneView& self = **pane;
    if (!self.current_ || self.pageCount_ == 0) return;
    // Whole percents, shown only when they rise. With 300 pages, page 7 gives 2, page 8 gives 2
    // again and is skipped, and page 9 gives 3. The last page gives 100 and is not shown.
    const int percent = page * 100 / self.pageCount_;
    if (percent >= 100 || percent <= self.highestPercent_) return;
    self.highestPercent_ = percent;
    self.SetItemText(kProgress, self.Text(L"IDS_PAGE_") + std::to_wstring(page) + self.Text(L"IDS_OF") +
                                    std::to_wstring(self.pageCount_));
    self.SetItemPosition(kProgress, percent);
  });
}

// Only the first hit after a drain posts a new one; hits that follow before it runs just join the
// queue. A burst of hits thus costs one GUI call and one redraw.
void SearchPaneView::ResultFound(std::shared_ptr<Core::SearchResult> result) {
  bool post = false;
  {
    std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(result));
    post = !drainPosted_;
    drainPosted_ = true;
  }
  if (!post) return;
  std::weak_ptr<SearchPaneView*> alive = alive_;
  Platform::Ui::GuiThread::Post([alive] {
    if (const auto pane = alive.lock()) (*pane)->Drain(true);
  });
}

void SearchPaneView::Finished() {
  std::weak_ptr<SearchPaneView*> alive = alive_;
  Platform::Ui::GuiThread::Post([alive] {
    if (const auto pane = alive.lock()) (*pane)->FinishSearch();
  });
}

void SearchPaneView::Drain(bool redraw) {
  std::vector<std::shared_ptr<Core::SearchResult>> hits;
  {
    // The queue is emptied and the flag cleared under one lock. Were the flag cleared later, a hit
    // arriving in between would post no drain and stay in the queue.
    std::lock_guard lock(queueLock_);
    hits.swap(queue_);
    drainPosted_ = false;
  }
  // The hits have already left the queue here, so those of an ended or cleared search are dropped.
  if (!current_) return;
  for (auto& hit : hits) {
    if (current_->GetValue()) current_->GetValue()->Expand();
    NodeTree::AppendChild(current_, std::make_shared<SearchResultTreeItem>(std::move(hit)));
    ++hits_;
  }
  if (redraw) tree_->Redraw();
}

void SearchPaneView::EndSearch() {
  if (searched_)
    if (Core::CCaret* caret = searched_->GetCaret()) caret->StopFindAll();
  current_ = nullptr;
  searched_.reset();
  Layout();
  if (services_.refresh) services_.refresh(CommandId::kPageNumber);
}

// Reached from the stop button as well as from the end of the search, so a stopped search gets a
// summary of its hits so far. Whichever comes second finds current_ null and returns.
void SearchPaneView::FinishSearch() {
  if (!current_) return;
  Node* group = current_;
  // The thread ends first, so that nothing comes after the last drain.
  if (searched_)
    if (Core::CCaret* caret = searched_->GetCaret()) caret->StopFindAll();
  Drain(false);
  EndSearch();
  std::wstring summary;
  // Counts the rows made by Drain, so it is final only after the last drain above. A "not found"
  // text without the %1% mark gives an empty summary, as when no text service is set and the key
  // itself comes back.
  if (hits_ > 0) {
    summary = std::to_wstring(hits_) + L" " + Text(L"IDS_FIND_RESULT_TRUE");
  } else {
    summary = Text(L"IDS_FIND_RESULT_FALSE");
    const std::wstring quoted = L"\"" + searchText_ + L"\"";
    if (const auto at = summary.find(L"%1%"); at != std::wstring::npos)
      summary.replace(at, 3, quoted);
    else
      summary.clear();
  }
  // The count is known only at the end, so the summary row is added last and then moved ahead of
  // the hits.
  NodeTree::InsertFirst(group, NodeTree::AppendChild(group, std::make_shared<SearchInfoTreeItem>(summary)));
  tree_->Redraw();
  hits_ = 0;
  highestPercent_ = 0;
  pageCount_ = 0;
  if (services_.refresh) services_.refresh(CommandId::kEditMode);
}

void SearchPaneView::ClearAll() {
  // The view draws the hits still valid: cleared ones are drawn no more.
  for (Node* row = store_.GetRoot()->GetFirstChild(); row; row = row->GetNext())
    for (Node* hit = row->GetFirstChild(); hit; hit = hit->GetNext())
      if (const auto* item = dynamic_cast<const SearchResultTreeItem*>(hit->GetValue().get()))
        item->GetResult()->valid.store(false);
  while (Node* row = store_.GetRoot()->GetFirstChild()) delete row;
  current_ = nullptr;
  tree_->SetTopItem(nullptr);
  tree_->SelectItem(nullptr);
  tree_->Redraw();
  if (services_.redrawViews) services_.redrawViews();
}

void SearchPaneView::RemoveDocument(const SearchPaneTarget* target) {
  // Ends a running search on this document first, because current_ points to a row that is deleted
  // below.
  if (searched_ && searched_.get() == target) EndSearch();
  for (Node* row = store_.GetRoot()->GetFirstChild(); row;) {
    Node* next = row->GetNext();
    const auto* document = dynamic_cast<const DocumentTreeItem*>(row->GetValue().get());
    if (document && document->GetTarget().get() == target) {
      // The selection is dropped while the row still exists, if it is the row itself or lies under
      // it.
      if (tree_->GetSelectedItem() && row->Contains(NodeOf(tree_->GetSelectedItem()))) tree_->SelectItem(nullptr);
      delete row;
    }
    row = next;
  }
  tree_->SetTopItem(nullptr);
  tree_->Redraw();
}

void SearchPaneView::OnSelectionChanged(Controls::TreeItem) { Activate(); }

// A click on the row already selected changes no selection, so this lets it lead to its hit again.
void SearchPaneView::OnClick(Controls::TreeItem) { Activate(); }

void SearchPaneView::Activate() {
  Node* row = NodeOf(tree_->GetSelectedItem());
  if (!row) return;
  const auto* item = dynamic_cast<const TreeItem*>(row->GetValue().get());
  if (!item || item->GetKind() == TreeItem::kInfo) return;
  // A row directly under the root is the document's own; a hit finds its document through its
  // parent.
  Node* documentRow = row->GetParent() && row->GetParent() != store_.GetRoot() ? row->GetParent() : row;
  const auto* document = dynamic_cast<const DocumentTreeItem*>(documentRow->GetValue().get());
  const std::shared_ptr<SearchPaneTarget> target = document ? document->GetTarget() : nullptr;
  if (!target) return;
  if (!target->IsActive()) target->Activate();
  if (const auto* hit = dynamic_cast<const SearchResultTreeItem*>(item)) {
    const std::shared_ptr<Core::SearchResult>& result = hit->GetResult();
    if (!result || !result->IsValid()) {
      if (services_.message) services_.message(Text(L"IDS_INVALID_SEARCH_RESULTS"));
      return;
    }
    target->ShowSearchResult(result);
  }
  tree_->GetWindow().SetFocus();
}

}  // namespace Panes
