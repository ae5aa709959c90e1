#include "platform/ui/document_area.h"

#include <QTabWidget>

#include <algorithm>

#include "text.h"

namespace Platform::Ui {

struct DocumentArea::Impl {
  QTabWidget* tabs = nullptr;
  std::vector<std::unique_ptr<ChildFrame>> children;

  QWidget* WidgetOf(const ChildFrame* child) const { return static_cast<QWidget*>(child->NativeWidget()); }
};

DocumentArea::DocumentArea(void* tabWidget) : impl_(std::make_unique<Impl>()) {
  impl_->tabs = static_cast<QTabWidget*>(tabWidget);
  impl_->tabs->setDocumentMode(true);
  QObject::connect(impl_->tabs, &QTabWidget::currentChanged, impl_->tabs, [this](int) {
    if (onActivate) onActivate(Active());
  });
}

// The children go before the tab widget that holds their windows.
DocumentArea::~DocumentArea() {
  const QSignalBlocker block(impl_->tabs);
  impl_->children.clear();
}

ChildFrame* DocumentArea::Add(std::unique_ptr<ChildFrame> child) {
  if (!child) return nullptr;
  ChildFrame* added = child.get();
  impl_->children.push_back(std::move(child));
  QWidget* widget = impl_->WidgetOf(added);
  const int index = impl_->tabs->addTab(widget, widget->windowTitle());
  impl_->tabs->setCurrentIndex(index);
  return added;
}

std::unique_ptr<ChildFrame> DocumentArea::Remove(ChildFrame* child) {
  auto found =
      std::find_if(impl_->children.begin(), impl_->children.end(), [&](const auto& c) { return c.get() == child; });
  if (found == impl_->children.end()) return nullptr;
  std::unique_ptr<ChildFrame> taken = std::move(*found);
  impl_->children.erase(found);
  QWidget* widget = impl_->WidgetOf(taken.get());
  impl_->tabs->removeTab(impl_->tabs->indexOf(widget));
  widget->setParent(nullptr);
  return taken;
}

int DocumentArea::Count() const { return static_cast<int>(impl_->children.size()); }

ChildFrame* DocumentArea::At(int index) const {
  QWidget* widget = impl_->tabs->widget(index);
  for (const auto& c : impl_->children) {
    if (impl_->WidgetOf(c.get()) == widget) return c.get();
  }
  return nullptr;
}

int DocumentArea::IndexOf(const ChildFrame* child) const {
  return child ? impl_->tabs->indexOf(impl_->WidgetOf(child)) : -1;
}

ChildFrame* DocumentArea::Active() const { return At(impl_->tabs->currentIndex()); }

void DocumentArea::Activate(ChildFrame* child) {
  const int index = IndexOf(child);
  if (index >= 0) impl_->tabs->setCurrentIndex(index);
}

void DocumentArea::UpdateTitle(ChildFrame* child) {
  const int index = IndexOf(child);
  if (index >= 0) impl_->tabs->setTabText(index, ToQString(child->Title()));
}

}  // namespace Platform::Ui
