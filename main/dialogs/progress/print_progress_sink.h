#pragma once
// Where a worker reports how far it got, from its own thread; the report is posted, never waited
// for.

namespace Dialogs {

class PrintProgressSink {
 public:
  virtual ~PrintProgressSink() = default;
  // Any value: below 0 shows as 0, above 100 as 100, the fraction is dropped.
  virtual void PostPercent(float percent) = 0;
};

}  // namespace Dialogs
