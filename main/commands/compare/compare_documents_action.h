#pragma once
// Compare documents (2418): the compare dialog over the loaded open documents, then the
// comparison into a new document under its progress dialog. A comparison that failed or was
// cancelled loses its result and brings the dialog back, until the user cancels it; a result
// opens at fit width, facing continuous. Enabled with a main frame once the comparison exists.

#include "main/commands/compare/compare_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class CompareDocumentsAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;

  // First and last page of a range; 0 and 0 give every page of `count`.
  static std::pair<int, int> PageRange(int start, int end, int count);

 private:
  enum class Outcome { Done, AskAgain };
  // One round: the dialog, the comparison, its result.
  Outcome CompareOnce(ComparePort& port);
};

}  // namespace Commands
