#pragma once
// The undoable arrival of a new widget in its field, or with `arrival` false its departure (a
// deleted widget). Leaving, the widget leaves its field, and a field left with no widget and no kid
// leaves the form, so that no empty field is written; arriving again, both are back in their
// places. The page's part (the widget's deleted mark, which drops it from the page's /Annots) is
// the annotation's own step beside this one.

#include <cstddef>
#include <memory>
#include <optional>

#include "core/document/history/rollable_action.h"

namespace Core {

class FormField;
class WidgetAnnotation;

class NewFieldWidgetAction : public RollableAction {
 public:
  // Taken after the widget joined the field (or, leaving, before it left): the first Apply finds
  // them in place.
  NewFieldWidgetAction(int page, std::shared_ptr<FormField> field, std::shared_ptr<WidgetAnnotation> widget,
                       bool arrival = true);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Arrive();
  void Leave();

  std::shared_ptr<FormField> field_;
  std::shared_ptr<WidgetAnnotation> widget_;
  // Where the field stood in the form while it was taken out.
  std::optional<std::size_t> place_;
};

}  // namespace Core
