/*
 * Records an element that draws a form before looking inside that form, then walks the form's
 * content, where nested uses come back to the same Visit. The stack of open forms ends the descent
 * for a form inside itself and at the nesting limit.
 */
#include "core/page/copy/form_collector.h"

#include <algorithm>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/page/copy/cropped_form_entry.h"

namespace Core {

void FormCollector::Visit(RasterImage& element) {
  const std::shared_ptr<XObject> xobject = element.GetXObject();
  if (!xobject || xobject->GetSubtype() != EXOS_Form) return;
  const auto form = std::dynamic_pointer_cast<XObjectForm>(xobject);
  if (!form) return;
  entry_.uses.push_back(&element);
  const std::shared_ptr<PageElementSequence> content = form->GetContent();
  // The use is listed by now, so only the descent is skipped.
  if (!content || std::find(walking_.begin(), walking_.end(), form.get()) != walking_.end() ||
      walking_.size() >= static_cast<std::size_t>(XObjectForm::kMaxNesting)) {
    return;
  }
  walking_.push_back(form.get());
  // Pops on every way out, exceptions included, so a form drawn again later is walked again.
  struct Leave {
    std::vector<const XObjectForm*>& walking;
    ~Leave() { walking.pop_back(); }
  } leave{walking_};
  // Through the visitor interface, so that an override of the sequence walk applies.
  static_cast<EditablePageElementVisitor&>(*this).VisitSequence(*content);
}

}  // namespace Core
