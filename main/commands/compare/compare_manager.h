#pragma once
// Drives the comparison's progress dialog: a 50 ms timer on the GUI thread reads the worker's
// progress, moves the bar and closes the dialog once the work reached 100 per cent (nothing else
// pushes the progress to the window). GUI thread only.

#include "main/commands/compare/compare_port.h"

namespace Dialogs {
class ProgressDialog;
}

namespace Commands {

class CompareManager {
 public:
  CompareManager(DocumentComparison& comparison, Dialogs::ProgressDialog& progress)
      : comparison_(comparison), progress_(progress) {}

  // Runs the dialog modally with the timer going; true unless the worker's result is -1.
  bool Run();
  // One tick: the caption, then the bar or, at 100 per cent, the close request.
  void OnTimer();

 private:
  DocumentComparison& comparison_;
  Dialogs::ProgressDialog& progress_;
};

// The comparison started under a new progress dialog (Stop offered, no owner) and run to its end
// through the manager.
bool RunComparisonWithProgress(DocumentComparison& comparison, const CompareRequest& request);

}  // namespace Commands
