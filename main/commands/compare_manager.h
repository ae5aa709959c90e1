#pragma once
// Runs a started comparison under its modal progress dialog, with a 50 ms timer that lets the
// comparison feed the dialog while it runs. GUI thread only.

#include "main/commands/compare_port.h"

class CompareManager {
 public:
  explicit CompareManager(DocumentComparison& comparison) : comparison_(comparison) {}

  // True unless the comparison failed or was cancelled. Starts the comparison once the dialog's
  // window exists.
  bool Run(const CompareRequest& request);

 private:
  DocumentComparison& comparison_;
};
