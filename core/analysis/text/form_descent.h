#pragma once
// The walk into the form XObjects a page draws, for the text readers that look inside forms: the
// placement of the form being walked (its matrix, then the transformation at its "Do", then the
// forms around it) and the forms open now, so that a form met again inside itself is not walked
// again and nesting stops at XObjectForm::kMaxNesting. After a form the placement before it is in
// force again (restored from a copy, so a form whose matrix cannot be inverted leaves nothing
// behind). One walk goes through at most XObjectForm::kMaxWalkedElements elements of forms.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"

namespace Core {

class PageElementSequence;

class FormDescent {
 public:
  // When `image` draws a form that may be walked, `walk(content)` runs over the form's content with
  // Placement() that form's; otherwise nothing runs.
  template <class Walk>
  void Enter(const RasterImage& image, Walk&& walk) {
    const auto form = std::dynamic_pointer_cast<XObjectForm>(image.GetXObject());
    if (!form) return;
    const std::shared_ptr<PageElementSequence> content = form->GetContent();
    if (!content || std::find(open_.begin(), open_.end(), form.get()) != open_.end() ||
        static_cast<int>(open_.size()) >= XObjectForm::kMaxNesting || walked_ >= XObjectForm::kMaxWalkedElements) {
      return;
    }
    walked_ += content->GetCount() + 1;
    const Math::Matrix saved = placement_;
    placement_ = form->GetMatrix() * image.GetParams().matrix * placement_;
    open_.push_back(form.get());
    walk(*content);
    open_.pop_back();
    placement_ = saved;
  }

  // Where the content being walked lands on the page; identity outside forms.
  const Math::Matrix& Placement() const { return placement_; }
  // Whether the walk is inside a form now.
  bool Inside() const { return !open_.empty(); }

 private:
  Math::Matrix placement_;
  std::vector<const XObjectForm*> open_;
  std::size_t walked_ = 0;
};

}  // namespace Core
