#include "welcomer/base_presenter.h"

#include "welcomer/base_view.h"
#include "welcomer/view_controller_impl.h"

namespace Welcomer {

BasePresenter::BasePresenter(boost::shared_ptr<IBaseView> view) : view_(std::move(view)) {
  if (view_) view_->AttachOnLinkClicked([this](Attribute::Id link) { OnLinkClicked(link); });
}

void BasePresenter::OnLinkClicked(Attribute::Id link) {
  if (view_) view_->ShowSubview(static_cast<int>(link));
}

ViewPresenter::ViewPresenter() : BasePresenter(ViewControllerImpl::Instance().GetViewView()) {}
UsingPresenter::UsingPresenter() : BasePresenter(ViewControllerImpl::Instance().GetUsingView()) {}
CreatePresenter::CreatePresenter() : BasePresenter(ViewControllerImpl::Instance().GetCreateView()) {}
EditPresenter::EditPresenter() : BasePresenter(ViewControllerImpl::Instance().GetEditView()) {}
ReviewPresenter::ReviewPresenter() : BasePresenter(ViewControllerImpl::Instance().GetReviewView()) {}
FormPresenter::FormPresenter() : BasePresenter(ViewControllerImpl::Instance().GetFormsView()) {}
SecurePresenter::SecurePresenter() : BasePresenter(ViewControllerImpl::Instance().GetSecureView()) {}
OCRPresenter::OCRPresenter() : BasePresenter(ViewControllerImpl::Instance().GetOcrView()) {}

}  // namespace Welcomer
