#pragma once
// One document's window in the frame's tabbed document area: a title and one content window.

#include <memory>
#include <string>

#include "platform/ui/window.h"

namespace Platform::Ui {

class ChildFrame : public Window {
 public:
  explicit ChildFrame(const std::wstring& title);
  ~ChildFrame() override;

  // Takes `content` (a document view) and fills the frame with it; the previous one is destroyed.
  void SetContent(std::unique_ptr<Window> content);
  Window* Content() const { return content_.get(); }

 private:
  std::unique_ptr<Window> content_;
};

}  // namespace Platform::Ui
