/*
 * Turns each target of the action into annotations through the lookup and sets their visibility,
 * choosing the lookup by what the target resolves to.
 */
#include "core/annots/markup/hide_action_step.h"

#include "core/annots/annotations/annotation.h"
#include "core/annots/markup/field_widget_lookup.h"
#include "core/document/actions/pdf_action_hide.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

int RunHideAction(const PDFActionHide& action, IFieldWidgetLookup& lookup, IObjectSource* file) {
  const bool visible = !action.GetHide();
  int changed = 0;
  const auto change = [&](const std::shared_ptr<Annotation>& annotation) {
    if (!annotation) return;
    annotation->SetVisible(visible);
    // Counts calls, not differences: an annotation named by two targets counts twice, and one
    // already in the wanted state still counts.
    ++changed;
  };
  for (const auto& target : action.GetTargets()) {
    if (!target) continue;
    const PDFObject* resolved = target->Resolve(file);
    // Tested before the reference case, so a reference to a string is taken as a field name.
    if (resolved && (resolved->GetType() == EPOT_Literal || resolved->GetType() == EPOT_HexString)) {
      for (const auto& widget :
           lookup.FindWidgetsOfField(static_cast<const PDFObjectString&>(*resolved).GetUnicodeText()))
        change(widget);
    } else if (target->GetType() == EPOT_Reference) {
      change(lookup.FindAnnotation(static_cast<const PDFObjectReference&>(*target)));
    }
  }
  return changed;
}

}  // namespace Core
