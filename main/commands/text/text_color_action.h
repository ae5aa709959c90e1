#pragma once
// The text colours (2333, 2334, 2335): the colour picked goes to the selected text. Colour
// controls get it as 0xFF000000 plus the colour (0x00BBGGRR), attribute records as their colour.
// Offered with the edit and type-text tools.

#include <cstdint>

#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class TextColorAction : public CommandAction {
 public:
  static constexpr unsigned kChangeFonts = Command::Permission::kChangeFonts;

  TextColorAction();

  void GetValue(Command::ActionParams& out) override;
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  std::uint32_t GetColor() const { return color_; }

 private:
  std::uint32_t color_ = 0;
};

}  // namespace Commands
