#pragma once
// Highlight form fields (2569): the active view draws its fillable fields under a translucent
// highlight, or no longer; checked while it does, disabled without a document view.

#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/view_tools_port.h"
#include "main/commands/table/command_action.h"
#include "main/document/controller/document_view_binding.h"

namespace Commands {

class FieldHighlightAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    if (Annots::GUIWidgetAnnotationsManager* widgets = Widgets()) widgets->ToggleHighlightFields();
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Annots::GUIWidgetAnnotationsManager* widgets = Widgets();
    SetEnabled(widgets != nullptr);
    SetChecked(widgets && widgets->IsHighlightingFields());
  }

 private:
  static Annots::GUIWidgetAnnotationsManager* Widgets() {
    auto* view = dynamic_cast<Documents::DocumentViewBinding*>(Command::GetActiveView<Command::ViewToolsPort>());
    return view ? view->GetAnnotationManagers().widget.get() : nullptr;
  }
};

}  // namespace Commands
