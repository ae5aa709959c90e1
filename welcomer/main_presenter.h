#pragma once
// Walks the ring of pages with the main window's previous, home and next buttons, keeps the
// header title on the current page, and closes or minimises the window.

#include <boost/shared_ptr.hpp>

#include "welcomer/i_main_view.h"

namespace Welcomer {

class MainPresenter {
 public:
  MainPresenter();

  void OnHome();
  void OnNext();
  void OnPrevious();
  void OnClose();
  void OnMinimize();

 private:
  void SetTitle();
  boost::shared_ptr<IMainView> view_;
};

}  // namespace Welcomer
