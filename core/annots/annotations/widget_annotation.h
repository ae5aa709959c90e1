#pragma once
// The widget annotation of a form field, as far as a page needs it: loaded, drawn from the
// appearance of its state and written back as read. The form's fields make and hold their
// widgets through the field binding (widget_field_binding.h); a widget no field claims loads on
// its own, unbound.

#include "core/annots/annotations/annotation.h"

namespace Core {

class WidgetAnnotation : public Annotation {
 public:
  explicit WidgetAnnotation(Repository* repository) : Annotation(repository, kWidget) {}
};

}  // namespace Core
