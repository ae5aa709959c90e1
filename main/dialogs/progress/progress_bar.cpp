#include "main/dialogs/progress/progress_bar.h"

#include <mutex>

#include "platform/ui/gui_thread.h"

namespace ObserverGUI::Controls {

// Shared with the queued update, which may run after the bar is gone.
struct ProgressBar::Slot {
  // GUI thread only.
  Platform::Ui::Dialog* dialog = nullptr;
  int id = 0;
  std::wstring shownText;
  int updates = 0;
  // Written by the job's thread, read by the GUI thread.
  std::mutex mutex;
  bool queued = false;
  int position = 0;
  std::wstring text;

  void Apply() {
    int newPosition;
    std::wstring newText;
    {
      std::lock_guard lock(mutex);
      queued = false;
      newPosition = position;
      newText = text;
    }
    if (!dialog) return;
    // The same text is not set again; the position is.
    if (newText != shownText) {
      shownText = newText;
      dialog->SetItemText(id, newText);
    }
    dialog->SetItemPosition(id, newPosition);
    ++updates;
  }
};

ProgressBar::ProgressBar(ProgressModel* model) : model_(model), slot_(std::make_shared<Slot>()) {
  if (model_) {
    model_->AddListener(this);
    listening_ = true;
  }
}

ProgressBar::~ProgressBar() { Detach(); }

void ProgressBar::Bind(Platform::Ui::Dialog& dialog, int id) {
  slot_->dialog = &dialog;
  slot_->id = id;
  Update();
}

void ProgressBar::Update() {
  if (!model_ || !slot_->dialog) return;
  {
    std::lock_guard lock(slot_->mutex);
    slot_->position = model_->GetProgress();
    slot_->text = model_->HasText() ? model_->GetText() : std::wstring();
  }
  slot_->Apply();
}

void ProgressBar::StartMarqueeIfUnbound() {
  if (!model_ && slot_->dialog) slot_->dialog->SetItemBusy(slot_->id, true);
}

void ProgressBar::Detach() {
  // Waits for an event being handled on the job's thread.
  if (listening_) model_->RemoveListener(this);
  listening_ = false;
  slot_->dialog = nullptr;
}

void ProgressBar::OnChange(const Events::ChangeEvent<ProgressModel>&) {
  bool queue;
  {
    std::lock_guard lock(slot_->mutex);
    slot_->position = model_->GetProgress();
    slot_->text = model_->HasText() ? model_->GetText() : std::wstring();
    queue = !std::exchange(slot_->queued, true);
  }
  if (queue) {
    std::weak_ptr<Slot> weak = slot_;
    Platform::Ui::GuiThread::Post([weak] {
      if (auto slot = weak.lock()) slot->Apply();
    });
  }
}

int ProgressBar::Updates() const { return slot_->updates; }

}  // namespace ObserverGUI::Controls
