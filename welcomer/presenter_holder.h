#pragma once
// Owns the presenters of the getting-started window: the main window's, the start page's and the
// eight topic pages'. One per process (Instance); GUI thread only.

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Welcomer {

class BasePresenter;
class DefaultPresenter;
class MainPresenter;

class PresenterHolder {
 public:
  PresenterHolder();
  ~PresenterHolder();

  static PresenterHolder& Instance();

  // Creates the presenters, which connect themselves to the controller's views.
  void Init();
  // Lets them go (after the slot that asked for it has returned).
  void Clear();

 private:
  boost::shared_ptr<MainPresenter> mainPresenter_;
  boost::shared_ptr<DefaultPresenter> defaultPresenter_;
  std::vector<boost::shared_ptr<BasePresenter>> topicPresenters_;
};

}  // namespace Welcomer
