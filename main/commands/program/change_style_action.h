#pragma once
// The program's style (2540): the style buttons run it with their ids, 2541 white, 2542 black and
// 2543 red; 11540, the default, and any other id keep the program's own look. A style is one of our
// built-in colour themes for every window, and the application button shows its caption alone in
// the light styles. The first refresh with a main frame applies the default style once.

#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class ChangeStyleAction : public CommandAction {
 public:
  static constexpr unsigned int kDefaultStyle = 11540;
  static constexpr unsigned int kWhiteStyle = 2541;
  static constexpr unsigned int kBlackStyle = 2542;
  static constexpr unsigned int kRedStyle = 2543;

  static bool IsLightStyle(unsigned int style) { return style == kWhiteStyle || style == kRedStyle; }

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
  // The current style's id into a Params<unsigned int>; whether it is light into a Params<bool>.
  void GetValue(Command::ActionParams& out) override;

  unsigned int CurrentStyle() const { return currentStyle_; }
  bool IsApplied() const { return applied_; }

 private:
  void ApplyStyle(unsigned int style);

  unsigned int currentStyle_ = kDefaultStyle;
  // Whether a style has reached a main frame yet.
  bool applied_ = false;
};

}  // namespace Commands
