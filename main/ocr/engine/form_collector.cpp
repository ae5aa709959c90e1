#include "main/ocr/engine/form_collector.h"

#include <algorithm>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "main/ocr/engine/cropped_form_entry.h"

namespace OCR {

void FormCollector::Visit(Core::RasterImage& element) {
  const std::shared_ptr<Core::XObject> xobject = element.GetXObject();
  if (!xobject || xobject->GetSubtype() != Core::EXOS_Form) return;
  const auto form = std::dynamic_pointer_cast<Core::XObjectForm>(xobject);
  if (!form) return;
  entry_.uses.push_back(&element);
  const std::shared_ptr<Core::PageElementSequence> content = form->GetContent();
  if (!content || std::find(walking_.begin(), walking_.end(), form.get()) != walking_.end() ||
      walking_.size() >= static_cast<std::size_t>(Core::XObjectForm::kMaxNesting)) {
    return;
  }
  walking_.push_back(form.get());
  struct Leave {
    std::vector<const Core::XObjectForm*>& walking;
    ~Leave() { walking.pop_back(); }
  } leave{walking_};
  // Through the visitor interface, so that an override of the sequence walk applies.
  static_cast<Core::EditablePageElementVisitor&>(*this).VisitSequence(*content);
}

}  // namespace OCR
