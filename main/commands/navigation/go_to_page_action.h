#pragma once
// The page box (2314): shows the page and the page count, and goes to a typed page.

#include <optional>
#include <string_view>

#include "main/commands/table/command_action.h"

namespace Commands {

class GoToPageAction : public CommandAction {
 public:
  GoToPageAction();
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

// The page number at the start of typed text: white space, an optional sign, digits, anything
// after them ignored; 0 without digits, nothing when the number does not fit an int.
std::optional<int> ParsePageNumber(std::wstring_view text);

}  // namespace Commands
