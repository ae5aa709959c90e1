#pragma once
// A topic page's presenter: a link shows its screenshot. The eight kinds differ only in their page.

#include <boost/shared_ptr.hpp>

#include "welcomer/attribute.h"
#include "welcomer/i_base_view.h"

namespace Welcomer {

class BasePresenter {
 public:
  explicit BasePresenter(boost::shared_ptr<IBaseView> view);

  void OnLinkClicked(Attribute::Id link);

 private:
  boost::shared_ptr<IBaseView> view_;
};

class ViewPresenter : public BasePresenter {
 public:
  ViewPresenter();
};
class UsingPresenter : public BasePresenter {
 public:
  UsingPresenter();
};
class CreatePresenter : public BasePresenter {
 public:
  CreatePresenter();
};
class EditPresenter : public BasePresenter {
 public:
  EditPresenter();
};
class ReviewPresenter : public BasePresenter {
 public:
  ReviewPresenter();
};
class FormPresenter : public BasePresenter {
 public:
  FormPresenter();
};
class SecurePresenter : public BasePresenter {
 public:
  SecurePresenter();
};
class OCRPresenter : public BasePresenter {
 public:
  OCRPresenter();
};

}  // namespace Welcomer
