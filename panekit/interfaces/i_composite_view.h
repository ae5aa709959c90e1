#pragma once
// A view that hosts the windows of other views in the placeholders "#frame-holder-N" of its own
// page, numbered from 1.

#include <boost/shared_ptr.hpp>

#include "panekit/interfaces/i_view.h"

namespace Panekit {

class ICompositeView {
 public:
  ICompositeView() = default;
  ICompositeView(const ICompositeView&) = default;
  ICompositeView& operator=(const ICompositeView&) = default;

  virtual boost::shared_ptr<IView> AddView(int placeholder, boost::shared_ptr<IView> view) = 0;
  virtual boost::shared_ptr<IView> ShowView(boost::shared_ptr<IView> view) = 0;
  virtual boost::shared_ptr<IView> HideView(boost::shared_ptr<IView> view) = 0;

 protected:
  ~ICompositeView() = default;
};

}  // namespace Panekit
