#include "platform/ui/leave_watch.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Platform::Ui {

namespace {

QWidget* ClientOf(const Window& window) {
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

class LeaveFilter : public QObject {
 public:
  explicit LeaveFilter(std::function<void()> onLeave) : onLeave_(std::move(onLeave)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Leave) onLeave_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onLeave_;
};

}  // namespace

struct LeaveWatch::Impl {
  QPointer<QWidget> client;
  std::unique_ptr<LeaveFilter> filter;
};

LeaveWatch::LeaveWatch(Window& window, std::function<void()> onLeave) : impl_(std::make_unique<Impl>()) {
  impl_->client = ClientOf(window);
  impl_->filter = std::make_unique<LeaveFilter>(std::move(onLeave));
  impl_->client->installEventFilter(impl_->filter.get());
}

LeaveWatch::~LeaveWatch() {
  if (impl_->client) impl_->client->removeEventFilter(impl_->filter.get());
}

Math::IntegerPoint ClientToScreen(const Window& window, Math::IntegerPoint point) {
  const QPoint global = ClientOf(window)->mapToGlobal(QPoint(point.x, point.y));
  return {global.x(), global.y()};
}

}  // namespace Platform::Ui
