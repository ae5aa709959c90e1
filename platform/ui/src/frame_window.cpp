#include "platform/ui/frame_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace Platform::Ui {

namespace {

class FrameWidget : public QWidget {
 public:
  std::function<bool()> onClose;
  std::function<void(const std::vector<std::filesystem::path>&)> onDrop;
  std::function<void(const std::vector<std::string>&)> onDropAddresses;

  FrameWidget() { setAcceptDrops(true); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (onClose && !onClose()) {
      event->ignore();
    } else {
      event->accept();
    }
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
  }

  void dropEvent(QDropEvent* event) override {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> addresses;
    for (const QUrl& url : event->mimeData()->urls()) {
      if (url.isLocalFile()) {
        files.emplace_back(url.toLocalFile().toStdString());
      } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
                 url.scheme() == QLatin1String("ftp")) {
        addresses.push_back(url.toString(QUrl::FullyEncoded).toStdString());
      }
    }
    if (files.empty() && addresses.empty()) return;
    event->acceptProposedAction();
    if (onDrop && !files.empty()) onDrop(files);
    if (onDropAddresses && !addresses.empty()) onDropAddresses(addresses);
  }
};

// Sees every key before the window that has the focus.
class KeyFilter : public QObject {
 public:
  KeyFilter(QWidget* frame, std::function<bool(const InputEvent&)>& handler) : frame_(frame), handler_(handler) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !handler_ || !target->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(target);
    if (widget->window() != frame_) return false;
    // A key ignored by its window travels up to the parents; it is offered once, at the first.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != frame_) first = frame_;
    if (widget != first) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    InputEvent input;
    input.kind = InputKind::KeyDown;
    input.virtualKey = VirtualKeyFromToolkit(key->key());
    input.autoRepeat = key->isAutoRepeat();
    if (key->modifiers() & Qt::ShiftModifier) input.modifiers |= Modifier::Shift;
    if (key->modifiers() & Qt::ControlModifier) input.modifiers |= Modifier::Control;
    if (key->modifiers() & Qt::AltModifier) input.modifiers |= Modifier::Alt;
    return handler_(input);
  }

 private:
  QWidget* frame_;
  std::function<bool(const InputEvent&)>& handler_;
};

constexpr int SlotCount = 6;

}  // namespace

struct FrameWindow::Impl {
  FrameWidget* widget = nullptr;
  QTabWidget* tabs = nullptr;
  std::array<QWidget*, SlotCount> holders{};  // a layout place for each slot
  std::array<std::unique_ptr<Window>, SlotCount> windows;
  std::unique_ptr<DocumentArea> documents;
  std::unique_ptr<KeyFilter> keys;
  bool fullScreen = false;
  bool wasMaximized = false;
};

FrameWindow::FrameWindow() : impl_(std::make_unique<Impl>()) {
  auto* widget = new FrameWidget;
  impl_->widget = widget;
  Attach(widget);
  widget->onClose = [this] { return !onClose || onClose(); };
  widget->onDrop = [this](const std::vector<std::filesystem::path>& files) {
    if (onDrop) onDrop(files);
  };
  widget->onDropAddresses = [this](const std::vector<std::string>& addresses) {
    if (onDropAddresses) onDropAddresses(addresses);
  };

  auto holder = [](QBoxLayout::Direction direction) {
    auto* w = new QWidget;
    auto* layout = new QBoxLayout(direction, w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    w->hide();
    return w;
  };
  for (int i = 0; i < SlotCount; ++i) impl_->holders[i] = holder(QBoxLayout::TopToBottom);
  impl_->tabs = new QTabWidget;
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(impl_->holders[static_cast<int>(FrameSlot::LeftPane)]);
  middle->addWidget(impl_->tabs, 1);
  middle->addWidget(impl_->holders[static_cast<int>(FrameSlot::RightPane)]);
  column->addWidget(impl_->holders[static_cast<int>(FrameSlot::TopBar)]);
  column->addWidget(impl_->holders[static_cast<int>(FrameSlot::MessageBar)]);
  column->addLayout(middle, 1);
  column->addWidget(impl_->holders[static_cast<int>(FrameSlot::BottomPane)]);
  column->addWidget(impl_->holders[static_cast<int>(FrameSlot::StatusBar)]);
  impl_->documents = std::make_unique<DocumentArea>(impl_->tabs);

  impl_->keys = std::make_unique<KeyFilter>(widget, preTranslateKey);
  qApp->installEventFilter(impl_->keys.get());
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, widget, [this](QSessionManager& session) {
    if (onSessionEnd && !onSessionEnd() && session.allowsInteraction()) session.cancel();
  });
}

// Slots and documents go before the frame's widget that holds theirs.
FrameWindow::~FrameWindow() {
  qApp->removeEventFilter(impl_->keys.get());
  impl_->documents.reset();
  for (auto& slot : impl_->windows) slot.reset();
}

void FrameWindow::SetSlot(FrameSlot slot, std::unique_ptr<Window> window) {
  const int index = static_cast<int>(slot);
  QWidget* holder = impl_->holders[index];
  impl_->windows[index] = std::move(window);
  if (Window* placed = impl_->windows[index].get()) {
    auto* inner = static_cast<QWidget*>(placed->NativeWidget());
    holder->layout()->addWidget(inner);
    inner->show();
    if (!impl_->fullScreen) holder->show();
  } else {
    holder->hide();
  }
}

Window* FrameWindow::Slot(FrameSlot slot) const { return impl_->windows[static_cast<int>(slot)].get(); }

DocumentArea& FrameWindow::Documents() { return *impl_->documents; }

void FrameWindow::SetMinimumSize(int width, int height) { impl_->widget->setMinimumSize(width, height); }

WindowPlacement FrameWindow::Placement() const {
  const QRect normal =
      impl_->widget->normalGeometry().isValid() ? impl_->widget->normalGeometry() : impl_->widget->geometry();
  WindowPlacement placement;
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  placement.maximized = impl_->widget->isMaximized() || (impl_->fullScreen && impl_->wasMaximized);
  placement.minimized = impl_->widget->isMinimized();
  return placement;
}

void FrameWindow::SetPlacement(const WindowPlacement& placement) {
  const Math::RECT& r = placement.normal;
  impl_->widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (placement.minimized) {
    impl_->widget->showMinimized();
  } else if (placement.maximized) {
    impl_->widget->showMaximized();
  } else if (impl_->widget->isVisible()) {
    impl_->widget->showNormal();
  }
}

void FrameWindow::RestoreAndRaise() {
  QWidget* widget = impl_->widget;
  if (widget->isMinimized()) widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
  widget->show();
  widget->raise();
  widget->activateWindow();
  // A desktop that refuses the activation (focus stealing prevention) is asked for attention.
  if (!widget->isActiveWindow()) QApplication::alert(widget);
}

bool FrameWindow::TextEditHasFocus() const {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != impl_->widget) return false;
  if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->isEditable();
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
         qobject_cast<QAbstractSpinBox*>(focus);
}

bool FrameWindow::IsMinimized() const { return impl_->widget->isMinimized(); }

void FrameWindow::SetFullScreen(bool on) {
  if (on == impl_->fullScreen) return;
  impl_->fullScreen = on;
  for (int i = 0; i < SlotCount; ++i) impl_->holders[i]->setVisible(!on && impl_->windows[i] != nullptr);
  impl_->tabs->tabBar()->setVisible(!on);
  if (on) {
    impl_->wasMaximized = impl_->widget->isMaximized();
    impl_->widget->showFullScreen();
  } else if (impl_->wasMaximized) {
    impl_->widget->showMaximized();
  } else {
    impl_->widget->showNormal();
  }
}

bool FrameWindow::IsFullScreen() const { return impl_->fullScreen; }

bool FrameWindow::Close() { return impl_->widget->close(); }

}  // namespace Platform::Ui
