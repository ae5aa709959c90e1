#pragma once
// The bar of a progress dialog over a job's progress model. The model's change events come on the
// job's thread: each one only stores the latest position and text and, when no update is queued
// yet, queues one for the GUI thread, so the job never waits for the GUI and a flood of events
// costs the GUI one update per turn of its loop. Without a model the bar runs its busy animation.

#include <memory>
#include <string>

#include "common/observer/event_listener.h"
#include "common/observer/progress_model.h"
#include "platform/ui/dialog.h"

namespace ObserverGUI::Controls {

class ProgressBar : public Events::ChangeListener<ProgressModel> {
 public:
  // `model` may be null. The bar listens to it from construction until Detach.
  explicit ProgressBar(ProgressModel* model);
  ~ProgressBar() override;

  // The control the bar shows on (GUI thread): shows the model's state at once.
  void Bind(Platform::Ui::Dialog& dialog, int id);
  // Refreshes the control from the model (GUI thread).
  void Update();
  void StartMarqueeIfUnbound();
  // Stops listening to the model; no queued update reaches the control afterwards.
  void Detach();

  void OnChange(const Events::ChangeEvent<ProgressModel>& event) override;

  // Updates that reached the control.
  int Updates() const;

 private:
  struct Slot;
  ProgressModel* model_;
  bool listening_ = false;
  std::shared_ptr<Slot> slot_;
};

}  // namespace ObserverGUI::Controls
