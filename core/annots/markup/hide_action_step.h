#pragma once
// Running a Hide action: each target, in order, is shown (H false) or hidden (H true). A text
// string names a form field, all of whose widgets change; a reference names an annotation.
// Targets that name nothing, and annotation dictionaries held directly in T, are skipped.

namespace Core {

class IFieldWidgetLookup;
class IObjectSource;
class PDFActionHide;

// `file` resolves targets given by reference to a string; may be null. Answers how many
// annotations were shown or hidden.
int RunHideAction(const PDFActionHide& action, IFieldWidgetLookup& lookup, IObjectSource* file);

}  // namespace Core
