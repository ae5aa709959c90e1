#pragma once
// How far a long job is and what it is doing. The job fires a ChangeEvent after each change of
// its progress or step.

#include <string>

#include "common/observer/event_source.h"

namespace ObserverGUI {

class ProgressModel : public Events::ChangeEventSource<ProgressModel> {
 public:
  ~ProgressModel() override = default;

  // Progress in percent, 0 to 100.
  virtual int GetProgress() const = 0;
  // Whether the model offers a caption; without one the progress bar keeps its own text.
  virtual bool HasText() const = 0;
  // The caption of the current step, already translated.
  virtual std::wstring GetText() const = 0;
};

}  // namespace ObserverGUI
