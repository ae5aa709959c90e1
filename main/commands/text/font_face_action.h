#pragma once
// The font face (2331): the ribbon's font selector runs it with the picked family, which goes to
// the selected text of the active view (with the style chosen from the family's faces, the shown
// colour and size) and to the text typed next. Its update refills the selector's gallery from the
// document's and the installed fonts, and it is available with the edit and type-text tools.

#include "core/fonts/base/font_family.h"
#include "core/textmodel/font_attributes.h"
#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Command {
class ViewTextPort;
}  // namespace Command

namespace Commands {

class FontFaceAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;

  FontFaceAction();

  void GetValue(Command::ActionParams& out) override;
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  // The attributes a pick applies: the family with a style its faces have, and the colour and
  // size the colour and size commands show.
  Core::FontAttributes BuildProperties(Command::ViewTextPort& text) const;

 private:
  Core::FontFamily family_;
};

}  // namespace Commands
