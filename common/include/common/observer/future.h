#pragma once
// Whether a long job is done, and whether and how it can be cancelled. The job fires a
// PropertyChangeEvent when it becomes cancelled or done.

#include "common/observer/event_source.h"

namespace ObserverGUI {

class Future : public Events::PropertyChangeSource<Future> {
 public:
  // Property numbers of the events a future raises.
  static constexpr int PropertyCancelled = 0;
  static constexpr int PropertyDone = 1;

  ~Future() override = default;

  // True once the job has finished, successfully or not.
  virtual bool IsDone() const = 0;
  // Whether Cancel can stop the job.
  virtual bool IsCancellable() const = 0;
  // Asks the job to stop: sets its cancel flag, fires PropertyCancelled and answers whether the
  // request was taken. The worker polls IsCancelled between steps.
  virtual bool Cancel() = 0;
  virtual bool IsCancelled() const = 0;
};

}  // namespace ObserverGUI
