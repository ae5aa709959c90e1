#pragma once
// The search pane (one for the program): every match of a text in the active document, listed
// in a tree with one group per search, the summary first, then each hit as the text around it
// with the match in bold. The caret's find-all thread reports to the pane; hits are queued under
// a lock and added to the tree on the GUI thread. Choosing a hit activates its document's window
// and selects the match there; a hit made void by an edit says so instead. GUI thread, except
// the ISearchAll calls.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text/search_result.h"
#include "main/command/command_ids.h"
#include "main/controls/trees/default_tree_controller.h"
#include "main/controls/trees/tree_view.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class CCaret;
}

// A document view as the search pane sees it.
namespace Panes {

class SearchPaneTarget {
 public:
  virtual ~SearchPaneTarget() = default;
  // The caret of the loaded document; null while it is not loaded.
  virtual Core::CCaret* GetCaret() = 0;
  virtual std::wstring GetPathName() = 0;
  virtual int GetPageCount() = 0;
  virtual bool IsActive() = 0;
  // Makes the document's window the active one.
  virtual void Activate() = 0;
  // Selects the hit in the view: the hand tool becomes the select-text tool, the view goes to the
  // match, the edit tool frames its text block.
  virtual void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) = 0;
};

class SearchPaneView : public Dialogs::SkinDialog, public Core::ISearchAll, public Controls::DefaultTreeController {
 public:
  static constexpr int kTemplateId = 4400;
  static constexpr int kTree = 4401, kNewSearch = 4402, kEdit = 4403, kClearAll = 4405, kStop = 4407, kProgress = 4408,
                       kResults = 4410, kCaseSensitive = 4411;
  static constexpr int kLimit = 128;

  struct Services {
    // The active document view; null without one.
    std::function<std::shared_ptr<SearchPaneTarget>()> activeTarget;
    std::function<std::wstring(const std::wstring& key)> text;
    std::function<void(int command)> refresh;
    // Redraws the document views: the hits they draw may have gone.
    std::function<void()> redrawViews;
    // The invalid-results message over the main window.
    std::function<void(const std::wstring& text)> message;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
  };

  // Rows of the results tree.
  class TreeItem : public Controls::TreeNodeData {
   public:
    enum Kind { kDocument = 0, kResult = 1, kInfo = 2 };
    virtual Kind GetKind() const = 0;
    const Graphics::SmartBitmap* GetImage() const override { return nullptr; }
  };
  class DocumentTreeItem : public TreeItem {
   public:
    DocumentTreeItem(std::shared_ptr<SearchPaneTarget> target, std::wstring text)
        : target_(std::move(target)), text_(std::move(text)) {}
    Kind GetKind() const override { return kDocument; }
    std::wstring GetText() const override { return text_; }
    const std::shared_ptr<SearchPaneTarget>& GetTarget() const { return target_; }

   private:
    std::shared_ptr<SearchPaneTarget> target_;
    std::wstring text_;
  };
  class SearchResultTreeItem : public TreeItem {
   public:
    explicit SearchResultTreeItem(std::shared_ptr<Core::SearchResult> result) : result_(std::move(result)) {}
    Kind GetKind() const override { return kResult; }
    // The texts come escaped from the caret: only the markers around the match are markup.
    std::wstring GetText() const override;
    const std::shared_ptr<Core::SearchResult>& GetResult() const { return result_; }

   private:
    std::shared_ptr<Core::SearchResult> result_;
  };
  class SearchInfoTreeItem : public TreeItem {
   public:
    explicit SearchInfoTreeItem(std::wstring text) : text_(std::move(text)) {}
    Kind GetKind() const override { return kInfo; }
    std::wstring GetText() const override { return text_; }

   private:
    std::wstring text_;
  };

  // Made through Create: the tree's controller lives in a shared pointer.
  static std::shared_ptr<SearchPaneView> Create(Services services, Platform::Ui::Window* parent = nullptr);
  ~SearchPaneView() override;

  Controls::TreeView& GetTree() { return *tree_; }
  NodeTree& GetStore() { return store_; }
  bool IsSearching() const { return current_ != nullptr; }

  // New Search with the edit's text: over the active view's loaded document.
  void StartSearch();
  // The search ends: the hits found stay, the summary row comes first.
  void FinishSearch();
  void ClearAll();
  // A view closes: a running search ends and its groups go.
  void RemoveDocument(const SearchPaneTarget* target);
  // Adds the queued hits to the tree.
  void Drain(bool redraw);

  // Core::ISearchAll, on the search thread.
  void Started() override;
  void PageReached(int page) override;
  void ResultFound(std::shared_ptr<Core::SearchResult> result) override;
  void Finished() override;

  // TreeViewController.
  void LoadImages() override {}
  void Activate() override;
  void OnSelectionChanged(Controls::TreeItem previous) override;
  void OnClick(Controls::TreeItem item) override;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;
  void OnSize(int width, int height) override;

 private:
  explicit SearchPaneView(Services services, Platform::Ui::Window* parent);
  void Layout();
  void SetTexts();
  std::wstring Text(const std::wstring& key) const;
  // The search thread has ended (or was never started); the pane is idle again.
  void EndSearch();

  Services services_;
  Node* current_ = nullptr;
  std::unique_ptr<Controls::TreeView> tree_;
  NodeTree store_;
  std::shared_ptr<SearchPaneTarget> searched_;
  std::wstring searchText_;
  int highestPercent_ = 0;
  int pageCount_ = 0;
  int hits_ = 0;
  std::mutex queueLock_;
  std::vector<std::shared_ptr<Core::SearchResult>> queue_;
  bool drainPosted_ = false;
  // Posted tasks reach the pane only while it lives.
  std::shared_ptr<SearchPaneView*> alive_;
  boost::signals2::scoped_connection language_;
};

}  // namespace Panes
