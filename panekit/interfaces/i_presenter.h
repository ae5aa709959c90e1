#pragma once
// A presenter drives a view from outside: it is handed the freshly built view before the view is
// shown, casts it to the view's own interface and connects to its signals.

#include <boost/shared_ptr.hpp>

#include "panekit/interfaces/i_view.h"

namespace Panekit {

class IPresenter {
 public:
  IPresenter() = default;
  IPresenter(const IPresenter&) = default;
  IPresenter& operator=(const IPresenter&) = default;

  virtual void SetView(boost::shared_ptr<IView> view) = 0;

 protected:
  ~IPresenter() = default;
};

}  // namespace Panekit
