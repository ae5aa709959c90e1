#pragma once
// The header/footer commands over what the edit tool or the caret marks on one page: kept where
// it repeats (2574), made a header on every page (2742) or on the marked page's parity (2743);
// 2741 stands for the menu that holds them and does nothing itself. They are on while the
// document is loaded and its permissions offer content changes, and act when something is marked
// that is not yet a header (a multi-selection counts always).

#include "main/commands/table/command_action.h"

namespace Command {
class ViewPagesPort;
}

namespace Commands {

class HeaderAction : public CommandAction {
 public:
  HeaderAction();
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

 protected:
  // True when a header or footer was made.
  virtual bool Apply(Command::ViewPagesPort& view) = 0;
};

class HeaderRetainAction : public HeaderAction {
 protected:
  bool Apply(Command::ViewPagesPort& view) override;
};

class CreateHeaderAction : public HeaderAction {
 public:
  void Execute(const Command::ActionParams&) override {}

 protected:
  bool Apply(Command::ViewPagesPort&) override { return false; }
};

class CreateAllPagesHeaderAction : public HeaderAction {
 protected:
  bool Apply(Command::ViewPagesPort& view) override;
};

class CreateOddEvenPagesHeadderAction : public HeaderAction {
 protected:
  bool Apply(Command::ViewPagesPort& view) override;
};

}  // namespace Commands
