#pragma once
// Quick find next (1931, and 2678 of the find box) and previous (2677): the active view searches
// for the text the command carries, or the last one, forwards or backwards. A change of direction
// starts the search over. Disabled while a search runs.

#include <optional>
#include <string>

#include "main/commands/table/command_action.h"

namespace Commands {

class QuickFindActionBase : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  // What every quick-find command searches for when it carries no text.
  static const std::wstring& GetLastText();
  // Forgets the text and the direction (a new session, a test).
  static void Reset();

 protected:
  explicit QuickFindActionBase(bool backwards);

 private:
  bool backwards_;
};

class QuickFindNextAction : public QuickFindActionBase {
 public:
  QuickFindNextAction() : QuickFindActionBase(false) {}
};

class QuickFindPrevAction : public QuickFindActionBase {
 public:
  QuickFindPrevAction() : QuickFindActionBase(true) {}
};

}  // namespace Commands
