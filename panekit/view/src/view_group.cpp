#include "panekit/view/view_group.h"

namespace Panekit {

ViewGroup::ViewGroup(int placeholder) : placeholder_(placeholder) {}

void ViewGroup::SetContainer(boost::shared_ptr<ICompositeView> container) { container_ = container; }

void ViewGroup::AddView(boost::shared_ptr<IView> view) {
  const auto container = container_.lock();
  if (!container) return;
  container->AddView(placeholder_, view);
  if (!current_.lock()) Show(view);
}

void ViewGroup::Show(boost::shared_ptr<IView> view) {
  const auto container = container_.lock();
  if (!container) return;
  const auto current = current_.lock();
  if (current == view) return;
  if (current) container->HideView(current);
  current_ = view;
  onShow_(view);
  container->ShowView(view);
}

boost::signals2::connection ViewGroup::AttachOnShow(const ShowSignal::slot_type& slot) { return onShow_.connect(slot); }

}  // namespace Panekit
