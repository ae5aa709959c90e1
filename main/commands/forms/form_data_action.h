#pragma once
// What the form-data commands (import, export and reset of field values) share: the form of the
// active view's loaded document, the permission rules, and the end of a change that cannot be
// undone.

#include <string>
#include <string_view>

#include "main/commands/table/command_action.h"

namespace Core {
class AcroForm;
}  // namespace Core

namespace Command {
class ViewDocumentPort;
}  // namespace Command

namespace Commands {

class FormDataAction : public CommandAction {
 public:
  // The interface text of `key`, `fallback` when the tables have none.
  static std::wstring Text(std::string_view key, const wchar_t* fallback);

 protected:
  // The interactive form of the view's document once it has loaded; null without one.
  static Core::AcroForm* LoadedForm(Command::ViewDocumentPort& view);
  // A loaded form with at least one field.
  static bool HasFields(Command::ViewDocumentPort& view);
  // Filling forms is allowed; a refusal shows its notice.
  static bool FillingAllowed();
  // Changing the document is offered at all (the import and reset change field values).
  static bool ChangingOffered();
  // Import and reset cannot be undone, nor can anything before them: the history goes, the
  // document counts as changed and the view shows the new values.
  static void EndUnrecordedChange(Command::ViewDocumentPort& view);
  // The properties pane shows nothing: the field it showed may hold another value now.
  static void ClearProperties();
};

}  // namespace Commands
