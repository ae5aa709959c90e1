#pragma once
// One document's window in the frame's tabbed document area: a title and one content window.
// The content is either owned by the frame or shown on loan from its owner (a document view
// that keeps its own window); a loaned window leaves the frame when either of them goes.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/window.h"

namespace Platform::Ui {

class ChildFrame : public Window {
 public:
  explicit ChildFrame(const std::wstring& title);
  ~ChildFrame() override;

  // Takes `content` (a document view) and fills the frame with it; the previous one goes.
  void SetContent(std::unique_ptr<Window> content);
  // Fills the frame with `content` without taking it; the previous one goes. The owner may
  // destroy it at any time, and it is handed back unparented when the frame goes first.
  void ShowContent(Window& content);
  // The loaned window leaves the frame (hidden, unparented); owned content is destroyed.
  void ClearContent();
  // Null once a loaned window is gone.
  Window* Content() const;

  // Called after the frame moved within its parent (a pane docked beside the document area,
  // say), so that what depends on the content's place on the screen can follow.
  std::function<void()> onMove;

 private:
  struct Loan;
  class MoveFilter;
  std::unique_ptr<Window> content_;
  std::unique_ptr<Loan> loan_;
  std::unique_ptr<MoveFilter> moveFilter_;
};

}  // namespace Platform::Ui
