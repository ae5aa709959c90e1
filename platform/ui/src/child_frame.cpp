#include "platform/ui/child_frame.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "text.h"

namespace Platform::Ui {

// A loaned window and its widget; the guard turns null when the owner destroys the window.
struct ChildFrame::Loan {
  Window* window = nullptr;
  QPointer<QWidget> widget;
};

ChildFrame::ChildFrame(const std::wstring& title) : loan_(std::make_unique<Loan>()) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  widget->setWindowTitle(ToQString(title));
  Attach(widget);
}

// The content goes first: its widget sits inside this frame's, and a loaned one must not be
// deleted with it.
ChildFrame::~ChildFrame() { ClearContent(); }

void ChildFrame::ClearContent() {
  content_.reset();
  if (QWidget* widget = loan_->widget) {
    widget->hide();
    widget->setParent(nullptr);
  }
  loan_->window = nullptr;
  loan_->widget.clear();
}

void ChildFrame::SetContent(std::unique_ptr<Window> content) {
  ClearContent();
  content_ = std::move(content);
  if (!content_) return;
  auto* frame = static_cast<QWidget*>(NativeWidget());
  auto* inner = static_cast<QWidget*>(content_->NativeWidget());
  frame->layout()->addWidget(inner);
  inner->show();
}

void ChildFrame::ShowContent(Window& content) {
  ClearContent();
  auto* frame = static_cast<QWidget*>(NativeWidget());
  auto* inner = static_cast<QWidget*>(content.NativeWidget());
  loan_->window = &content;
  loan_->widget = inner;
  frame->layout()->addWidget(inner);
  inner->show();
}

Window* ChildFrame::Content() const {
  if (content_) return content_.get();
  return loan_->widget ? loan_->window : nullptr;
}

}  // namespace Platform::Ui
