#pragma once
// The start page's presenter: a topic button opens its page, the start button closes the window,
// and the check box writes "ShowPresentation" at each click.

#include <boost/shared_ptr.hpp>

#include <string>

#include "welcomer/i_default_view.h"

namespace Welcomer {

class DefaultPresenter {
 public:
  DefaultPresenter();

  void OnInfoButtonClicked(const std::wstring& name);
  void OnStartClicked();
  void OnStartUpClicked();

 private:
  boost::shared_ptr<IDefaultView> view_;
};

}  // namespace Welcomer
