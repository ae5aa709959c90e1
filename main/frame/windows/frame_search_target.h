#pragma once
// A document window as the search pane sees it: the caret, name and pages of its loaded document,
// whether it is the active window, and its view showing a hit. The window may close before the
// target goes: every call then finds nothing and does nothing.

#include <functional>

#include "main/panes/lists/search_pane_view.h"

namespace Platform::Ui {
class ChildFrame;
}

namespace Frame {

class CChildFrame;

class FrameSearchTarget : public Panes::SearchPaneTarget {
 public:
  struct Services {
    // The document window of the key while it is open; null once it has closed.
    std::function<CChildFrame*(const Platform::Ui::ChildFrame*)> child;
    std::function<const Platform::Ui::ChildFrame*()> active;
    std::function<void(const Platform::Ui::ChildFrame*)> activate;
  };

  FrameSearchTarget(const Platform::Ui::ChildFrame* window, Services services)
      : window_(window), services_(std::move(services)) {}

  Core::CCaret* GetCaret() override;
  std::wstring GetPathName() override;
  int GetPageCount() override;
  bool IsActive() override;
  void Activate() override;
  void ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) override;

  const Platform::Ui::ChildFrame* GetWindow() const { return window_; }

 private:
  CChildFrame* Child() const;

  const Platform::Ui::ChildFrame* window_;
  Services services_;
};

}  // namespace Frame
