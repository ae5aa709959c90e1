#include "platform/ui/child_frame.h"

#include <QVBoxLayout>
#include <QWidget>

#include "text.h"

namespace Platform::Ui {

ChildFrame::ChildFrame(const std::wstring& title) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  widget->setWindowTitle(ToQString(title));
  Attach(widget);
}

// The content goes first: its widget sits inside this frame's.
ChildFrame::~ChildFrame() { content_.reset(); }

void ChildFrame::SetContent(std::unique_ptr<Window> content) {
  content_ = std::move(content);
  if (!content_) return;
  auto* frame = static_cast<QWidget*>(NativeWidget());
  auto* inner = static_cast<QWidget*>(content_->NativeWidget());
  frame->layout()->addWidget(inner);
  inner->show();
}

}  // namespace Platform::Ui
