/*
 * Runs two opposite steps, Arrive and Leave: the mode set at construction decides which one Apply
 * runs, and Revert runs the other. The action shares ownership of the field and the widget, so
 * both survive while they are out of the form.
 */
#include "core/forms/fields/new_field_widget_action.h"

#include <algorithm>
#include <utility>

#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"

namespace Core {

NewFieldWidgetAction::NewFieldWidgetAction(int page, std::shared_ptr<FormField> field,
                                           std::shared_ptr<WidgetAnnotation> widget, bool arrival)
    : RollableAction(arrival ? 1 : 0, page), field_(std::move(field)), widget_(std::move(widget)) {}

void NewFieldWidgetAction::Apply(Document*) {
  if (mode_ == 1)
    Arrive();
  else
    Leave();
}

void NewFieldWidgetAction::Revert(Document*) {
  if (mode_ == 1)
    Leave();
  else
    Arrive();
}

void NewFieldWidgetAction::Arrive() {
  if (!field_ || !widget_) return;
  // A place is held only after Leave took the field out; the field goes back before its widget
  // does.
  if (place_) {
    field_->GetForm().RestoreField(field_, *place_);
    place_.reset();
  }
  const auto widgets = field_->GetWidgets();
  if (std::find(widgets.begin(), widgets.end(), widget_) == widgets.end()) field_->AddWidget(widget_);
}

void NewFieldWidgetAction::Leave() {
  if (!field_ || !widget_) return;
  field_->RemoveWidget(widget_);
  // Tested after the widget is gone: a field that had two widgets still has one and stays in the
  // form.
  if (field_->GetWidgets().empty() && field_->GetKids().empty()) place_ = field_->GetForm().RemoveField(field_);
}

}  // namespace Core
