#include "platform/ui/child_frame.h"

#include <QEvent>
#include <QObject>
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

// Hands the frame widget's move events to the frame's handler.
class ChildFrame::MoveFilter : public QObject {
 public:
  explicit MoveFilter(ChildFrame& frame) : frame_(frame) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move && frame_.onMove) frame_.onMove();
    return QObject::eventFilter(watched, event);
  }

 private:
  ChildFrame& frame_;
};

ChildFrame::ChildFrame(const std::wstring& title)
    : loan_(std::make_unique<Loan>()), moveFilter_(std::make_unique<MoveFilter>(*this)) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  widget->setWindowTitle(ToQString(title));
  widget->installEventFilter(moveFilter_.get());
  Attach(widget);
}

// The content goes first: its widget sits inside this frame's, and a loaned one must not be
// deleted with it.
ChildFrame::~ChildFrame() {
  static_cast<QWidget*>(NativeWidget())->removeEventFilter(moveFilter_.get());
  ClearContent();
}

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
