#pragma once
// Bold (2339) and italic (2340): which styles the text's font families really have decides
// whether the buttons are offered and which style a press sends. The styles come from the
// selected text, else from the family the font-face command shows.

#include <array>
#include <optional>

#include "core/textmodel/font_attributes.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Command {
class ViewTextPort;
}  // namespace Command

namespace Commands {

class FontStyleAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;
  // Regular, bold, italic, bold italic.
  using Styles = std::array<bool, 4>;

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  // The style after `bold` (else italic) was toggled, with the buttons' checks and enabling set
  // to what the styles allow: -1 keep when either button is missing.
  static std::int32_t ComputeStyle(bool bold, const Styles& styles);
  // The styles of the selection, else of the font-face command's family; none known: all false.
  // `fromFamily` tells that the family's are taken.
  static Styles VariantStyles(Command::ViewTextPort& text, bool& fromFamily, Core::FontFamily& family);

 protected:
  explicit FontStyleAction(bool bold);

 private:
  bool bold_;
};

class BoldAction : public FontStyleAction {
 public:
  BoldAction() : FontStyleAction(true) {}
};

class ItalicizeAction : public FontStyleAction {
 public:
  ItalicizeAction() : FontStyleAction(false) {}
};

}  // namespace Commands
