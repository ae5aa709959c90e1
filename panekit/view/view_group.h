#pragma once
// Views that share one placeholder of a composite view, one of them shown at a time, with a
// signal naming the view just brought up (tabs, pages of a wizard). The group holds neither its
// container nor its views: both may go without it. GUI thread, but for AttachOnShow.

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/weak_ptr.hpp>

#include "panekit/interfaces/i_composite_view.h"
#include "panekit/interfaces/i_view.h"

namespace Panekit {

class ViewGroup {
 public:
  using ShowSignal = boost::signals2::signal<void(boost::shared_ptr<IView>)>;

  explicit ViewGroup(int placeholder);
  ViewGroup(const ViewGroup&) = delete;
  ViewGroup& operator=(const ViewGroup&) = delete;

  void SetContainer(boost::shared_ptr<ICompositeView> container);
  // Adds the view to the container's placeholder; the first one (or the first after the shown
  // one went) is shown at once.
  void AddView(boost::shared_ptr<IView> view);
  // Hides the shown view, signals the new one, then shows it.
  void Show(boost::shared_ptr<IView> view);
  boost::signals2::connection AttachOnShow(const ShowSignal::slot_type& slot);

 private:
  ShowSignal onShow_;
  boost::weak_ptr<ICompositeView> container_;
  boost::weak_ptr<IView> current_;
  const int placeholder_;
};

}  // namespace Panekit
