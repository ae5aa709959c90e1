#include "welcomer/presenter_holder.h"

#include <boost/make_shared.hpp>

#include <memory>

#include "panekit/common/singleton_holder.h"
#include "platform/ui/gui_thread.h"
#include "welcomer/base_presenter.h"
#include "welcomer/default_presenter.h"
#include "welcomer/main_presenter.h"

namespace Welcomer {

PresenterHolder::PresenterHolder() = default;
PresenterHolder::~PresenterHolder() = default;

PresenterHolder& PresenterHolder::Instance() { return Common::SingletonHolder<PresenterHolder>::Instance(); }

void PresenterHolder::Init() {
  mainPresenter_ = boost::make_shared<MainPresenter>();
  defaultPresenter_ = boost::make_shared<DefaultPresenter>();
  topicPresenters_.push_back(boost::make_shared<ViewPresenter>());
  topicPresenters_.push_back(boost::make_shared<UsingPresenter>());
  topicPresenters_.push_back(boost::make_shared<CreatePresenter>());
  topicPresenters_.push_back(boost::make_shared<EditPresenter>());
  topicPresenters_.push_back(boost::make_shared<ReviewPresenter>());
  topicPresenters_.push_back(boost::make_shared<FormPresenter>());
  topicPresenters_.push_back(boost::make_shared<SecurePresenter>());
  topicPresenters_.push_back(boost::make_shared<OCRPresenter>());
}

void PresenterHolder::Clear() {
  // The presenter whose slot asked for this is still running: they all go once it has returned.
  auto released = std::make_shared<std::vector<boost::shared_ptr<void>>>();
  released->push_back(std::exchange(mainPresenter_, nullptr));
  released->push_back(std::exchange(defaultPresenter_, nullptr));
  for (auto& presenter : topicPresenters_) released->push_back(presenter);
  topicPresenters_.clear();
  Platform::Ui::GuiThread::Post([released] { released->clear(); });
}

}  // namespace Welcomer
